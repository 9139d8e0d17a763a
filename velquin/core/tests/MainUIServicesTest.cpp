#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "RecordedWindows.h"
#include "RecordingManagers.h"
#include "RecordingShell.h"
#include "TempFolder.h"
#include "SinkRecorder.h"
#include "StartedModule.h"
#include "container/CHVWndContainer.h"
#include "host/HostServiceObjects.h"
#include "registry/PTUIAccessors.h"
#include "notify/CMessageDlgEx.h"
#include "notify/CProxySettingWndEx.h"
#include "notify/CUpdateWndEx.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "notify/CNotifyIconMgr.h"

// The main UI object's services: the host accessors with and without a
// host, and the small services the sinks and other subsystems call.

namespace {

using W = Cmm::CStringT<wchar_t>;

TEST(MainUIServicesWithoutHost, EveryAccessorAnswersItsNothing) {
    ASSERT_EQ(GetHVPTUI(), nullptr);
    EXPECT_EQ(GetHostMessengerFromUI(), nullptr);
    EXPECT_EQ(GetHostAppAPISlot22FromUI(), nullptr);
    EXPECT_EQ(GetHostAppAPISlot23FromUI(), nullptr);
    EXPECT_EQ(GetHostAppAPISlot24FromUI(), nullptr);
    EXPECT_EQ(GetHostChatObjectFromUI(), nullptr);
    EXPECT_EQ(GetHostAppAPISlot26FromUI(), nullptr);
    EXPECT_EQ(GetHostAppAPISlot30FromUI(), nullptr);
    EXPECT_EQ(GetHostAppAPISlot31FromUI(), nullptr);
    EXPECT_EQ(IsHostAppAPIReady(), 0);
    EXPECT_EQ(GetHostLoginState(), 102);
    EXPECT_EQ(IsMessengerEnabledFromUI(), 0);
    EXPECT_EQ(GetIncomingCallHelper(), nullptr);
    EXPECT_EQ(GetConfRecordingObject(), nullptr);
    EXPECT_EQ(GetTrayOwnerHwnd(), nullptr);
    W name = L"x";
    EXPECT_FALSE(GetLocalizedAppName(name, 0));
    EXPECT_TRUE(name.IsEmpty());
    GetDefaultMeetingTopic(name);
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_FALSE(CanOpenChat(L"ben"));
    StartPublicRoomSearch(L"x");
    ReportReturnToMeeting();
}

TEST(MainUIServicesWithoutHost, A2BTConvertsToUtf8AndBack) {
    EXPECT_STREQ(A2BT(nullptr).c_str(), "");
    EXPECT_STREQ(A2BT(L"Nov\u00e1k").c_str(), "Nov\xc3\xa1k");
    EXPECT_EQ(std::wstring(BT2W("Nov\xc3\xa1k").c_str()), L"Nov\u00e1k");
    EXPECT_STREQ(BT2W(nullptr).c_str(), L"");
}

TEST(MainUIServicesWithoutHost, TheActionSwitchIsLookedForAfterTheProgramName) {
    // The test program is started without "--action=".
    EXPECT_EQ(HasNoActionSwitch(), 1);
}

class MainUIServices : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        if (HasFatalFailure()) return;
        WindowLog().clear();
    }
    void TearDown() override {
        CHVWndContainer::GetInstance().Uninit();
        ResetWindowFactories();
        StartedModule::TearDown();
    }
    HostApp& App() { return env.App(); }
};

