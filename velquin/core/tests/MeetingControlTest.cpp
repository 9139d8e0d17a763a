#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Cmm/QumoAppPropData.h"
#include "SinkRecorder.h"
#include "StartedModule.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/CChatSessionService.h"
#include "container/CHVWndContainer.h"
#include "managers/CMeetingControlUIManager.h"
#include "managers/IMeetingScheduleUIManager.h"
#include "managers/IOutlookPluginUIManager.h"
#include "meetings/schedule/CEditPMIWndEx.h"
#include "meetings/schedule/CSchedulerWndEx.h"
#include "notify/CMessageDlgEx.h"
#include "registry/CPTUIManager.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

// The meeting-control manager: what it asks of the host and which dialog it
// shows for each outcome.

namespace {

using WideText = Cmm::CStringT<wchar_t>;

// A chat session service whose meeting state the test sets; it records what
// it is asked.
class MeetingSessions : public IPTUIChatManager, public CChatSessionService {
public:
    ISessionService* GetSessionService() override { return this; }
    IPTUIChatDataManager* GetDataManager() override { return nullptr; }
    bool GetMeetingState(int& out, int64_t&) override {
        out = state;
        return true;
    }
    int StartMeetingFromSession(const WideText& id) override {
        calls.push_back("start " + Narrow(id) + " 1");
        return 0;
    }
    int StartMeetingFromSessionB(const WideText& id) override {
        calls.push_back("start " + Narrow(id) + " 0");
        return 0;
    }
    void AddSessionToMeeting(const WideText& id) override { calls.push_back("add " + Narrow(id)); }
    int state = 0;
    std::vector<std::string> calls;
};

tagHVMeetingItem Item(int64_t number, const wchar_t* hostId, int personal = 0, int outside = 0) {
    tagHVMeetingItem item;
    item.meetingNumber = number;
    item.hostId = hostId;
    item.personal = personal;
    item.managedOutside = outside;
    item.topic = L"Review";
    item.joinUrl = L"https://kovrano.test/j/1";
    return item;
}

class MeetingControlTest : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        if (HasFatalFailure()) return;
        HostSampleData& data = env.App().MutableData();
        data.user.id = L"u-1";
        data.user.roomMeetingNumber = 5551234567;
        data.user.hostFlag = 1;
        data.host.webDomain = L"https://kovrano.test/";
        data.meetings = {Item(100, L"U-1"), Item(200, L"u-2"), Item(300, L"u-3"), Item(400, L"u-1", 1),
                         Item(500, L"u-1", 0, 1)};
        data.meetings[2].ownedByUser = 0;
        env.App().AddScheduleForUser({L"boss@test", L"Bo", L"Ss", L"u-2", 777, 1});
        env.App().AddScheduleForUser({L"other@test", L"O", L"T", L"u-9", 888, 0});
        previousChat_ = g_ptuiManager->ReplaceChatUIManager(&sessions);
        env.Log().Clear();
    }
    void TearDown() override {
        if (g_ptuiManager) g_ptuiManager->ReplaceChatUIManager(previousChat_);
        StartedModule::TearDown();
    }
    IMeetingControlUIManager& Control() { return *GetMeetingControlUIManager(); }
    CMessageDlgEx* Box() { return CHVWndContainer::GetInstance().GetMessageBox(); }

    MeetingSessions sessions;
    IPTUIChatManager* previousChat_ = nullptr;
};

