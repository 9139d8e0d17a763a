#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "RecordingShell.h"
#include "SinkRecorder.h"
#include "StartedModule.h"
#include "chat/services/IPTUIChatManager.h"
#include "container/CHVWndContainer.h"
#include "host/HostMessenger.h"
#include "managers/CContactsUIManager.h"
#include "managers/IPTUICallInvitationManager.h"
#include "managers/IPTUIContactsManager.h"
#include "toolkit/windows/INewTipXWndActionSink.h"
#include "strings/ResourceStrings.h"
#include "toolkit/windows/CAutoCloseTooltipWithXWnd.h"
#include "toolkit/windows/CNewTipXWndMgr.h"
#include "managers/IPTUISearchManager.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "registry/CPTUIManager.h"
#include "registry/PTUIAccessors.h"

// The search, contacts and call-invitation managers over the in-memory
// host's messenger and search service.

namespace {

using WideText = Cmm::CStringT<wchar_t>;
using IdList = IPTUISearchManager::IdList;

ns_qumo_messager::qBuddyInfo Buddy(const wchar_t* jid, const wchar_t* name, int excluded = 0) {
    ns_qumo_messager::qBuddyInfo b;
    b.jid = jid;
    b.name = name;
    b.excluded = excluded;
    return b;
}

class ChatAvailability : public IPTUIChatManager {
public:
    explicit ChatAvailability(int unavailable) : unavailable_(unavailable) {}
    ISessionService* GetSessionService() override { return nullptr; }
    IPTUIChatDataManager* GetDataManager() override { return nullptr; }
    bool IsChatUnavailable() override { return unavailable_ != 0; }

private:
    int unavailable_;
};

class SearchTest : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        if (HasFatalFailure()) return;
        HostSampleData& data = env.App().MutableData();
        data.user.jid = L"me@chat.test";
        data.user.displayName = L"Ada Lind";
        data.contacts = {Buddy(L"c@chat.test", L"Cleo"), Buddy(L"a@chat.test", L"Anna"),
                         Buddy(L"x@chat.test", L"Excluded", 1), Buddy(L"b@chat.test", L"Bert")};
        data.secondContacts = {L"b@chat.test", L"d@chat.test", L"me@chat.test"};
        data.groups = {{L"g1", L"Team", {L"me@chat.test", L"c@chat.test", L"b@chat.test"}, 0}};
        previousChat_ = g_ptuiManager->ReplaceChatUIManager(nullptr);
        env.Log().Clear();
    }
    void TearDown() override {
        if (g_ptuiManager) g_ptuiManager->ReplaceChatUIManager(previousChat_);
        StartedModule::TearDown();
    }
    IPTUISearchManager& Search() { return *GetSearchUIManager(); }
    static std::vector<std::string> Ids(const IdList& ids) {
        std::vector<std::string> out;
        for (const WideText& id : ids) out.push_back(Narrow(id));
        return out;
    }
    IPTUIChatManager* previousChat_ = nullptr;
};

TEST_F(SearchTest, CollectContactsMergesBothListsOnceAndKeepsOnlyKnownContactsWhenAsked) {
    IdList all;
    EXPECT_EQ(Search().CollectContacts(0, all), 6);
    EXPECT_EQ(Ids(all), (std::vector<std::string>{"a@chat.test", "b@chat.test", "c@chat.test", "d@chat.test",
                                                   "me@chat.test", "x@chat.test"}));
    // In mode 2 the user's own id leaves the second list; only contacts the
    // messenger knows and does not exclude are asked for.
    env.App().Messenger().mode = 2;
    IdList valid;
    EXPECT_EQ(Search().CollectContacts(1, valid), 3);
    EXPECT_EQ(Ids(valid), (std::vector<std::string>{"a@chat.test", "b@chat.test", "c@chat.test"}));
    env.App().SetServiceAvailable(HostService::Messenger, false);
    IdList none;
    EXPECT_EQ(Search().CollectContacts(0, none), 0);
    EXPECT_TRUE(none.empty());
}

TEST_F(SearchTest, ContactSearchMergesBothSearchesAndAddsTheContactRequestRow) {
    struct Case {
        const wchar_t* text;
        int flag, position;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {L"b", 0, 0, {"b@chat.test"}},
        {L"B", 1, 0, {"b@chat.test"}},  // "B" is not part of "Contact Requests"
        {L"request", 1, 0, {"ContactRequestSessionID"}},
        {L"NTAC", 1, 1, {"ContactRequestSessionID"}},  // at the end of a shorter list
        {L"d@", 1, 99, {"d@chat.test"}},
    };
    for (const Case& c : cases) {
        IdList result;
        const bool found = Search().SearchContacts(c.text, result, c.flag, c.position);
        EXPECT_EQ(Ids(result), c.ids) << Narrow(c.text);
        EXPECT_EQ(found, !c.ids.empty());
    }
    // Both searches ran, the directory one with the user's hint text.
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SearchContacts"), L"b," + std::wstring(L"Ada Lind") + L" (me)");
    IdList result{L"a", L"b"};
    Search().SearchContacts(L"tact", result, 1, 99);
    EXPECT_EQ(Ids(result), (std::vector<std::string>{"a", "b", "ContactRequestSessionID"}));
    result = {L"a", L"b"};
    Search().SearchContacts(L"tact", result, 1, 1);
    EXPECT_EQ(Ids(result), (std::vector<std::string>{"a", "ContactRequestSessionID", "b"}));
    // While the chat services report the messenger unavailable there is no row.
    ChatAvailability unavailable(1);
    g_ptuiManager->ReplaceChatUIManager(&unavailable);
    result.clear();
    EXPECT_FALSE(Search().SearchContacts(L"tact", result, 1, 0));
    g_ptuiManager->ReplaceChatUIManager(nullptr);
}