TEST_F(MainUIServices, AccessorsHandOutTheHostsObjects) {
    HostApp& host = App();
    EXPECT_EQ(GetHostMessengerFromUI(), static_cast<ns_qumo_messager::IQumoMessenger*>(&host.Messenger()));
    EXPECT_EQ(GetHostAppAPISlot22FromUI(), static_cast<IHVFileObjectProvider*>(&host.FileObjects()));
    EXPECT_EQ(GetHostAppAPISlot23FromUI(), static_cast<IHVFilePathQuery*>(&host.ChatServices()));
    EXPECT_EQ(GetHostAppAPISlot24FromUI(), static_cast<IHVChatContentService*>(&host.ChatServices()));
    EXPECT_EQ(GetHostChatObjectFromUI(), static_cast<IHVChatObject*>(&host.ChatServices()));
    EXPECT_EQ(GetHostAppAPISlot26FromUI(), static_cast<IHVChatViewSettings*>(&host.ChatView()));
    EXPECT_EQ(GetHostAppAPISlot30FromUI(), static_cast<IHVAppTemplateService*>(&host.ChatServices()));
    EXPECT_EQ(GetHostAppAPISlot31FromUI(), static_cast<IHVPresenceService*>(&host.ChatServices()));
    EXPECT_EQ(GetIncomingCallHelper(), static_cast<IHVIncomingCallHandler*>(&env.Conf()));
    EXPECT_EQ(GetConfRecordingObject(), static_cast<IHVConfRecording*>(&env.Conf()));
    host.Script().ready = 1;
    host.Script().loginState = 100;
    host.Script().messengerEnabled = 1;
    EXPECT_EQ(IsHostAppAPIReady(), 1);
    EXPECT_EQ(GetHostLoginState(), 100);
    EXPECT_EQ(IsMessengerEnabledFromUI(), 1);

    host.SetServiceAvailable(HostService::ChatServices, false);
    host.SetServiceAvailable(HostService::Messenger, false);
    env.Conf().SetIncomingCallHandlerAvailable(false);
    env.Conf().SetRecordingObjectAvailable(false);
    EXPECT_EQ(GetHostAppAPISlot23FromUI(), nullptr);
    EXPECT_EQ(GetHostChatObjectFromUI(), nullptr);
    EXPECT_EQ(GetHostMessengerFromUI(), nullptr);
    EXPECT_EQ(GetIncomingCallHelper(), nullptr);
    EXPECT_EQ(GetConfRecordingObject(), nullptr);
    // The tray's hidden window is the owner of toasts and dialogs.
    ASSERT_NE(MainUI()->GetNotifyIconMgr(), nullptr);
    EXPECT_NE(GetTrayOwnerHwnd(), nullptr);
    EXPECT_EQ(GetTrayOwnerHwnd(), MainUI()->GetNotifyIconMgr()->GetHwnd());
}

TEST_F(MainUIServices, MessagesByKindAndErrorsByCode) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    const std::vector<std::pair<int, int>> kinds = {{1, 5076}, {2, 5077}, {3, 5078}, {4, 1014}, {9, 5078}};
    for (const auto& k : kinds) {
        ShowMessageForKind(HostMessageKindRecord{7, k.first});
        ASSERT_NE(container.GetMessageBox(), nullptr);
        EXPECT_EQ(container.GetMessageBox()->titleId, k.second);
        EXPECT_EQ(container.GetMessageBox()->number, 7u);
    }
    container.CloseSessionWindows();
    ShowMessageForKind(HostMessageKindRecord{7, 0});
    ShowHostErrorCode(0);
    EXPECT_EQ(container.GetMessageBox(), nullptr);
    ShowHostErrorCode(14);
    EXPECT_EQ(container.GetMessageBox()->titleId, 1014);
    ShowHostErrorCode(77);
    EXPECT_NE(container.GetMessageBox()->titleText.Find(L"77"), nullptr);
}

TEST_F(MainUIServices, ErrorEightShowsTheUpdateWindow) {
    InstallDouble<CUpdateWndEx>("update");
    ShowHostErrorCode(8);
    ASSERT_FALSE(WindowLog().empty());
    EXPECT_EQ(WindowLog()[0], "update.new");
    EXPECT_TRUE(CHVWndContainer::GetInstance().IsUpdateWindowVisible());
}

