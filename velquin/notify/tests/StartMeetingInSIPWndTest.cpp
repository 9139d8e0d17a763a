// The start-meeting-in-SIP prompt, opened through the window container in
// the started module and driven with real clicks and keys: the lines of
// every kind, what confirm carries out, the answer a meeting-process
// request always gets, the SIP call ending by itself, and the plug-in's own
// requests.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "CAccProxy.h"
#include "Cmm/CmmConvert.h"
#include "DrivenWindows.h"
#include "RecordingManagers.h"
#include "container/SipPromptRequest.h"
#include "host/HostCallLog.h"
#include "notification/CNotificationCenter.h"
#include "notify/CStartMeetingInSIPWnd.h"
#include "registry/CPTUIManager.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace drivenwnd;
using Text = Cmm::CStringT<wchar_t>;

constexpr wchar_t kPromptClass[] = L"qStartMeetingInSIPWndClass";
constexpr wchar_t kConfirm[] = L"btn_hangupsiptostartmeeting";
constexpr wchar_t kAbort[] = L"btn_abortstartmeeting";

// The SIP-call plug-in as the prompt meets it: whether its call is over,
// and what it answers to the prompt's requests (recorded in the host log).
class ScriptedSip : public RecordingSip {
public:
    explicit ScriptedSip(HostCallLog* log) : RecordingSip(log), log_(log) {}
    int IsSipCallIdle() override { return idle; }
    int ProceedPluginRequest(const Text& id, const Text& text, int flag) override {
        log_->Record("Sip.ProceedPluginRequest", std::wstring(id.c_str()) + L"," + text.c_str() + L"," +
                                                     std::to_wstring(flag));
        return answer;
    }
    int ProceedPluginRequestEx(const Text& first, const Text& second) override {
        log_->Record("Sip.ProceedPluginRequestEx", std::wstring(first.c_str()) + L"," + second.c_str());
        return answer;
    }
    int EndSipCall() override {
        log_->Record("Sip.EndSipCall", ::FindWindowW(kPromptClass, nullptr) ? L"prompt open" : L"prompt gone");
        return 1;
    }
    int idle = 0;
    int answer = 1;

private:
    HostCallLog* log_;
};

class StartMeetingInSip : public ModuleWindows, public ::testing::WithParamInterface<UINT> {
protected:
    void SetUp() override {
        Scale(GetParam());
        ModuleWindows::SetUp();
        if (HasFatalFailure()) return;
        previous_ = g_ptuiManager->ReplacePluginManager(&sip);
    }
    void TearDown() override {
        container.Uninit();
        if (g_ptuiManager) g_ptuiManager->ReplacePluginManager(previous_);
        ModuleWindows::TearDown();
    }

    CStartMeetingInSIPWnd* Prompt() { return WindowObject<CStartMeetingInSIPWnd>(kPromptClass); }
    HWND PromptWindow() { return ::FindWindowW(kPromptClass, nullptr); }
    // The prompt of `request`, laid out; null when none opened.
    CStartMeetingInSIPWnd* Open(const SipPromptRequest& request) {
        container.ShowStartMeetingInSipPrompt(request);
        return Shown();
    }
    CStartMeetingInSIPWnd* Shown() {
        Pump();
        CStartMeetingInSIPWnd* prompt = Prompt();
        if (prompt) LayOut(prompt->GetHWND(), prompt->GetPaintManager());
        return prompt;
    }
    void Press(const wchar_t* button) {
        CStartMeetingInSIPWnd* prompt = Prompt();
        ASSERT_NE(prompt, nullptr);
        Click(prompt->GetHWND(), Named<DuiLib::CButtonUI>(prompt->GetPaintManager(), button));
        Pump();
    }
    std::string Line(const wchar_t* name) {
        auto* label = Named<DuiLib::CLabelUI>(Prompt()->GetPaintManager(), name);
        return label ? Cmm::W2UTF8(Text(label->GetText().GetData())).c_str() : "<none>";
    }
    std::string Accessible() {
        DuiLib::CControlUI* root = Prompt()->GetPaintManager()->GetRoot();
        DuiLib::CAccProxy* proxy = root ? root->GetAccProxyObject() : nullptr;
        const wchar_t* title = proxy ? proxy->GetCustomAccWindowTitle() : nullptr;
        return title ? Cmm::W2UTF8(Text(title)).c_str() : "";
    }
    static std::string S(int id) { return Cmm::W2UTF8(LoadResString(id)).c_str(); }
    std::wstring Pointer(const void* p) { return HostCallLog::PointerText(p); }