TEST(MeetingJoinLink, PasswordBytesOutsideTheUnreservedSetArePercentEncoded) {
    struct Case {
        const wchar_t* domain;
        const wchar_t* password;
        int hasPassword;
        const char* link;
    };
    const Case cases[] = {
        {L"https://kovrano.test/", L"secret", 0, "https://kovrano.test/join/81234567890"},
        {L"https://kovrano.test", L"Az09-._~", 1, "https://kovrano.test/join/81234567890?passcode=Az09-._~"},
        {L"https://kovrano.test//", L"a b&c#d+%/?=", 1,
         "https://kovrano.test/join/81234567890?passcode=a%20b%26c%23d%2B%25%2F%3F%3D"},
        {L"https://kovrano.test", L"\u00e9\u4e2d", 1, "https://kovrano.test/join/81234567890?passcode=%C3%A9%E4%B8%AD"},
        {L"https://kovrano.test", L"", 1, "https://kovrano.test/join/81234567890?passcode="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Narrow(CMeetingControlUIManager::BuildJoinLink(c.domain, 81234567890LL, c.password, c.hasPassword)),
                  c.link);
}

TEST_F(MeetingControlTest, JoinLinksGoToTheHostOnlyWithANumberAndWebSettings) {
    EXPECT_EQ(Control().OpenMeetingLink(42, L"p w", 1), 1);
    EXPECT_EQ(env.Log().ArgsOf("OpenMeetingLink"), L"https://kovrano.test/join/42?passcode=p%20w,1");
    EXPECT_EQ(Control().OpenMeetingLink(0, L"", 0), 0);
    env.App().SetServiceAvailable(HostService::WebSettings, false);
    EXPECT_EQ(Control().OpenMeetingLink(42, L"", 0), 0);
    EXPECT_EQ(env.Log().Count("OpenMeetingLink"), 1);
}

TEST_F(MeetingControlTest, InstantMeetingsStartWithTheDefaultTopicOrShowWhyNot) {
    EXPECT_EQ(Control().StartMeetingWithVideoChoice(1), 1);
    EXPECT_EQ(Control().StartMeetingWithVideoChoice(0), 1);
    EXPECT_EQ(env.Log().ArgsOf("StartMeetingWithTopic", 0), L"||" + std::wstring(LoadResString(4001).c_str()) + L"|3");
    EXPECT_EQ(env.Log().ArgsOf("StartMeetingWithTopic", 1), L"||" + std::wstring(LoadResString(4001).c_str()) + L"|4");
    struct Case {
        int error;
        int captionId;
        std::wstring title;
    };
    WideText formatted;
    formatted.Format(LoadResString(1032).GetString(), 42);
    const Case cases[] = {{14, 8015, LoadResString(1014).c_str()}, {42, 8015, formatted.c_str()}};
    for (const Case& c : cases) {
        env.App().Script().startAnswer = c.error;
        EXPECT_EQ(Control().StartMeetingWithVideoChoice(1), 0);
        ASSERT_NE(Box(), nullptr);
        EXPECT_EQ(Box()->captionId, c.captionId);
        const std::wstring shown = Box()->titleId ? LoadResString(Box()->titleId).c_str() : Box()->titleText.c_str();
        EXPECT_EQ(shown, c.title);
    }
    // Already in a meeting: nothing at all; starting not allowed: message 1008.
    CHVWndContainer::GetInstance().Uninit();
    CHVWndContainer::GetInstance().Init();
    env.Log().Clear();
    env.App().Script().inMeeting = 1;
    EXPECT_EQ(Control().StartMeetingWithVideoChoice(1), 0);
    EXPECT_EQ(Box(), nullptr);
    env.App().Script().inMeeting = 0;
    env.App().Script().allowsStartMeeting = 0;
    env.App().MeetingInterface().allowsStart = 0;
    EXPECT_EQ(Control().StartMeetingWithVideoChoice(1), 0);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->titleId, 1008);
    EXPECT_FALSE(env.Log().WasCalled("StartMeetingWithTopic"));
}

TEST_F(MeetingControlTest, OwnershipFollowsThePersonalNumberTheHostIdAndTheScheduleForList) {
    struct Case {
        int64_t number;
        int hostFlag;
        int owner;
    };
    const Case cases[] = {
        {5551234567, 1, 1},  // the personal meeting number with the host flag
        {5551234567, 0, 0},
        {777, 0, 1},         // a schedule-for user's personal number with permission
        {888, 0, 0},         // ... without permission
        {100, 1, 1},         // the user hosts it (ids compare without case) and has the host flag
        {100, 0, 0},
        {200, 0, 1},         // hosted by a user the signed-in user may act for
        {300, 1, 0},         // not owned by a user
        {400, 1, 0},         // a personal-meeting item
        {999, 1, 0},         // unknown
        {0, 1, 0},
    };
    for (const Case& c : cases) {
        env.App().MutableData().user.hostFlag = c.hostFlag;
        EXPECT_EQ(Control().IsMeetingOwner(c.number), c.owner) << c.number << " flag " << c.hostFlag;
    }
    env.App().SetServiceAvailable(HostService::CurrentUserProfile, false);
    EXPECT_EQ(Control().IsMeetingOwner(5551234567), 0);
}

TEST_F(MeetingControlTest, EditDeleteAndInfoRequestsKeepTheNumberPending) {
    EXPECT_EQ(Control().DeleteMeeting(100), 1);
    EXPECT_EQ(Control().GetPendingMeetingNumber(), 100);
    EXPECT_EQ(Control().DeleteMeeting(500), 1);  // managed outside this client
    EXPECT_EQ(Control().RequestMeetingInfo(200), 1);
    Control().SetPendingFlag(3);
    EXPECT_EQ(Control().GetPendingFlag(), 3);
    EXPECT_EQ(Control().GetPendingMeetingNumber(), 200);
    EXPECT_EQ(Control().EditPersonalMeeting(), 1);
    EXPECT_EQ(Control().RequestPersonalMeetingInfo(), 1);
    EXPECT_EQ(Control().EditMeeting(500), 1);
    EXPECT_EQ(Control().EditMeeting(999), 0);
    EXPECT_EQ(CallsOf(env.Log()),
              (std::vector<std::string>{"MeetingService.SendEditRequest(100,)", "MeetingService.DeleteOutsideItem(500)",
                                        "MeetingService.SendInfoRequest(200,)",
                                        "MeetingService.SendEditRequest(5551234567,)",
                                        "MeetingService.SendInfoRequest(5551234567,)",
                                        "MeetingService.EditOutsideItem(500)"}));
    EXPECT_EQ(Control().ResetPending(), 0);
    EXPECT_EQ(Control().GetPendingMeetingNumber(), 0);
    EXPECT_EQ(Control().GetPendingFlag(), 0);
    env.App().MutableData().user.roomMeetingNumber = 0;
    env.Log().Clear();
    EXPECT_EQ(Control().EditPersonalMeeting(), 0);
    EXPECT_TRUE(env.Log().Calls().empty());
}

