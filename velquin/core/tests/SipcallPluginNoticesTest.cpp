// The running SIP-call plug-in as the module drives it: notices passed to
// its controller, the pass-throughs at their places, whether the SIP phone
// is usable, the module's callbacks the plug-in calls, and the module's end
// with the plug-in loaded or its package still on the way.
#include <shlobj.h>

#include <functional>

#include "SinkRecorder.h"
#include "SipcallPluginFixture.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "chat/popups/CEmojiSelectWnd.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CTextMsgEmojiParser.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "managers/IPTUIAccountManager.h"
#include "managers/ptui_plugin_manager.h"
#include "notification/SinkPayloads.h"
#include "container/CHVWndContainer.h"
#include "mainframe/main/CMainFrameDataModel.h"
#include "notify/CToasterManager.h"
#include "notify/tests/ScriptedShellServices.h"
#include "sinks/MessengerRecords.h"
#include "windows/CNewTipXWndMgr.h"

namespace {

using namespace sipcalltest;

class SipcallPluginRunning : public SipcallPlugin {
protected:
    void SetUp() override {
        SipcallPlugin::SetUp();
        OpenMainWindow();
        SignIn();
        ASSERT_NE(Sip()->Controller(), nullptr);
        ClearLog();
    }
    void TearDown() override {
        CNotificationCenter::GetInstance().Unsubscribe(&recorder);
        SipcallPlugin::TearDown();
    }
    // Posted notifications arrive with the window messages.
    std::vector<std::string> Notices(const std::vector<NotifyCode>& codes, const std::function<void()>& step) {
        recorder.Clear();
        recorder.Listen(codes);
        step();
        drivenwnd::Pump();
        CNotificationCenter::GetInstance().Unsubscribe(&recorder);
        return recorder.events;
    }

