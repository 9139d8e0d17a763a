#include <gtest/gtest.h>
#include "services/MainUIServices.h"
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Cmm/CmmPolicy.h"
#include "RecordedWindows.h"
#include "StubMeetingManagers.h"
#include "StartedModule.h"
#include "chat/popups/CScreenCaptureWnd.h"
#include "notify/CAddContactByEmailWnd.h"
#include "services/PolicyIds.h"
#include "toolkit/dialogs/CAddContactByJidConfirmWnd.h"
#include "contacts/invite/CInviteToJoinDlgEx.h"
#include "container/CHVWndContainer.h"
#include "container/ContainerWindowOps.h"
#include "container/SipPromptRequest.h"
#include "custom/CInviteToJoinDlgExPso.h"
#include "toolkit/dialogs/CLoginDisclaimerWnd.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "managers/IDirectShareUIManager.h"
#include "managers/IPTUIMeetingManager.h"
#include "toolkit/dialogs/CCallSipWnd.h"
#include "notify/CDirectShareToolbar.h"
#include "notify/CDirectShareWnd.h"
#include "meetings/schedule/CEditPMIWndEx.h"
#include "toolkit/dialogs/CExtendedGroupMeetingWnd.h"
#include "notify/CGroupMeetingConfirmWnd.h"
#include "managers/IGroupMeetingConfirmSink.h"
#include "meetings/schedule/CSchedulerWaitingWndEx.h"
#include "meetings/schedule/CSchedulerWndEx.h"
#include "notify/CStartMeetingInSIPWnd.h"
#include "notify/CAboutDlgEx.h"
#include "notify/CBadExperienceWnd.h"
#include "notify/CErrorMessageWnd.h"
#include "notify/CFeedbackWnd.h"
#include "notify/CForceUpdateWnd.h"
#include "toolkit/dialogs/CReportCrashWnd.h"
#include "notify/CReportProblemWnd.h"
#include "notify/CSmsWarningWnd.h"
#include "notify/CUpdateWndEx.h"
#include "toolkit/dialogs/CleaveMsgWnd.h"
#include "registry/CPTUIManager.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "toolkit/windows/CCommonConnectingWnd.h"
#include "notify/CConnectingWnd.h"

// The standalone, meeting, connecting and waiting windows of the window
// container: each operation's creation, placement and showing, checked on
// doubles of the window classes that are not built yet, and on the real
// windows that are.