TEST_F(MeetingControlTest, MeetingsWithContactsAndSessionsFollowTheSessionsMeetingState) {
    HostSampleData& data = env.App().MutableData();
    data.user.jid = L"me@chat.test";
    ns_qumo_messager::qBuddyInfo ben;
    ben.jid = L"ben@chat.test";
    ben.idText = L"ben-id";
    data.contacts = {ben};
    data.sessions = {{L"ben@chat.test", L"Ben", 0, 0, 1}, {L"group@conf.test", L"Team", 1, 0, 0}};
    EXPECT_EQ(Control().StartMeetingWithContact(L"ben@chat.test", 1, 2, 3), 1);
    EXPECT_EQ(env.Log().ArgsOf("StartContactMeeting"), L"ben-id,1,2,3");
    sessions.state = 2;
    EXPECT_EQ(Control().StartMeetingWithContact(L"ben@chat.test", 1, 2, 3), 1);
    EXPECT_EQ(env.Log().ArgsOf("MeetingService.InviteToMeeting"), L"ben-id,1,0");
    env.App().Meetings().acceptsContacts = 0;
    EXPECT_EQ(Control().StartMeetingWithContact(L"ben@chat.test", 1, 2, 3), 0);
    EXPECT_EQ(Control().StartMeetingWithContact(L"", 1, 2, 3), 0);
    EXPECT_EQ(Control().StartMeetingWithContact(L"nobody@chat.test", 1, 2, 3), 0);
    // A room system is called in even when it takes no meetings of its own;
    // a person is not called as a room.
    ns_qumo_messager::qBuddyInfo room;
    room.jid = L"room@rooms.test";
    room.idText = L"room-id";
    room.roomSystem = 1;
    room.allowsMeeting = 0;
    data.contacts = {ben, room};
    env.Log().Clear();
    EXPECT_EQ(Control().CallRoomSystem(L"ben@chat.test", 3, 0, 0), 0);
    EXPECT_EQ(Control().CallRoomSystem(L"nobody@rooms.test", 3, 0, 0), 0);
    EXPECT_FALSE(env.Log().WasCalled("StartContactMeeting"));
    EXPECT_EQ(Control().CallRoomSystem(L"room@rooms.test", 3, 0, 0), 1);
    EXPECT_EQ(env.Log().ArgsOf("StartContactMeeting"), L"room-id,3,0,0");

    sessions.state = 0;
    EXPECT_EQ(Control().MeetWithSession(L"ben@chat.test", 1, 1), 1);
    sessions.state = 2;
    EXPECT_EQ(Control().MeetWithSession(L"ben@chat.test", 0, 0), 1);
    // A group session that may not meet, without asking: nothing.
    EXPECT_EQ(Control().MeetWithSession(L"group@conf.test", 0, 1), 0);
    EXPECT_EQ(Control().MeetWithSession(L"", 0, 1), 0);
    EXPECT_EQ(sessions.calls, (std::vector<std::string>{"start ben@chat.test 1", "add ben@chat.test"}));
}

TEST_F(MeetingControlTest, PersonalMeetingNumberIsCopiedGrouped) {
    ASSERT_EQ(Control().CopyPersonalMeetingNumber(), 1);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const std::wstring text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : L"";
    if (data) GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(text, L"555-123-4567");
    env.App().MutableData().user.roomMeetingNumber = 0;
    EXPECT_EQ(Control().CopyPersonalMeetingNumber(), 0);
}

}  // namespace

namespace {

TEST_F(MeetingControlTest, ScheduleAndEditWindowsOpenThroughTheContainer) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    Cmm::GetQumoAppPropData()->RemoveValue(L"com.qumo.client.schdulePara", L"PT");
    // The add-in without a stored request opens the schedule window.
    GetOutlookPluginUIManager()->HandleScheduleRequest();
    CSchedulerWndEx* scheduler = container.GetScheduler();
    ASSERT_NE(scheduler, nullptr);
    EXPECT_TRUE(scheduler->IsWindowVisible());
    wchar_t caption[128] = {};
    EXPECT_EQ(Control().EditMeeting(100), 1);
    GetWindowTextW(scheduler->GetHWND(), caption, 128);
    EXPECT_EQ(std::wstring(caption), std::wstring(LoadResString(2499).c_str()));
    EXPECT_EQ(GetMeetingScheduleUIManager()->OpenScheduleWindow(), 1);
    GetWindowTextW(scheduler->GetHWND(), caption, 128);
    EXPECT_EQ(std::wstring(caption), std::wstring(LoadResString(2498).c_str()));
    EXPECT_EQ(container.GetEditPMIWindow(), nullptr);
    EXPECT_EQ(Control().EditMeetingItem(400), 1);  // a personal-meeting item
    ASSERT_NE(container.GetEditPMIWindow(), nullptr);
    EXPECT_TRUE(container.GetEditPMIWindow()->IsWindowVisible());
}

}  // namespace