    ScriptedSip sip{&env.Log()};

private:
    ptui_plugin_manager* previous_ = nullptr;
};

SipPromptRequest Request(SipPromptKind kind) {
    SipPromptRequest request;
    request.kind = kind;
    return request;
}

TEST_P(StartMeetingInSip, EachKindShowsItsTwoLinesAndTheButtonsTheirTexts) {
    struct ScreenReader {
        ScreenReader() { DuiLib::CAccProxy::EnableAccessibility(true); }
        ~ScreenReader() { DuiLib::CAccProxy::EnableAccessibility(false); }
    } reader;
    struct Case {
        int kind;
        int first, second;
    };
    const Case cases[] = {{1, 10762, 10763}, {2, 10762, 10764}, {3, 10762, 10764}, {5, 10762, 10764}, {4, 0, 0},
                          {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CStartMeetingInSIPWnd* prompt = Open(Request(static_cast<SipPromptKind>(c.kind)));
        ASSERT_NE(prompt, nullptr);
        EXPECT_TRUE(::IsWindowVisible(prompt->GetHWND()));
        EXPECT_EQ(::GetParent(prompt->GetHWND()), frame.GetHWND());
        EXPECT_TRUE(::GetWindowLongW(prompt->GetHWND(), GWL_EXSTYLE) & WS_EX_LAYERED);
        EXPECT_EQ(Line(L"text_tipsinfo1"), c.first ? S(c.first) : "");
        EXPECT_EQ(Line(L"text_tipsinfo2"), c.second ? S(c.second) : "");
        EXPECT_EQ(Accessible(), c.first ? S(c.first) + "," + S(c.second) + "," : "");
        EXPECT_EQ(Line(kConfirm), S(6108));
        EXPECT_EQ(Line(kAbort), S(6017));
    }
    container.ShowSipPluginPrompt("plug", L"text", 0);
    Shown();
    EXPECT_EQ(Line(L"text_tipsinfo1"), S(10765));
    EXPECT_EQ(Line(L"text_tipsinfo2"), S(10766));
    container.ShowSipPluginPromptEx(L"a", L"b");
    Shown();
    EXPECT_EQ(Line(L"text_tipsinfo2"), S(70471));
}

TEST_P(StartMeetingInSip, ConfirmingAStartMeetingRequestTakesTheNumberThenTheSessionThenTheParameters) {
    struct Case {
        const char* name;
        int64_t number;
        const wchar_t* session;
        const char* call;
        std::wstring args;
    };
    const std::wstring group = L"grp-ants";
    const Case cases[] = {
        {"number wins over a session", 123456789, L"grp-ants", "StartMeetingByNumber", L"123456789"},
        {"session", 0, L"peer.unknown@chat.test", "Messenger.StartMeeting", L",peer.unknown@chat.test,0,0,3"},
        {"parameters", 0, L"", "StartMeetingWithTopic", L"ann;bea|opt|Topic|4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SipPromptRequest request = Request(SipPromptStartMeeting);
        request.meetingNumber = c.number;
        request.sessionId = c.session;
        request.firstTexts = {L"ann", L"bea"};
        request.secondTexts = {L"opt"};
        request.text = L"Topic";
        request.option = 4;
        ASSERT_NE(Open(request), nullptr);
        env.Log().Clear();
        Press(kConfirm);
        EXPECT_EQ(env.Log().ArgsOf(c.call), c.args);
        EXPECT_EQ(Calls("StartMeetingByNumber") + Calls("Messenger.StartMeeting") + Calls("StartMeetingWithTopic"), 1);
        EXPECT_EQ(PromptWindow(), nullptr) << "the host took it: the prompt closes";
    }
}

TEST_P(StartMeetingInSip, AHostThatRefusesTheStartLeavesThePromptForAnotherTry) {
    env.App().Script().startByNumberAnswer = 0;
    SipPromptRequest request = Request(SipPromptStartMeeting);
    request.meetingNumber = 42;
    ASSERT_NE(Open(request), nullptr);
    Press(kConfirm);
    EXPECT_EQ(Calls("StartMeetingByNumber"), 1);
    ASSERT_NE(PromptWindow(), nullptr);
    env.App().Script().startByNumberAnswer = 1;
    Press(kConfirm);
    EXPECT_EQ(Calls("StartMeetingByNumber"), 2);
    EXPECT_EQ(PromptWindow(), nullptr);

    env.App().Script().startAnswer = 3;  // an error code
    ASSERT_NE(Open(Request(SipPromptStartMeeting)), nullptr);
    Press(kConfirm);
    EXPECT_EQ(Calls("StartMeetingWithTopic"), 1);
    EXPECT_NE(PromptWindow(), nullptr);
}

TEST_P(StartMeetingInSip, ADirectShareRequestClosesThePromptThenEndsTheCallAndStartsTheShare) {
    ASSERT_NE(Open(Request(SipPromptDirectShare)), nullptr);
    env.Log().Clear();
    Press(kConfirm);
    EXPECT_EQ(PromptWindow(), nullptr);
    EXPECT_EQ(env.Log().ArgsOf("Sip.EndSipCall"), L"prompt open");
    EXPECT_EQ(Calls("Sip.EndSipCall"), 1);
    // The share starts without asking about the SIP call again.
    EXPECT_EQ(PromptWindow(), nullptr);
    ASSERT_TRUE(env.Log().WasCalled("MeetingInterface.SendDirectShareCommand"));
    EXPECT_GT(env.Log().IndexOf("MeetingInterface.SendDirectShareCommand"), env.Log().IndexOf("Sip.EndSipCall"));
}

TEST_P(StartMeetingInSip, AnInstantMeetingRequestStartsOneAndCloses) {
    ASSERT_NE(Open(Request(SipPromptInstantMeeting)), nullptr);
    env.Log().Clear();
    Press(kConfirm);
    EXPECT_EQ(Calls("StartMeeting"), 1);
    EXPECT_EQ(PromptWindow(), nullptr);
}

// A request of the meeting process is answered exactly once, however the
// prompt goes: confirm (accept), abort, Escape, Alt+F4, an outside close,
// or the next prompt replacing it (decline).
TEST_P(StartMeetingInSip, AMeetingProcessRequestIsAnsweredExactlyOnceHoweverThePromptGoes) {
    int object = 0;
    struct Case {
        const char* name;
        std::function<void()> act;
        int accept;
    };
    const std::vector<Case> cases = {
        {"confirm", [this] { Press(kConfirm); }, 1},
        {"abort", [this] { Press(kAbort); }, 0},
        {"escape", [this] { Key(PromptWindow(), VK_ESCAPE); Pump(); }, 0},
        {"alt+f4", [this] { ::SendMessageW(PromptWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); Pump(); }, 0},
        {"outside close", [this] { ::PostMessageW(PromptWindow(), WM_CLOSE, 0, 0); Pump(); }, 0},
        {"replaced", [this] { container.ShowSipPluginPromptEx(L"a", L"b"); Pump(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SipPromptRequest request = Request(SipPromptMeetingRequest);
        request.option = 3;
        request.request = &object;
        ASSERT_NE(Open(request), nullptr);
        env.Log().Clear();
        c.act();
        EXPECT_EQ(Calls("MeetingInterface.AnswerMeetingRequest"), 1);
        EXPECT_EQ(env.Log().ArgsOf("MeetingInterface.AnswerMeetingRequest"),
                  Pointer(&object) + L"," + std::to_wstring(c.accept) + L",1");
        container.ShowSipPluginPromptEx(L"next", L"prompt");
        Pump();
        EXPECT_EQ(Calls("MeetingInterface.AnswerMeetingRequest"), 1) << "nothing more when the prompt goes";
    }
}

TEST_P(StartMeetingInSip, AbortOnOtherKindsOnlyCloses) {
    for (SipPromptKind kind : {SipPromptStartMeeting, SipPromptInstantMeeting, SipPromptDirectShare}) {
        SCOPED_TRACE(kind);
        ASSERT_NE(Open(Request(kind)), nullptr);
        env.Log().Clear();
        Press(kAbort);
        EXPECT_EQ(PromptWindow(), nullptr);
        EXPECT_EQ(Calls("StartMeetingByNumber") + Calls("StartMeetingWithTopic") + Calls("Messenger.StartMeeting") +
                      Calls("StartMeeting") + Calls("Sip.EndSipCall") + Calls("MeetingInterface.AnswerMeetingRequest"),
                  0);
    }
}

TEST_P(StartMeetingInSip, AMeetingProcessRequestWithoutItsObjectClosesWithoutAnswering) {
    ASSERT_NE(Open(Request(SipPromptMeetingRequest)), nullptr);
    Press(kConfirm);
    EXPECT_EQ(PromptWindow(), nullptr);
    EXPECT_EQ(Calls("MeetingInterface.AnswerMeetingRequest"), 0);
}

// Notification 235: the plug-in's call changed. Once it is over the request
// is carried out, unless the user confirmed already.
TEST_P(StartMeetingInSip, TheSipCallEndingCarriesTheRequestOutUnlessTheUserConfirmed) {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    SipPromptRequest request = Request(SipPromptStartMeeting);
    request.meetingNumber = 77;
    ASSERT_NE(Open(request), nullptr);
    centre.Send(NotifyCode::SipCallStateChanged, 0, 0);  // still in the call
    EXPECT_EQ(Calls("StartMeetingByNumber"), 0);
    sip.idle = 1;
    centre.Send(NotifyCode::SipCallStateChanged, 0, 0);
    Pump();
    EXPECT_EQ(Calls("StartMeetingByNumber"), 1);
    EXPECT_EQ(PromptWindow(), nullptr);

    env.App().Script().startByNumberAnswer = 0;  // the user's confirm stays open
    sip.idle = 0;
    ASSERT_NE(Open(request), nullptr);
    Press(kConfirm);
    ASSERT_EQ(Calls("StartMeetingByNumber"), 2);
    sip.idle = 1;
    centre.Send(NotifyCode::SipCallStateChanged, 0, 0);
    EXPECT_EQ(Calls("StartMeetingByNumber"), 2);

    int object = 0;
    SipPromptRequest meeting = Request(SipPromptMeetingRequest);
    meeting.request = &object;
    ASSERT_NE(Open(meeting), nullptr);
    env.Log().Clear();
    centre.Send(NotifyCode::SipCallStateChanged, 0, 0);
    Pump();
    EXPECT_EQ(env.Log().ArgsOf("MeetingInterface.AnswerMeetingRequest"), Pointer(&object) + L",1,1");
    EXPECT_EQ(Calls("MeetingInterface.AnswerMeetingRequest"), 1);
}

TEST_P(StartMeetingInSip, ThePluginsRequestsGoBackToItAndAnIncompleteOneCannotBeConfirmed) {
    container.ShowSipPluginPrompt("plugin-7", L"dial", 0);
    ASSERT_NE(Shown(), nullptr);
    sip.answer = 0;
    Press(kConfirm);
    EXPECT_EQ(env.Log().ArgsOf("Sip.ProceedPluginRequest"), L"plugin-7,dial,0");
    EXPECT_NE(PromptWindow(), nullptr) << "the plug-in refused: the prompt stays";
    sip.answer = 1;
    Press(kConfirm);
    EXPECT_EQ(PromptWindow(), nullptr);

    container.ShowSipPluginPromptEx(L"first", L"second");
    ASSERT_NE(Shown(), nullptr);
    Press(kConfirm);
    EXPECT_EQ(env.Log().ArgsOf("Sip.ProceedPluginRequestEx"), L"first,second");
    EXPECT_EQ(PromptWindow(), nullptr);

    env.Log().Clear();
    container.ShowSipPluginPrompt("", L"dial", 1);
    ASSERT_NE(Shown(), nullptr);
    Press(kConfirm);
    container.ShowSipPluginPromptEx(L"first", L"");
    ASSERT_NE(Shown(), nullptr);
    Press(kConfirm);
    EXPECT_NE(PromptWindow(), nullptr);
    EXPECT_EQ(Calls("Sip.ProceedPluginRequest") + Calls("Sip.ProceedPluginRequestEx"), 0);
}

// Notification 76 (data 0) confirms the plug-in's request of kind 6 only.
TEST_P(StartMeetingInSip, TheCloseRequestConfirmsOnlyAPluginRequest) {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    container.ShowSipPluginPrompt("plugin-7", L"dial", 1);
    ASSERT_NE(Shown(), nullptr);
    centre.Send(NotifyCode::ConfSettingsChanged, 5, 0);
    EXPECT_EQ(Calls("Sip.ProceedPluginRequest"), 0);
    centre.Send(NotifyCode::ConfSettingsChanged, 0, 0);
    Pump();
    EXPECT_EQ(env.Log().ArgsOf("Sip.ProceedPluginRequest"), L"plugin-7,dial,1");
    EXPECT_EQ(PromptWindow(), nullptr);

    container.ShowSipPluginPromptEx(L"a", L"b");
    ASSERT_NE(Shown(), nullptr);
    centre.Send(NotifyCode::ConfSettingsChanged, 0, 0);
    Pump();
    EXPECT_EQ(Calls("Sip.ProceedPluginRequestEx"), 0);
    EXPECT_NE(PromptWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scales, StartMeetingInSip, ::testing::Values(100u, 150u),
                         [](const ::testing::TestParamInfo<UINT>& info) { return "At" + std::to_string(info.param); });

}  // namespace