namespace {

using W = Cmm::CStringT<wchar_t>;
using namespace containerwnd;
using Log = std::vector<std::string>;

std::string S(int id) {
    return Narrow8(LoadResString(id).GetString());
}

// Doubles whose own operations matter here.
class Update : public Recorded<CUpdateWndEx> {
public:
    void SetState(int mode, int forced, const W& text) override {
        Note("SetState(" + std::to_string(mode) + "," + std::to_string(forced) + "," + Narrow8(text.GetString()) + ")");
    }
    void OnCheckResult() override { Note("OnCheckResult"); }
    void SetNotice(const W& notice, int html) override {
        CUpdateWndEx::SetNotice(notice, html);
        Note("SetNotice(" + Narrow8(notice.GetString()) + "," + std::to_string(html) + ")");
    }
};
class ForceUpdate : public Recorded<CForceUpdateWnd> {
public:
    void SetUpdateInfo(const ForceUpdateInfo&) override { Note("SetUpdateInfo"); }
};
class ReportProblem : public Recorded<CReportProblemWnd> {
public:
    HWND CreateOwnWindow(HWND parent) override { return Create(parent, L"report", kPopupDialog, 0, 0, 0, 0, 0); }
};
class AddByEmail : public Recorded<CAddContactByEmailWnd> {
public:
    using Recorded<CAddContactByEmailWnd>::Recorded;
    HWND CreateOwnWindow(HWND parent) override { return Create(parent, L"add", kPopupDialog, 0, 0, 0, 0, 0); }
};
class AddConfirm : public Recorded<CAddContactByJidConfirmWnd> {
public:
    HWND CreateOwnWindow(HWND parent) override { return Create(parent, L"confirm", kPopupDialog, 0, 0, 0, 0, 0); }
};
class Capture : public Recorded<CScreenCaptureWnd> {
public:
    using Recorded<CScreenCaptureWnd>::Recorded;
    void StartCapture() override { Note("StartCapture(" + std::to_string(mode) + ")"); }
};
class LeaveMessage : public Recorded<CleaveMsgWnd> {
public:
    void FocusInput() override { Note("FocusInput"); }
    void AdjustTitleHeight() override { Note("AdjustTitleHeight(" + Narrow8(extraText.GetString()) + ")"); }
};
class ErrorMessage : public Recorded<CErrorMessageWnd> {
public:
    void SetTexts(const W& title, const W& message) override {
        Note("SetTexts(" + Narrow8(title.GetString()) + "," + Narrow8(message.GetString()) + ")");
    }
};
class SipPrompt : public Recorded<CStartMeetingInSIPWnd> {
public:
    void SetRequest(const SipPromptRequest& r) override { Note("SetRequest(" + std::to_string(r.kind) + ")"); }
    void SetPluginRequest(const Cmm::CStringT<char>& a, const W& b, int v) override {
        Note("SetPluginRequest(" + std::string(a.c_str()) + "," + Narrow8(b.GetString()) + "," + std::to_string(v) + ")");
    }
    void SetPluginRequestEx(const W& a, const W& b) override {
        Note("SetPluginRequestEx(" + Narrow8(a.GetString()) + "," + Narrow8(b.GetString()) + ")");
    }
};
class Extended : public Recorded<CExtendedGroupMeetingWnd> {
public:
    using Recorded<CExtendedGroupMeetingWnd>::Recorded;
    void SetMode(int v) override { Note("SetMode(" + std::to_string(v) + ")"); }
};
class Sms : public Recorded<CSmsWarningWnd> {
public:
    void Fill(int a, int b) override { Note("Fill(" + std::to_string(a) + "," + std::to_string(b) + ")"); }
};
class Invite : public Recorded<CInviteToJoinDlgExPso> {
public:
    void PrepareBeforePlacement() override { Note("Prepare1"); }
    void PrepareAfterPlacement() override { Note("Prepare2"); }
    void PrepareAfterTab() override { Note("Prepare3"); }
    void SelectTab(int tab) override { Note("SelectTab(" + std::to_string(tab) + ")"); }
};
class SchedulerWaiting : public Recorded<CSchedulerWaitingWndEx> {
public:
    using Recorded<CSchedulerWaitingWndEx>::Recorded;
    void ShowInfo(const W& text) override { Note("Info(" + Narrow8(text.GetString()) + ")"); }
    void ShowErrorText(const W& text) override { Note("Error(" + Narrow8(text.GetString()) + ")"); }
};
class Toolbar : public Recorded<CDirectShareToolbar> {
public:
    void StartAutoHide(bool watch) override { Note("StartAutoHide(" + std::to_string(watch) + ")"); }
};

class Share : public StubDirectShare {
public:
    int IsAlwaysShowToolbar() override { return alwaysShow; }
    int alwaysShow = 0;
};

class ContainerWindows : public RecordedWindowsModule {
protected:
    void SetUp() override {
        RecordedWindowsModule::SetUp();
        if (HasFatalFailure()) return;
        frame.ShowWindowCmd(SW_SHOWNOACTIVATE);
        WindowLog().clear();
    }
    std::string Create(const std::string& name, HWND parent, const std::string& caption, DWORD style, DWORD ex) {
        std::wstring wide(caption.begin(), caption.end());
        return CreateEntry(name, parent, wide.c_str(), style, ex);
    }
    HWND Main() { return frame.GetHWND(); }
};

struct Row {
    const char* label;
    std::function<void()> install;
    std::function<void(CHVWndContainer&)> action;
    Log expected;
};

void RunRows(const std::vector<Row>& rows, CHVWndContainer& container) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        WindowLog().clear();
        row.install();
        row.action(container);
        EXPECT_EQ(WindowLog(), row.expected);
    }
}