    SinkRecorder recorder;
};

TEST_F(SipcallPluginRunning, NoticesReachTheController) {
    SessionNoticeRecord withText, empty;
    withText.first = L"+1 555 0100";
    const WideText data(L"buddy@chat.test");
    CMainFrameDataModel* model = GetDataModel2();
    ASSERT_NE(model, nullptr);
    const auto send = [](NotifyCode code, UINT_PTR data) {
        return [code, data] { CNotificationCenter::GetInstance().Send(code, data, 0); };
    };
    struct Case {
        const char* name;
        std::function<void()> send;
        std::vector<std::string> calls;
    } cases[] = {
        {"exit", send(NotifyCode::ApplicationExit, 0), {"OnExit()"}},
        {"103", send(NotifyCode::MyPresenceChanged, 0), {"OnNotice103()"}},
        {"text", [&] { SendRecord<NotifyCode::BuddyDetailsChanged>(withText); }, {"OnNoticeText(+1 555 0100)"}},
        {"empty text", [&] { SendRecord<NotifyCode::BuddyDetailsChanged>(empty); }, {}},
        {"no record", [] { SendRecordAt<NotifyCode::BuddyDetailsChanged>(nullptr); }, {}},
        {"data", [&] { SendRecord<NotifyCode::BuddyChanged>(data); }, {"OnNoticeData(data)"}},
        {"no data", [] { SendRecordAt<NotifyCode::BuddyChanged>(nullptr); }, {}},
        {"emoji set loaded", send(NotifyCode::EmojiSetLoaded, 0), {"OnEmojiSetLoaded()"}},
        {"account with data", send(NotifyCode::SignInStateChanged, 1), {"OnAccountChanged(0,0)"}},
        {"262", send(NotifyCode::ModuleInit, 0), {}},
        {"272", send(NotifyCode::MainWindowCreated, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        c.send();
        EXPECT_EQ(PluginCalls(), c.calls);
    }
    // The page and the layout mode as the main-frame data model has them.
    ClearLog();
    CNotificationCenter::GetInstance().Send(NotifyCode::MainPageChanged, 0, 0);
    const std::string page = "OnPageChanged(" + std::to_string(model->GetCurrentPage()) + "," +
                             std::to_string(model->GetPreviousPage()) + ")";
    EXPECT_EQ(PluginCalls(), std::vector<std::string>{page});
    ClearLog();
    CNotificationCenter::GetInstance().Send(NotifyCode::LayoutModeChanged, 0, 0);
    EXPECT_EQ(PluginCalls(),
              std::vector<std::string>{model->GetLayoutMode() == 0 ? "OnLayoutModeChanged(1)" : "OnLayoutModeChanged(0)"});
    // The host's four values.
    ClearLog();
    GetPluginManager()->ForwardToControllerFour(1, 2, 3, 4);
    EXPECT_EQ(PluginCalls(), std::vector<std::string>{"OnHostEvent(1,2,3,4)"});
}

TEST_F(SipcallPluginRunning, TheEntryListGainsThePluginsNewEntries) {
    env.SipcallPlugin().answers["EntryCount"] = 2;
    WideTextList list = {L"sip:phone"};
    SendRecordToFill<NotifyCode::CollectVisibleContacts>(list);
    EXPECT_EQ(list, (WideTextList{L"sip:phone", L"sip:voicemail"}));
}

TEST_F(SipcallPluginRunning, PassThroughsGiveTheirArgumentsToTheSamePlace) {
    ptui_sipcall_plugin_manager* sip = Sip();
    struct Case {
        const char* forward;
        std::function<int()> call;
        const char* args;
    } cases[] = {
        {"Forward3", [&] { return sip->PassThrough3(); }, ""},
        {"Forward4", [&] { return sip->PassThrough4(); }, ""},
        {"Forward5", [&] { return sip->PassThrough5(); }, ""},
        {"Forward6", [&] { return sip->PassThrough6(6); }, "6"},
        {"Forward7", [&] { return sip->PassThrough7(1, 2, 3); }, "1,2,3"},
        {"Forward8", [&] { return sip->PassThrough8(); }, ""},
        {"Forward9", [&] { return sip->PassThrough9(); }, ""},
        {"Forward10", [&] { return sip->PassThrough10(1, 2, 3, 4); }, "1,2,3,4"},
        {"Forward11", [&] { return sip->PassThrough11(0); }, "null"},
        {"Forward13", [&] { return sip->PassThrough13(L"abc", 5); }, "abc,5"},
        {"Forward14", [&] { return sip->PassThrough14(4, 3, 2, 1); }, "4,3,2,1"},
        {"Forward15", [&] { return sip->PassThrough15(); }, ""},
        {"Forward16", [&] { return sip->PassThrough16(7, 8); }, "7,8"},
        {"Forward17", [&] { return sip->PassThrough17(); }, ""},
        {"Forward20", [&] { return sip->PassThrough20(200); }, "200"},
        {"Forward21", [&] { return sip->PassThrough21(); }, ""},
        {"Forward22", [&] { return sip->PassThrough22(); }, ""},
        {"Forward23", [&] { return sip->PassThrough23(); }, ""},
        {"Forward26", [&] { return sip->PassThrough26(); }, ""},
        {"Forward27", [&] { return sip->PassThrough27(); }, ""},
        {"Forward28", [&] { return sip->PassThrough28(1, 0, 1, 0); }, "1,0,1,0"},
        {"Forward29", [&] { return sip->PassThrough29(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward);
        env.SipcallPlugin().answers[c.forward] = 42;
        ClearLog();
        EXPECT_EQ(c.call(), 42);
        EXPECT_EQ(PluginCalls(true), std::vector<std::string>{std::string(c.forward) + "(" + c.args + ")"});
    }
    // 19 only while the plug-in is in a call.
    env.SipcallPlugin().answers["Forward19"] = 5;
    ClearLog();
    EXPECT_EQ(sip->PassThrough19(3), 0);
    EXPECT_TRUE(PluginCalls(true).empty());
    env.SipcallPlugin().answers["IsInCall"] = 1;
    EXPECT_EQ(sip->PassThrough19(3), 5);
    EXPECT_EQ(PluginCalls(true), std::vector<std::string>{"Forward19(3)"});
    // A controller that is not ready: 0 (place 3: 1), except 21, which
    // needs only a controller.
    env.SipcallPlugin().answers["IsReady"] = 0;
    ClearLog();
    EXPECT_EQ(sip->PassThrough3(), 1);
    EXPECT_EQ(sip->PassThrough4(), 0);
    EXPECT_EQ(sip->PassThrough21(), 42);
    EXPECT_EQ(PluginCalls(true), std::vector<std::string>{"Forward21()"});
}

TEST_F(SipcallPluginRunning, TheSipPhoneIsUsableWhenTheHostAgrees) {
    HostSipCallService& calls = env.App().SipCalls();
    struct Case {
        const char* name;
        int ready, enabled, accountMode, accountState, provisioned;
        int usable;
        bool asked;  // the host's provisioning question
    } cases[] = {
        {"ready and enabled", 1, 1, 0, 0, 0, 1, false},
        {"phone off", 1, 0, 0, 0, 0, 0, true},
        {"not ready", 0, 1, 0, 0, 0, 0, true},
        {"account mode, registered", 1, 1, 1, 4, 0, 1, false},
        {"account mode, not registered", 1, 1, 1, 3, 0, 0, true},
        {"not usable, provisioned", 0, 1, 0, 0, 1, 1, true},
        {"account mode not registered, provisioned", 1, 1, 1, 2, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.SipcallPlugin().answers["IsReady"] = c.ready;
        env.SipcallPlugin().answers["Forward5"] = c.accountMode;
        calls.phone.enabled = c.enabled;
        calls.phone.accountState = c.accountState;
        calls.provisioned = c.provisioned;
        ClearLog();
        EXPECT_EQ(Sip()->IsSipPhoneUsable(), c.usable);
        EXPECT_EQ(env.Log().WasCalled("SipCallService.QueryProvisioning"), c.asked);
    }
}

TEST_F(SipcallPluginRunning, StartingAgainAddsNothing) {
    CNotificationCenter::GetInstance().Send(NotifyCode::SignInStateChanged, 0, 0);
    Sip()->OnSipRecord(0, nullptr);
    EXPECT_EQ(PhoneContainer()->GetCount(), 1);
    EXPECT_FALSE(env.Log().WasCalled("Plugin.CreateController"));
    // A page whose container already holds a control gets no second view.
    CNotificationCenter::GetInstance().Send(NotifyCode::SipPluginDetach, 0, 0);
    ASSERT_EQ(PhoneContainer()->GetCount(), 0);
    PhoneContainer()->Add(new DuiLib::CLabelUI());
    ClearLog();
    CNotificationCenter::GetInstance().Send(NotifyCode::SignInStateChanged, 0, 0);
    EXPECT_EQ(PhoneContainer()->GetCount(), 1);
    EXPECT_FALSE(env.Log().WasCalled("Plugin.CreateController"));
}

TEST_F(SipcallPluginRunning, CallbacksReachTheModule) {
    // 3: the phone state changed; 21: the call events.
    EXPECT_EQ(Notices({NotifyCode::UnreadChanged}, [&] { Sip()->PostPhoneStateChanged(); }),
              std::vector<std::string>{"UnreadChanged(0,0)"});
    EXPECT_EQ(Notices({NotifyCode::SipPluginDetach, NotifyCode::SipPluginViewAttached},
                      [&] {
                          for (int type = 0; type <= 5; ++type) Sip()->OnCallEvent(type);
                      }),
              // 273 detaches the view, which tells 233 with 0 again.
              (std::vector<std::string>{"SipPluginDetach(0,0)", "SipPluginViewAttached(0,0)", "SipPluginViewAttached(1,0)", "SipPluginViewAttached(0,0)"}));
    // 26: the incoming call ended.
    EXPECT_EQ(Notices({NotifyCode::SipCallStateChanged}, [&] { Sip()->OnIncomingCallEnded(0); }),
              std::vector<std::string>{"SipCallStateChanged(0,0)"});
    // 31: the list of a record, with the flag.
    recorder.Read(NotifyCode::SubscribePresence, SinkRecorder::ListD);
    const wchar_t* entries[] = {L"a", nullptr, L"b"};
    EXPECT_EQ(Notices({NotifyCode::SubscribePresence}, [&] { Sip()->SendEntryList(entries, 3, 5); }),
              std::vector<std::string>{"SubscribePresence{a,b}(1)"});
    // 4, 6, 11, 12: the main window, its paint manager, the account, the host.
    EXPECT_EQ(Sip()->GetMainWindow(), GetMainFrameHwnd());
    EXPECT_NE(Sip()->GetMainPaintManager(), nullptr);
    EXPECT_EQ(Sip()->IsSignedIn(), GetAccountUIManager()->IsSignedIn());
    EXPECT_EQ(Sip()->GetHostAppAPI(), GetHostAppAPI());
    // 15: the layout mode is the inverted flag; 7 reads it back.
    Sip()->SetLayoutMode(0);
    EXPECT_EQ(Sip()->IsDefaultLayoutMode(), 0);
    Sip()->SetLayoutMode(1);
    EXPECT_EQ(Sip()->IsDefaultLayoutMode(), 1);
    // 23: a call answered sets the running event and wakes the display
    // through the shell's zero mouse move.
    ResetEvent(MainUI()->GetRunningEvent());
    {
        ScriptedShellServices shell;
        EXPECT_EQ(Sip()->OnCallAnswered(), 1);
        EXPECT_EQ(shell.zeroMoves, 1);
    }
    EXPECT_EQ(WaitForSingleObject(MainUI()->GetRunningEvent(), 0), WAIT_OBJECT_0);
    // 44, 45: an emoji parser of the module's own, deleted through it.
    void* parser = Sip()->CreateEmojiParser();
    EXPECT_NE(parser, nullptr);
    Sip()->DeleteEmojiParser(parser);
    // 46, 47: the chat managers.
    EXPECT_EQ(Sip()->GetChatUIManagerObject(), static_cast<void*>(GetChatUIManagerImpl()));
    EXPECT_EQ(Sip()->GetChatDataManagerObject(), static_cast<void*>(GetChatDataManager()));
    // 29, 30: presence from the chat services; unknown buddies are -1.
    EXPECT_EQ(Sip()->GetBuddyPresence(L"nobody@unknown.test"), -1);
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    ASSERT_NE(presence, nullptr);
    EXPECT_STREQ(Sip()->GetPresenceText(3).c_str(), presence->GetPresenceText(3).c_str());
}

TEST_F(SipcallPluginRunning, TheConversationIsMarkedRead) {
    EXPECT_EQ(Notices({NotifyCode::SessionListChanged}, [&] { Sip()->MarkConversationRead(L""); }),
              std::vector<std::string>{});
    EXPECT_EQ(Notices({NotifyCode::SessionListChanged}, [&] { Sip()->MarkConversationRead(L"ben@x.test"); }),
              std::vector<std::string>{"SessionListChanged(0,0)"});
}

TEST_F(SipcallPluginRunning, TipsToastsAndCardsShowForThePlugin) {
    CNewTipXWndMgr& tips = CNewTipXWndMgr::GetInstance();
    tips.ClearAll();
    EXPECT_EQ(Sip()->ShowMainFrameTip(L"Call on hold", L"sip-hold"), 1);
    EXPECT_EQ(tips.GetShownTips().size(), 1u);
    EXPECT_EQ(Sip()->CloseMainFrameTip(L"sip-hold"), 1);
    drivenwnd::Pump();
    EXPECT_EQ(tips.GetShownTips().size(), 0u);
    EXPECT_EQ(Sip()->ShowMainFrameTip(L"", L"x"), 0);

    const size_t toasts = GetToasterList().Toasts().size();
    EXPECT_EQ(Sip()->ShowCallToast(L"Incoming call from +1 555 0100"), 1);
    ASSERT_EQ(GetToasterList().Toasts().size(), toasts + 1);
    EXPECT_EQ(GetToasterList().Toasts().back().kind, 2);
    EXPECT_STREQ(GetToasterList().Toasts().back().text.c_str(), L"Incoming call from +1 555 0100");

    const RECT anchor = {10, 10, 50, 30};
    EXPECT_EQ(Sip()->ShowProfileCard(L"ben@x.test", 1, nullptr), 0);
    EXPECT_EQ(Sip()->ShowProfileCard(L"ben@x.test", 1, &anchor), 1);
    CChatProfileCardWnd* card = CHVWndContainer::GetInstance().GetHoverProfileCard();
    ASSERT_NE(card, nullptr);
    EXPECT_STREQ(card->contactId.c_str(), L"ben@x.test");
    EXPECT_EQ(Sip()->ShowProfileCard(L"ben@x.test", 0, nullptr), 1);
    EXPECT_EQ(Sip()->GetProfileCardWindow(), nullptr);

    // The emoji picker over the plug-in's window, shown as asked.
    EXPECT_EQ(Sip()->ShowEmojiPicker(nullptr, 0, 0, 0, 0, 1), 0);
    EXPECT_EQ(Sip()->ShowEmojiPicker(Sip()->GetMainPaintManager(), 100, 200, 0, 0, 1), 1);
    CEmojiSelectWnd* picker = CHVWndContainer::GetInstance().GetEmojiPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->shownByRequest, 1);
    EXPECT_EQ(picker->flag, 1);
    EXPECT_TRUE(picker->IsShown());
    EXPECT_EQ(picker->mode, CEmojiSelectWnd::kFromSipcall);
    // The plug-in's button starts and stops the picker's hover timer, and
    // hides the picker.
    EXPECT_EQ(Sip()->StartEmojiHideTimer(), 1);
    EXPECT_TRUE(picker->hideTimerRunning);
    EXPECT_EQ(Sip()->StopEmojiHideTimer(), 1);
    EXPECT_FALSE(picker->hideTimerRunning);
    EXPECT_EQ(Sip()->EmojiPickerOperation(), 1);
    EXPECT_FALSE(picker->IsShown());
    EXPECT_FALSE(::IsWindowVisible(picker->GetHWND()));
}

// The module's end with the plug-in attached: the controller is released
// before its library is freed.
TEST_F(SipcallPluginRunning, TheModulesEndReleasesTheControllerBeforeItsLibrary) {
    const std::wstring library = folder + kSipcallUILibrary;
    ASSERT_NE(GetModuleHandleW(library.c_str()), nullptr);
    Provider()->Uninit(0);
    TermModule(client);
    client = nullptr;
    std::vector<std::string> calls = PluginCalls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"Uninit()", "SetSink(null)", "DestroyController(controller)"}));
    EXPECT_EQ(GetModuleHandleW(library.c_str()), nullptr);
}

// Answers that arrive after the module's Uninit install and load nothing,
// and the temporary cabinet goes with the module.
TEST_F(SipcallPlugin, AnswersAfterUninitAreDropped) {
    CNotificationCenter::GetInstance().Send(NotifyCode::SignInStateChanged, 0, 0);
    timers.Advance(10);  // the address answer: the download starts
    ASSERT_TRUE(env.Log().WasCalled("WebService.DownloadFile"));
    ASSERT_EQ(env.App().WebService().PendingAnswers(), 1u);
    const std::wstring cabinet = CabinetPath();
    Provider()->Uninit(0);
    RunHostAnswers();
    EXPECT_EQ(MainUI()->SipPluginQueryThree(reinterpret_cast<INT_PTR>(L"download-1"), 0, 0), 0);
    EXPECT_EQ(Sip()->Library(), nullptr);
    TermModule(client);
    client = nullptr;
    EXPECT_FALSE(Exists(folder + kSipcallUILibrary));
    EXPECT_FALSE(Exists(cabinet));
}

TEST_F(SipcallPlugin, UnderTheProgramFilesFolderNothingIsFetched) {
    char root[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILESX86, nullptr, SHGFP_TYPE_CURRENT, root)));
    const std::string under = std::string(root) + "\\Qumo\\bin\\";
    SetExeDirectoryForTest(Cmm::CStringT<wchar_t>(std::wstring(under.begin(), under.end()).c_str()));
    EXPECT_FALSE(Sip()->IsDownloadNeeded());
    SignIn();
    EXPECT_FALSE(env.Log().WasCalled("WebService.RequestWebData"));
    EXPECT_EQ(Sip()->Library(), nullptr);
}

// The session list accessor the shortcut manager uses: null while the main
// frame, the chat page or its list is missing (the list comes with the chat
// page's rows).
TEST_F(SipcallPlugin, TheChatListIsNullWhileAnyStepIsMissing) {
    EXPECT_EQ(GetChatListController(), nullptr);
    OpenMainWindow();
    ASSERT_NE(GetChatPageController(), nullptr);
    EXPECT_EQ(GetChatListController(), GetChatPageController()->GetChatList());
}

}  // namespace