TEST_F(MainUIServices, DefaultTopicFromThePersonalTopicOrTheName) {
    HostSampleData& data = App().EditData();
    data.user.personalTopic = L"Ada's room";
    W topic;
    GetDefaultMeetingTopic(topic);
    EXPECT_EQ(std::wstring(topic.c_str()), L"Ada's room");
    data.user.personalTopic = W();
    const std::vector<std::pair<const wchar_t*, W>> names = {
        {L"Ada Lind", W(L"Ada Lind's Meeting")}, {L"Charles", W(L"Charles' Meeting")},
        {L"JAMES", W(L"JAMES' Meeting")}, {L"", LoadResString(167)}};
    for (const auto& n : names) {
        data.user.displayName = n.first;
        GetDefaultMeetingTopic(topic);
        EXPECT_EQ(std::wstring(topic.c_str()), std::wstring(n.second.c_str()));
    }
    App().AddScheduleForUser(tagHVScheduleForUser{L"ben@x.test", L" Ben ", L" Ortiz "});
    App().AddScheduleForUser(tagHVScheduleForUser{L"nobody@x.test", L"", L""});
    data.user.displayName = L"Ada";
    GetDefaultMeetingTopicFor(L"BEN@x.test", topic);
    EXPECT_EQ(std::wstring(topic.c_str()), L"Ben Ortiz's Meeting");
    GetDefaultMeetingTopicFor(L"nobody@x.test", topic);
    EXPECT_EQ(std::wstring(topic.c_str()), L"nobody@x.test's Meeting");
    GetDefaultMeetingTopicFor(L"", topic);
    EXPECT_EQ(std::wstring(topic.c_str()), L"Ada's Meeting");
    GetDefaultMeetingTopicFor(L"stranger@x.test", topic);
    EXPECT_EQ(topic, LoadResString(167));
}

TEST_F(MainUIServices, AppNameOptionWordFollowsTheLanguageAndFlag) {
    W name;
    EXPECT_TRUE(GetLocalizedAppName(name, 0));
    EXPECT_EQ(env.Log().ArgsOf("GetProductText"), L"23");  // 0x14 + 1 + 2
    GetLocalizedAppName(name, 1);
    EXPECT_EQ(env.Log().ArgsOf("GetProductText", 1), L"21");
    MainUI()->SetUILanguage(2052);
    GetLocalizedAppName(name, 1);
    EXPECT_EQ(env.Log().ArgsOf("GetProductText", 2), L"20");
    MainUI()->SetUILanguage(1033);
}

TEST_F(MainUIServices, ChatOpensOnlyWithAReadyHostAndAWillingMessenger) {
    RecordingManagers managers(&env.Log());
    App().Script().ready = 1;
    EXPECT_TRUE(CanOpenChat(L"ben"));
    EXPECT_FALSE(CanOpenChat(L"type2"));
    App().Messenger().mode = 2;
    EXPECT_FALSE(CanOpenChat(L"ben"));
    App().Messenger().mode = 0;
    App().Script().ready = 0;
    EXPECT_FALSE(CanOpenChat(L"ben"));
}

TEST_F(MainUIServices, PendingProxyRequestOpensTheProxyWindow) {
    class RecordingProxy : public Recorded<CProxySettingWndEx> {
    public:
        void SetProxyInfo(const W& host, const W& message, int port) override {
            Note("SetProxyInfo(" + Narrow(host) + "," + Narrow(message) + "," + std::to_string(port) + ")");
        }
    };
    InstallDouble<CProxySettingWndEx, RecordingProxy>("proxy");
    EXPECT_EQ(MainUI()->OnProxyAuthRequest(L"proxy.test", 8080, L"auth"), 1);
    env.PumpPending();
    ASSERT_GE(WindowLog().size(), 3u);
    EXPECT_EQ(WindowLog()[1], CreateEntry("proxy", GetTrayOwnerHwnd(), LoadResString(2553).GetString(), WS_POPUP | WS_CLIPSIBLINGS |
                                                            WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU,
                                          WS_EX_TOPMOST | WS_EX_WINDOWEDGE));
    EXPECT_EQ(WindowLog()[2], "proxy.SetProxyInfo(proxy.test,auth,8080)");
}