TEST_F(SearchTest, ADirectorySearchThatStartsNoRequestAnswersUnderTheFixedId) {
    SinkRecorder recorder;
    recorder.Listen({NotifyCode::SearchRequestAnswered});
    WideText id;
    EXPECT_EQ(Search().StartDirectorySearch(id, L"ann", 3, 4), 1);
    EXPECT_FALSE(id.IsEmpty());
    EXPECT_NE(id, L"default_local_req");
    EXPECT_EQ(env.Log().ArgsOf("SearchService.StartSearch"), L"ann,500,3,4,Ada Lind (me)");
    env.App().Search().startsSearches = 0;
    EXPECT_EQ(Search().StartDirectorySearch(id, L"ann", 3, 4), 0);
    EXPECT_EQ(id, L"default_local_req");
    EXPECT_TRUE(recorder.events.empty());  // posted, not sent
    env.PumpPending();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"SearchRequestAnswered(0,0)"}));
}

TEST_F(SearchTest, CachedResultsAnswerOnlyTheirOwnText) {
    EXPECT_EQ(Search().StoreSearchResult(L"ann", {L"a@chat.test", L"x@chat.test"}), 1);
    IdList result{L"kept"};
    EXPECT_FALSE(Search().AppendCachedResults(L"an", L"", result, 1, 0));  // an answer for an older text
    EXPECT_EQ(Ids(result), (std::vector<std::string>{"kept"}));
    EXPECT_TRUE(Search().AppendCachedResults(L"ANN", L"", result, 0, 0));  // the same id in another case
    EXPECT_EQ(Ids(result), (std::vector<std::string>{"kept", "a@chat.test", "x@chat.test"}));
    EXPECT_EQ(env.Log().Count("SearchService.SortContactIds"), 1);  // the host ordered them
    IdList none;
    EXPECT_FALSE(Search().AppendCachedResults(L"", L"", none, 0, 0));
    // When the host cannot order them, nothing is listed.
    env.App().Search().refused = {"SortContactIds"};
    EXPECT_FALSE(Search().AppendCachedResults(L"ann", L"", none, 0, 0));
    EXPECT_TRUE(none.empty());
    env.App().Search().refused.clear();
}

TEST_F(SearchTest, CachedResultsOfferTheContactRequestRowByTheTypedKeyword) {
    // The stored answer is keyed by the host's request id; the row's name is
    // matched against what the user typed.
    Search().StoreSearchResult(L"search-3", {L"a@chat.test"});
    IdList result;
    EXPECT_TRUE(Search().AppendCachedResults(L"search-3", L"contact", result, 1, 0));
    EXPECT_EQ(Ids(result), (std::vector<std::string>{"ContactRequestSessionID", "a@chat.test"}));
    result.clear();
    EXPECT_TRUE(Search().AppendCachedResults(L"SEARCH-3", L"Requests", result, 1, 5));
    EXPECT_EQ(Ids(result), (std::vector<std::string>{"a@chat.test", "ContactRequestSessionID"}));
    result.clear();
    EXPECT_TRUE(Search().AppendCachedResults(L"search-3", L"ann", result, 1, 0));  // not part of the name
    EXPECT_EQ(Ids(result), (std::vector<std::string>{"a@chat.test"}));
    result.clear();
    EXPECT_TRUE(Search().AppendCachedResults(L"search-3", L"contact", result, 0, 0));  // the flag is off
    EXPECT_EQ(Ids(result), (std::vector<std::string>{"a@chat.test"}));
}

class InvitationValue : public INotifcationHandler {
public:
    void OnNotification(NotifyCode, UINT_PTR data, INT_PTR value) override {
        const IncomingCallNotice* notice = ReadValue<NotifyCode::IncomingCallDeclined>(value);
        seen.push_back(std::to_string(data) + ":" + std::to_string(notice->meetingNumber) + "," +
                       std::to_string(notice->shown) + "," + std::to_string(notice->further) + "," +
                       std::to_string(notice->missed));
    }
    std::vector<std::string> seen;
};

TEST_F(SearchTest, PendingCallInvitationIsReportedWithItsId) {
    IPTUICallInvitationManager* invitations = g_ptuiManager->GetCallInvitationManager();
    InvitationValue handler;
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::IncomingCallDeclined, &handler);
    EXPECT_FALSE(invitations->ReportPendingInvitation());
    env.App().MeetingInterface().pendingInvitation = L"invitation";
    env.App().MeetingInterface().pendingInvitationId = 81234567890LL;
    EXPECT_TRUE(invitations->ReportPendingInvitation());
    EXPECT_EQ(handler.seen, (std::vector<std::string>{"0:81234567890,0,0,0"}));
}