TEST_F(ContainerWindows, StandaloneDialogsAreCreatedAndShownAsTheirRowsSay) {
    const std::vector<Row> rows = {
        {"about", [] { InstallDouble<CAboutDlgEx>("about"); }, [](CHVWndContainer& c) { c.ShowAboutDialog(nullptr); },
         {"about.new", Create("about", nullptr, S(6033), kPopupDialog, WS_EX_WINDOWEDGE), "about.shown"}},
        {"about again: brought forward only", [] {}, [](CHVWndContainer& c) { c.ShowAboutDialog(nullptr); }, {}},
        {"crash report", [] { InstallDouble<CReportCrashWnd>("crash"); }, [](CHVWndContainer& c) { c.ShowReportCrashWindow(); },
         {"crash.new", Create("crash", nullptr, S(8015), kPopupDialog, WS_EX_TOPMOST | WS_EX_WINDOWEDGE), "crash.shown"}},
        {"report problem", [] { InstallDouble<CReportProblemWnd, ReportProblem>("report"); },
         [](CHVWndContainer& c) { c.ShowReportProblemWindow(0, L"it broke"); },
         {"report.new", Create("report", Main(), "report", kPopupDialog, 0), "report.shown"}},
        {"screenshot", [] { InstallDouble<CScreenCaptureWnd, Capture, int>("capture"); },
         [](CHVWndContainer& c) { c.StartScreenCapture(3); },
         {"capture.new", Create("capture", nullptr, "", kBarePopup, WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
          "capture.StartCapture(3)", "capture.shown"}},
        {"leave message", [] { InstallDouble<CleaveMsgWnd, LeaveMessage>("leave"); },
         [](CHVWndContainer& c) { c.ShowLeaveMessageWindow(L"note"); },
         {"leave.new", Create("leave", nullptr, S(8015), kPopupDialog, WS_EX_TOPMOST | WS_EX_WINDOWEDGE), "leave.shown",
          "leave.FocusInput", "leave.AdjustTitleHeight(note)"}},
        {"error message", [] { InstallDouble<CErrorMessageWnd, ErrorMessage>("error"); },
         [](CHVWndContainer& c) { c.ShowErrorMessageWindow(L"Title", L"Body"); },
         {"error.new", Create("error", nullptr, "QumoPTUIShadow", kBarePopup, WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
          "error.SetTexts(Title,Body)", "error.shown"}},
        {"error message again: recreated", [] {}, [](CHVWndContainer& c) { c.ShowErrorMessageWindow(L"T", L"B"); },
         {"error.destroyed", "error.delete", "error.new",
          Create("error", nullptr, "QumoPTUIShadow", kBarePopup, WS_EX_TOPMOST | WS_EX_TOOLWINDOW), "error.SetTexts(T,B)",
          "error.shown"}},
        {"sip prompt", [] { InstallDouble<CStartMeetingInSIPWnd, SipPrompt>("sip"); },
         [](CHVWndContainer& c) {
             SipPromptRequest request;
             request.kind = SipPromptInstantMeeting;
             c.ShowStartMeetingInSipPrompt(request);
         },
         {"sip.new", Create("sip", Main(), S(8015), kPopupDialog, WS_EX_WINDOWEDGE), "sip.SetRequest(2)", "sip.shown"}},
        {"sip prompt kind 7", [] {}, [](CHVWndContainer& c) { c.ShowSipPluginPromptEx(L"a", L"b"); },
         {"sip.destroyed", "sip.delete", "sip.new", Create("sip", Main(), S(8015), kPopupDialog, WS_EX_WINDOWEDGE),
          "sip.SetPluginRequestEx(a,b)", "sip.shown"}},
        {"sip prompt texts", [] {}, [](CHVWndContainer& c) { c.ShowSipPluginPrompt("n", L"t", 3); },
         {"sip.destroyed", "sip.delete", "sip.new", Create("sip", Main(), S(8015), kPopupDialog, WS_EX_WINDOWEDGE),
          "sip.SetPluginRequest(n,t,3)", "sip.shown"}},
        {"extended group meeting", [] { InstallDouble<CExtendedGroupMeetingWnd, Extended, int>("extended"); },
         [](CHVWndContainer& c) { c.ShowExtendedGroupMeetingWindow(2); },
         {"extended.new", Create("extended", nullptr, "", WS_POPUP, WS_EX_TOPMOST), "extended.SetMode(2)", "extended.shown"}},
        {"extended group meeting again: updated", [] {}, [](CHVWndContainer& c) { c.ShowExtendedGroupMeetingWindow(1); },
         {"extended.SetMode(1)"}},
        {"sms warning", [] { InstallDouble<CSmsWarningWnd, Sms>("sms"); },
         [](CHVWndContainer& c) { c.ShowSmsWarning(3, 4); },
         {"sms.new", Create("sms", Main(), S(8015), kCaptioned, WS_EX_TOPMOST | WS_EX_WINDOWEDGE), "sms.Fill(3,4)",
          "sms.shown"}},
        {"call sip", [] { InstallDouble<CCallSipWnd>("call"); }, [](CHVWndContainer& c) { c.ShowCallSipWindow(); },
         {"call.new", Create("call", nullptr, "", kCaptioned, WS_EX_TOPMOST | WS_EX_WINDOWEDGE), "call.shown"}},
        {"feedback", [] { InstallDouble<CFeedbackWnd>("feedback"); }, [](CHVWndContainer& c) { c.ShowFeedbackWindow(L"x"); },
         {"feedback.new", Create("feedback", nullptr, "", kBarePopup, WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE),
          "feedback.shown"}},
        {"bad experience", [] { InstallDouble<CBadExperienceWnd>("bad"); },
         [](CHVWndContainer& c) { c.ShowBadExperienceWindow(POINT{40, 50}, L"x", nullptr); },
         {"bad.new", Create("bad", nullptr, "", kBarePopup, WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE),
          "bad.shown"}},
    };
    RunRows(rows, container);
    EXPECT_TRUE(container.IsFeedbackOrBadExperienceVisible());
    EXPECT_TRUE(container.IsLeaveMessageWindowVisible());
    EXPECT_TRUE(env.Log().WasCalled("NotifyHostOfCallSipWindow"));
}

TEST_F(ContainerWindows, UpdateWindowsFollowThePolicyAndTheForcedUpdate) {
    InstallDouble<CUpdateWndEx, Update>("update");
    InstallDouble<CForceUpdateWnd, ForceUpdate>("force");
    Cmm::SetBooleanPolicyValueInMemory(PolicyId::NoUpdateReminder, true);
    container.ShowUpdateWindow(L"4.2", 0, 1, L"notes", 1, L"detail");
    EXPECT_TRUE(WindowLog().empty());
    container.ShowUpdateWindow(L"4.2", 1, 1, L"notes", 1, L"detail");
    Cmm::RemovePolicyValueFromMemory(PolicyId::NoUpdateReminder);
    EXPECT_EQ(WindowLog(), (Log{"update.new", Create("update", Main(), S(5009), kPopupDialog, WS_EX_TOPMOST | WS_EX_WINDOWEDGE),
                                "update.SetState(1,1,4.2)", "update.OnCheckResult", "update.SetNotice(notes,1)",
                                "update.shown"}));
    W notice, link;
    int html = 0;
    container.GetUpdateWindow()->GetNotice(notice, html, link);
    EXPECT_EQ(Narrow8(link.GetString()), "detail");
    EXPECT_TRUE(container.GetUpdateWindow()->GetExStyle() & WS_EX_TOPMOST);

    WindowLog().clear();
    container.ShowForceUpdateWindow(ForceUpdateInfo());
    EXPECT_EQ(WindowLog(), (Log{"force.new", Create("force", Main(), "", kPopupDialog, WS_EX_WINDOWEDGE), "update.hidden",
                                "force.SetUpdateInfo", "force.shown"}));
    EXPECT_TRUE(container.IsForceUpdateWindowVisible());
    WindowLog().clear();
    container.ShowUpdateWindow(L"4.2", 1, 1, L"", 0, nullptr);
    container.ShowUpdateResultMessage(1012, 0);
    EXPECT_TRUE(WindowLog().empty());
}

TEST_F(ContainerWindows, UpdateResultShowsTheMessageInTheUpdateWindow) {
    InstallDouble<CUpdateWndEx, Update>("update");
    container.ShowUpdateResultMessage(1006, 42);
    W message;
    message.Format(LoadResString(1006).GetString(), 42);
    EXPECT_EQ(WindowLog(), (Log{"update.new", Create("update", Main(), S(5009), kPopupDialog, WS_EX_TOPMOST | WS_EX_WINDOWEDGE),
                                "update.SetState(1,0,)", "update.OnCheckResult",
                                "update.SetNotice(" + Narrow8(message.GetString()) + ",0)", "update.shown"}));
    WindowLog().clear();
    container.ShowUpdateResultMessage(1006, 43);  // already visible
    EXPECT_TRUE(WindowLog().empty());

    // Like the host's own prompt, it stays away while the user asked not to
    // be reminded of updates.
    container.GetUpdateWindow()->DestroyWindow();
    WindowLog().clear();
    Cmm::SetBooleanPolicyValueInMemory(PolicyId::NoUpdateReminder, true);
    container.ShowUpdateResultMessage(1006, 44);
    Cmm::RemovePolicyValueFromMemory(PolicyId::NoUpdateReminder);
    EXPECT_TRUE(WindowLog().empty());
    EXPECT_FALSE(container.IsUpdateWindowVisible());
}

TEST_F(ContainerWindows, AWindowThatCannotBeCreatedIsNotShownAndTriedAgain) {
    class Failing : public Recorded<CAboutDlgEx> {
    public:
        Failing() { failCreate = true; }
    };
    InstallDouble<CAboutDlgEx, Failing>("about");
    container.ShowAboutDialog(nullptr);
    container.ShowAboutDialog(nullptr);
    EXPECT_EQ(WindowLog(), (Log{"about.new", Create("about", nullptr, S(6033), kPopupDialog, WS_EX_WINDOWEDGE),
                                Create("about", nullptr, S(6033), kPopupDialog, WS_EX_WINDOWEDGE)}));
}

TEST_F(ContainerWindows, AboutWithADeadParentDoesNothingWithoutADialog) {
    InstallDouble<CAboutDlgEx>("about");
    const HWND dead = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(dead);
    container.ShowAboutDialog(dead);
    EXPECT_TRUE(WindowLog().empty());
}

TEST_F(ContainerWindows, InviteDialogSelectsTabZeroOnlyForANewWindow) {
    InstallDouble<CInviteToJoinDlgExPso, Invite>("invite");
    container.CloseInviteDialog();
    // The hook made the dialog object at the first request.
    container.ShowInviteDialog(nullptr, L"join us", 3, 4, 100);
    EXPECT_EQ(WindowLog(), (Log{"invite.new", Create("invite", GetTrayOwnerHwnd(), S(5006), kPopupDialog, WS_EX_TOPMOST | WS_EX_WINDOWEDGE),
                                "invite.Prepare1", "invite.Prepare2", "invite.SelectTab(0)", "invite.Prepare3"}));
    CInviteToJoinDlgEx* dialog = container.GetInviteDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Narrow8(dialog->text.GetString()), "join us");
    EXPECT_EQ(dialog->meetingA, 3);
    EXPECT_EQ(dialog->sessions, GetChatSubManager2());  // the host's messenger is on
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_TRUE(dialog->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_EQ(container.GetInviteDialogHwnd(), dialog->GetHWND());
    WindowLog().clear();
    container.ShowInviteDialog(nullptr, L"again", 3, 4, 100);
    EXPECT_EQ(WindowLog(), (Log{"invite.Prepare1", "invite.Prepare2", "invite.Prepare3"}));
    WindowLog().clear();
    container.ShowInviteDialog(nullptr, L"again", 3, 4, 2);
    EXPECT_EQ(WindowLog(), (Log{"invite.Prepare1", "invite.Prepare2", "invite.SelectTab(2)", "invite.Prepare3"}));
    WindowLog().clear();
    container.CloseInviteDialog();
    EXPECT_EQ(WindowLog(), Log{"invite.destroyed"});
    EXPECT_EQ(container.GetInviteDialogHwnd(), nullptr);
}

TEST_F(ContainerWindows, SchedulerAndPersonalMeetingIdWindowsAreDrivenForReal) {
    container.ShowScheduler(nullptr);
    CSchedulerWndEx* scheduler = container.GetScheduler();
    ASSERT_NE(scheduler, nullptr);
    ASSERT_TRUE(scheduler->IsWindow());
    wchar_t caption[128] = {};
    GetWindowTextW(scheduler->GetHWND(), caption, 128);
    EXPECT_EQ(std::wstring(caption), std::wstring(LoadResString(2498).c_str()));
    EXPECT_TRUE(scheduler->IsWindowVisible());
    container.ShowSchedulerForEdit(nullptr, 5, 6);
    GetWindowTextW(scheduler->GetHWND(), caption, 128);
    EXPECT_EQ(std::wstring(caption), std::wstring(LoadResString(2499).c_str()));

    container.ShowEditPMIWindow(Main(), 7, 8);
    CEditPMIWndEx* pmi = container.GetEditPMIWindow();
    ASSERT_NE(pmi, nullptr);
    EXPECT_TRUE(pmi->IsWindowVisible());
    EXPECT_EQ(pmi->GetMeetingNumber(), 7);
    EXPECT_EQ(pmi->GetParent(), Main());
}

TEST_F(ContainerWindows, ContactWindowsNeedTheMainFrame) {
    InstallDouble<CAddContactByEmailWnd, AddByEmail, ISessionService*>("add");
    InstallDouble<CAddContactByJidConfirmWnd, AddConfirm>("confirm");
    container.ShowAddContactByEmail();
    container.ShowAddContactConfirm(L"ben");
    EXPECT_EQ(WindowLog(), (Log{"add.new", Create("add", Main(), "add", kPopupDialog, 0), "add.shown",
                                "confirm.new", Create("confirm", Main(), "confirm", kPopupDialog, 0), "confirm.shown"}));
    container.CloseSessionWindows();
    GetMainFrameController()->SetMainFrameWindow(nullptr);
    WindowLog().clear();
    container.ShowAddContactByEmail();
    EXPECT_TRUE(WindowLog().empty());
}

TEST_F(ContainerWindows, GroupMeetingConfirmationHidesForItsOwnSink) {
    struct Sink : IGroupMeetingConfirmSink {
        void OnAcceptGroupMeeting(int) override {}
        void OnDeclineGroupMeeting() override {}
    };
    InstallDouble<CGroupMeetingConfirmWnd, Recorded<CGroupMeetingConfirmWnd>, IGroupMeetingConfirmSink*, int, int>(
        "group");
    Sink sink, other;
    container.ShowGroupMeetingConfirm(nullptr, &sink, 1, 2);
    EXPECT_EQ(WindowLog(), (Log{"group.new", Create("group", Main(), "", kPopupDialog, WS_EX_WINDOWEDGE), "group.shown"}));
    WindowLog().clear();
    container.HideGroupMeetingConfirm(&other);
    EXPECT_TRUE(WindowLog().empty());
    container.HideGroupMeetingConfirm(nullptr);
    EXPECT_EQ(WindowLog(), Log{"group.hidden"});
    GetMainFrameController()->SetMainFrameWindow(nullptr);
    WindowLog().clear();
    container.ShowGroupMeetingConfirm(nullptr, &sink, 1, 2);
    EXPECT_TRUE(WindowLog().empty());
}

TEST_F(ContainerWindows, ConnectingAndWaitingWindowsKeepTheirObjects) {
    InstallDouble<CConnectingWnd>("connecting");
    InstallDouble<CCommonConnectingWnd>("common");
    InstallDouble<CSchedulerWaitingWndEx, SchedulerWaiting, ISchdeuleWaitingSink*>("waiting");
    InstallDouble<CDirectShareWnd>("share");
    container.HideBOAnimationWindow();
    container.ShowConnectingWindow();
    container.CloseConnectingWindow();
    container.ShowConnectingWindow();
    const std::string connecting = Create("connecting", nullptr, "", kCaptioned, WS_EX_TOPMOST | WS_EX_WINDOWEDGE);
    EXPECT_EQ(WindowLog(), (Log{"connecting.new", connecting, "connecting.shown", "connecting.destroyed", connecting,
                                "connecting.shown"}));

    WindowLog().clear();
    container.ShowCommonConnectingWindow(W());
    EXPECT_EQ(WindowLog(), (Log{"common.new", Create("common", nullptr, S(8015), kPopupDialog, WS_EX_TOPMOST | WS_EX_WINDOWEDGE),
                                "common.shown"}));
    container.CloseCommonConnectingWindow();

    WindowLog().clear();
    container.ShowSchedulerWaiting(L"Scheduling", L"Saving", 0);
    container.ShowSchedulerWaiting(L"Scheduling", L"Failed", -1);
    container.ShowSchedulerWaiting(L"Scheduling", L"Other", 3);
    container.CloseSchedulerWaiting();
    EXPECT_EQ(WindowLog(), (Log{"waiting.new", Create("waiting", Main(), "Scheduling", kPopupDialog, WS_EX_WINDOWEDGE),
                                "waiting.Info(Saving)", "waiting.shown", "waiting.Error(Failed)", "waiting.destroyed",
                                "waiting.delete"}));

    WindowLog().clear();
    container.ShowDirectShareWindow();
    EXPECT_TRUE(container.IsDirectShareWindowVisible());
    container.CloseDirectShareWindow();
    EXPECT_FALSE(container.IsDirectShareWindowVisible());
    EXPECT_EQ(WindowLog(), (Log{"share.new", Create("share", nullptr, "", kCaptioned, WS_EX_TOPMOST | WS_EX_WINDOWEDGE),
                                "share.shown", "share.destroyed"}));
}

TEST_F(ContainerWindows, CommonConnectingWindowCannotBeClosedFromItsMenu) {
    InstallDouble<CCommonConnectingWnd>("common");
    container.ShowCommonConnectingWindow(L"Joining");
    const HWND window = FindWindowW(nullptr, L"Joining");
    ASSERT_NE(window, nullptr);
    const UINT state = GetMenuState(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND);
    EXPECT_TRUE(state & MF_GRAYED);
}

TEST_F(ContainerWindows, DirectShareToolbarHidesItselfUnlessAlwaysShown) {
    InstallDouble<CDirectShareToolbar, Toolbar>("toolbar");
    Share share;
    StubMeetingManager meetings;
    meetings.directShare = &share;
    IPTUIMeetingManager* old = g_ptuiManager->ReplaceMeetingUIManager(&meetings);
    container.ShowDirectShareToolbar();
    container.CloseDirectShareToolbar();
    share.alwaysShow = 1;
    container.ShowDirectShareToolbar();
    g_ptuiManager->ReplaceMeetingUIManager(old);
    const std::string create = Create("toolbar", nullptr, "", WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    EXPECT_EQ(WindowLog(), (Log{"toolbar.new", create, "toolbar.shown", "toolbar.StartAutoHide(1)", "toolbar.destroyed",
                                create, "toolbar.shown", "toolbar.StartAutoHide(0)"}));
    EXPECT_TRUE(container.IsDirectShareToolbarVisible());
}

TEST_F(ContainerWindows, TheSessionsWindowsCloseAtSignOutAndTheWaitingOnesStay) {
    InstallDouble<CErrorMessageWnd>("error");
    InstallDouble<CConnectingWnd>("connecting");
    InstallDouble<CUpdateWndEx>("update");
    container.ShowErrorMessageWindow(L"a", L"b");
    container.ShowConnectingWindow();
    container.ShowUpdateWindow(L"", 0, 0, L"", 0, nullptr);
    WindowLog().clear();
    container.CloseSessionWindows();
    EXPECT_EQ(WindowLog(), (Log{"error.destroyed", "error.delete"}));
    WindowLog().clear();
    container.Uninit();
    EXPECT_EQ(WindowLog(), (Log{"update.destroyed", "update.delete", "connecting.destroyed", "connecting.delete"}));
    WindowLog().clear();
    // Closed: late requests (the direct-share status after Uninit among
    // them) open nothing.
    container.ShowConnectingWindow();
    container.ShowDirectShareWindow();
    container.ShowDirectShareToolbar();
    container.ShowUpdateWindow(L"", 0, 0, L"", 0, nullptr);
    EXPECT_TRUE(WindowLog().empty());
    container.Init();
}

}  // namespace