TEST_F(MainUIServices, ReturnToMeetingTellsTheHost) {
    ReportReturnToMeeting();
    EXPECT_EQ(env.Log().ArgsOf("ReturnToMeeting"), L",Return to conference from context menu.");
    W text;
    LoadStringId4001(text);
    EXPECT_EQ(text, LoadResString(4001));
}

TEST_F(MainUIServices, ClosingTheInvitePostsSeventyTwo) {
    SinkRecorder recorder;
    recorder.Listen({NotifyCode::MeetingWindowsClosed});
    CloseInviteAndNotify();
    env.PumpPending();
    EXPECT_EQ(recorder.events, std::vector<std::string>{"MeetingWindowsClosed(0,0)"});
}

TEST_F(MainUIServices, LookupsFindSessionsBuddiesAndMessageFiles) {
    HostSampleData& data = App().EditData();
    ASSERT_FALSE(data.sessions.empty());
    ASSERT_FALSE(data.contacts.empty());
    const W session = data.sessions[0].id;
    ns_qumo_messager::qMessageInfo message;
    message.id = L"m-file";
    message.sessionId = session;
    message.fileId = L"f9";
    data.messages.push_back(message);
    message.id = L"m-plain";
    message.fileId = W();
    data.messages.push_back(message);
    App().FileObjects().AddFile(L"f9", L"C:\\files\\plan.pdf");

    EXPECT_EQ(FindSessionByJid(W()), nullptr);
    ns_qumo_messager::IQumoContactEntry* entry = FindSessionByJid(session);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetId(), session);
    const W buddy = data.contacts.back().jid;
    ASSERT_NE(FindSessionByJid(buddy), nullptr);
    EXPECT_EQ(FindSessionByJid(buddy)->GetId(), buddy);
    EXPECT_EQ(FindSessionByJid(L"nobody@x.test"), nullptr);

    void* file = reinterpret_cast<void*>(1);
    W fileId;
    FindMessageFileObject(session, L"m-file", file, &fileId);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(fileId, W(L"f9"));
    ReleaseHostFileObject(file);
    FindMessageFileObject(session, L"m-plain", file, &fileId);
    EXPECT_EQ(file, nullptr);
    FindMessageFileObject(L"no-session", L"m-file", file, nullptr);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(App().FileObjects().OutstandingObjects(), 0);

    App().SetServiceAvailable(HostService::Messenger, false);
    EXPECT_EQ(FindSessionByJid(session), nullptr);
}

TEST_F(MainUIServices, ShellRequestsOpenOnlyWhatComesSafelyFromOutside) {
    RecordingShell shell;
    const std::wstring folder = AbsoluteTempDir(L"shell-deferred");
    ShellExecuteRecord later{nullptr, L"open", L"https://kovrano.test/help", 1};
    MainUI()->ShellExecuteDeferred(later);
    EXPECT_TRUE(shell.calls.empty());
    env.PumpPending();
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0], L"open|https://kovrano.test/help|");
    for (const wchar_t* refused : {L"C:\\windows\\system32\\calc.exe", L"javascript:alert(1)", L"file:///C:/x",
                                   L"C:\\no\\such\\folder"}) {
        MainUI()->ShellExecuteDeferred(ShellExecuteRecord{nullptr, L"open", refused, 0});
    }
    MainUI()->ShellExecuteDeferred(ShellExecuteRecord{nullptr, L"open", L"mailto:ada@kovrano.test", 0});
    MainUI()->ShellExecuteDeferred(ShellExecuteRecord{nullptr, L"open", W(folder.c_str()), 0});
    ASSERT_EQ(shell.calls.size(), 3u);
    EXPECT_EQ(shell.calls[1], L"open|mailto:ada@kovrano.test|");
    EXPECT_EQ(shell.calls[2], L"open|" + folder + L"|");
}

}  // namespace