TEST_F(SearchTest, ContactsWebPageOpensOnlyAWebAddressAndRecordsTheTipOnce) {
    IPTUIContactsManager* contacts = GetContactsUIManager();
    RecordingShell shell;
    env.App().MutableData().user.webAddress = L"https://kovrano.test/contacts";
    EXPECT_EQ(contacts->OpenContactsWebPage(), 1);
    EXPECT_EQ(contacts->OpenContactsWebPage(), 1);
    env.App().MutableData().user.webAddress = L"file:///C:/Windows/system32/calc.exe";
    EXPECT_EQ(contacts->OpenContactsWebPage(), 1);
    env.App().MutableData().user.webAddress = L"";
    EXPECT_EQ(contacts->OpenContactsWebPage(), 1);
    EXPECT_EQ(shell.calls, (std::vector<std::wstring>{L"open|https://kovrano.test/contacts|",
                                                       L"open|https://kovrano.test/contacts|"}));
    EXPECT_EQ(env.Log().Count("TipState.RecordTip"), 1);
    EXPECT_EQ(env.Log().ArgsOf("RequestAccountText"), L"1");
    EXPECT_EQ(contacts->CanStartContactCall(L"a@chat.test"), 1);
    EXPECT_EQ(contacts->CanStartContactCall(L"nobody@chat.test"), 0);
}

// A room system and a directory contact (kind 8, known to the directory
// only) are room-like; a plain contact, an unknown id and none are not.
TEST_F(SearchTest, RoomSystemsAndDirectoryContactsAreRoomLike) {
    HostSampleData& data = env.App().MutableData();
    ns_qumo_messager::qBuddyInfo room = Buddy(L"room@rooms.test", L"Room");
    room.roomSystem = 1;
    data.contacts.push_back(room);
    ns_qumo_messager::qBuddyInfo distant = Buddy(L"far@chat.test", L"Far");
    distant.kind = 8;
    data.people.push_back(distant);
    IPTUIContactsManager* contacts = GetContactsUIManager();
    ASSERT_NE(contacts, nullptr);
    struct Case {
        const wchar_t* id;
        int roomLike;
    } cases[] = {{L"room@rooms.test", 1}, {L"far@chat.test", 1}, {L"a@chat.test", 0}, {L"nobody@chat.test", 0}, {L"", 0}};
    for (const Case& c : cases) EXPECT_EQ(contacts->IsRoomSystemLike(c.id), c.roomLike) << Narrow(c.id);
}

TEST_F(SearchTest, TheContactsTipShowsOnceUntilHiddenAndNotWhenBlocked) {
    IPTUIContactsManager* contacts = GetContactsUIManager();
    CNewTipXWndMgr& tips = CNewTipXWndMgr::GetInstance();
    tips.ClearAll();
    contacts->ShowContactsTip(1);
    contacts->ShowContactsTip(1);  // one is already shown
    ASSERT_EQ(tips.GetShownTips().size(), 1u);
    const CAutoCloseTooltipWithXWnd* tip = tips.GetShownTips()[0];
    EXPECT_EQ(tip->GetTipText(), LoadResString(70363));
    EXPECT_EQ(tip->GetLinkText(), L"{f 2}{a}" + std::wstring(LoadResString(70351).c_str()) + L"{/a}{/f}");
    EXPECT_EQ(tip->m_pActionSink, dynamic_cast<INewTipXWndActionSink*>(contacts));
    // The tip is shown under its own id, and hiding closes that tip only.
    const WideText id = dynamic_cast<CContactsUIManager*>(contacts)->ShownTipId();
    EXPECT_EQ(id.GetLength(), 38);  // a GUID in braces
    EXPECT_EQ(tip->GetTipId(), id);
    CHVWndContainer::GetInstance().ShowMainFrameTipX(LoadResString(70363), 2, 0, WideText(), 0, nullptr, L"other tip", 1, 0);
    contacts->ShowContactsTip(0);
    env.PumpPending();
    ASSERT_EQ(tips.GetShownTips().size(), 1u);
    EXPECT_EQ(tips.GetShownTips()[0]->GetTipId(), L"other tip");
    tips.ClearAll();
    contacts->ShowContactsTip(0);  // nothing shown: nothing to do
    // A blocking flag, or a tip already recorded, shows nothing.
    env.App().MutableData().user.tipBlocked[1] = 1;
    contacts->ShowContactsTip(1);
    EXPECT_TRUE(tips.GetShownTips().empty());
    env.App().MutableData().user.tipBlocked[1] = 0;
    dynamic_cast<CContactsUIManager*>(contacts)->OnTipClosed(L"");
    contacts->ShowContactsTip(1);
    EXPECT_TRUE(tips.GetShownTips().empty());
    EXPECT_EQ(env.Log().Count("TipState.RecordTip"), 1);
}

}  // namespace
