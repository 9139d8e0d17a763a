#include <gtest/gtest.h>
#include <windows.h>

#include <ctime>
#include <string>
#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "chat/services/ChatPayloads.h"
#include "RecordingShell.h"
#include "DrivenWindows.h"
#include "StartedModule.h"
#include "UIlib.h"
#include "container/CHVWndContainer.h"
#include "container/MessageBoxParams.h"
#include "controls/CCircleProgressUI.h"
#include "mainframe/firstrun/CGDPRWnd.h"
#include "chat/messages/items/COutdatedMessagesTipsWnd.h"
#include "richedit/CHtmlRichEditUI.h"
#include "toolkit/dialogs/CAddContactByJidConfirmWnd.h"
#include "toolkit/dialogs/CJoinOptionWindow.h"
#include "toolkit/dialogs/CLoginDisclaimerWnd.h"
#include "toolkit/dialogs/CleaveMsgWnd.h"
#include "toolkit/windows/CAutoCloseTooltipWithXWnd.h"
#include "toolkit/windows/CCommonConnectingWnd.h"
#include "toolkit/windows/CNewTipXWndMgr.h"
#include "toolkit/windows/CPTMsgPopupWndTransfer.h"
#include "notification/CNotificationCenter.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

// The sign-in prompts and small windows the container opens, as real
// windows: opened through the container, laid out at 100 % and 150 %,
// driven with mouse and key messages; the host's call log shows the answers.

namespace {

using W = Cmm::CStringT<wchar_t>;
using namespace drivenwnd;

class SignInWindows : public ModuleWindows {};

// ---- Consent -------------------------------------------------------------

HWND ConsentWindow() {
    return ::FindWindowW(kConsentWindowClass, nullptr);
}

CGDPRWnd* ConsentObject() {
    return WindowObject<CGDPRWnd>(kConsentWindowClass);
}

TEST_F(SignInWindows, PopupsFollowTheMainWindowsScaleAndHaveNoneWithoutIt) {
    EXPECT_EQ(GetMainFrameScaleFactor(), static_cast<int>(frame.GetScaleFactor()));
    frame.SetScaleFactor(150);
    EXPECT_EQ(GetMainFrameScaleFactor(), 150);
    GetMainFrameController()->SetMainFrameWindow(nullptr);
    EXPECT_EQ(GetMainFrameScaleFactor(), -1);
}

TEST_F(SignInWindows, ConsentAnswersOnceWhicheverWayItCloses) {
    env.App().Script().consentKind = 2;
    struct Case {
        const char* what;
        std::vector<const wchar_t*> clicks;  // buttons, in order; "esc", "close", "alt-f4" for keys and commands
        const char* answer;  // the one answer expected, or null
        int modeAfter;       // the mode shown after the clicks, 0 when closed
    } cases[] = {
        {"continue", {L"btn_continue"}, "OnConsentAgreed", 0},
        {"escape", {L"esc"}, "OnConsentDeclined", 0},
        {"close box", {L"close"}, "OnConsentDeclined", 0},
        {"system close", {L"syscommand"}, "OnConsentDeclined", 0},
    };
    for (UINT scale : {100u, 150u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(scale));
            Scale(scale);
            env.Log().Clear();
            container.ShowConsentWindow(L"https://terms.test/", L"https://privacy.test/");
            HWND window = ConsentWindow();
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(::IsWindowVisible(window));
            RECT r = {};
            ::GetWindowRect(window, &r);
            EXPECT_EQ(r.right - r.left, MulDiv(592, static_cast<int>(scale), 100));
            EXPECT_EQ(r.bottom - r.top, MulDiv(320, static_cast<int>(scale), 100));
            // A second request opens nothing more.
            container.ShowConsentWindow(L"x", L"y");
            EXPECT_EQ(Calls("GetConsentHandler"), 1);
            DuiLib::CPaintManagerUI* pm = ConsentObject()->GetPaintManager();
            LayOut(window, pm);
            for (const wchar_t* step : c.clicks) {
                if (std::wstring(step) == L"esc") Key(window, VK_ESCAPE);
                else if (std::wstring(step) == L"close") ::SendMessageW(window, WM_CLOSE, 0, 0);
                else if (std::wstring(step) == L"syscommand") ::SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
                else Click(window, pm->FindControl(step));
                Pump();
            }
            EXPECT_FALSE(::IsWindow(window));
            EXPECT_EQ(Calls("OnConsentAgreed") + Calls("OnConsentDeclined"), 1);
            EXPECT_EQ(Calls(c.answer), 1);
        }
    }
}

TEST_F(SignInWindows, ConsentBeforeAMeetingDisagreeThenAgreeOrLeave) {
    env.App().Script().consentKind = 1;
    for (const wchar_t* last : {L"btn_agree", L"btn_leave_meeting", L"close"}) {
        env.Log().Clear();
        container.ShowConsentWindow(L"https://terms.test/", L"https://privacy.test/");
        CGDPRWnd* consent = ConsentObject();
        ASSERT_NE(consent, nullptr);
        HWND window = consent->GetHWND();
        consent->SetConsentMode(2);
        DuiLib::CPaintManagerUI* pm = consent->GetPaintManager();
        LayOut(window, pm);
        EXPECT_FALSE(pm->FindControl(L"btn_continue")->IsVisible());
        EXPECT_TRUE(pm->FindControl(L"btn_disagree")->IsVisible());
        EXPECT_EQ(pm->GetFocus(), pm->FindControl(L"btn_agree"));
        Click(window, pm->FindControl(L"btn_disagree"));
        Pump();
        ASSERT_TRUE(::IsWindow(window));  // the window stays, now asking again
        EXPECT_EQ(consent->GetMode(), 3);
        EXPECT_TRUE(pm->FindControl(L"btn_leave_meeting")->IsVisible());
        EXPECT_FALSE(pm->FindControl(L"btn_disagree")->IsVisible());
        EXPECT_FALSE(env.Log().WasCalled("OnConsentDeclined"));
        LayOut(window, pm);
        if (std::wstring(last) == L"close") ::SendMessageW(window, WM_CLOSE, 0, 0);
        else Click(window, pm->FindControl(last));
        Pump();
        EXPECT_FALSE(::IsWindow(window));
        const bool agreed = std::wstring(last) == L"btn_agree";
        EXPECT_EQ(Calls("OnConsentAgreed"), agreed ? 1 : 0);
        EXPECT_EQ(Calls("OnConsentDeclined"), agreed ? 0 : 1);
    }
}

TEST_F(SignInWindows, ConsentWithoutHandlerStillClosesAndOpensOnlyWebLinks) {
    env.App().Script().consentKind = 2;
    env.App().SetConsentHandlerAvailable(false);
    container.ShowConsentWindow(L"https://terms.test/", L"file:///C:/Windows/notepad.exe");
    CGDPRWnd* consent = ConsentObject();
    ASSERT_NE(consent, nullptr);
    HWND window = consent->GetHWND();
    DuiLib::CPaintManagerUI* pm = consent->GetPaintManager();
    LayOut(window, pm);
    auto* detail = Named<DuiLib::CLabelUI>(pm, L"text_signin_detail");
    ASSERT_NE(detail, nullptr);
    RecordingShell shell;
    // Both links of the terms, by their places in the painted text.
    for (int link = 0; link < 2; ++link) {
        ::SendMessageW(window, WM_PTUI_CONTROL_LINK, reinterpret_cast<WPARAM>(detail), link);
    }
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0], L"open|https://terms.test/|");
    Click(window, pm->FindControl(L"btn_continue"));
    Pump();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(env.Log().WasCalled("OnConsentAgreed"));
    EXPECT_FALSE(env.Log().WasCalled("OnConsentDeclined"));
}

// ---- Login disclaimer ------------------------------------------------------

TEST_F(SignInWindows, DisclaimerAnswersTheHostOnceWhicheverWayItCloses) {
    const W texts[3] = {L"", L"<p>Read the <a href=\"https://terms.test/\">terms</a> &amp; the "
                             L"<a href=\"file:///C:/Windows/notepad.exe\">local file</a>.</p>",
                        L"Before you sign in"};
    struct Case {
        const char* what;
        const char* how;
        const char* answer;
    } cases[] = {
        {"OK", "btn_ok", "AcceptLoginDisclaimer"},         {"Enter", "enter", "AcceptLoginDisclaimer"},
        {"Cancel", "btn_cancel", "DeclineLoginDisclaimer"}, {"Escape", "esc", "DeclineLoginDisclaimer"},
        {"Alt+F4", "close", "DeclineLoginDisclaimer"},     {"system close", "syscommand", "DeclineLoginDisclaimer"},
    };
    for (UINT scale : {100u, 150u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(scale));
            container.Uninit();
            container.Init();
            Scale(scale);
            env.Log().Clear();
            container.ShowLoginDisclaimer(texts);
            auto* box = WindowObject<CLoginDisclaimerWnd>(L"qRichMsgBoxClass");
            ASSERT_NE(box, nullptr);
            HWND window = box->GetHWND();
            EXPECT_TRUE(::IsWindowVisible(window));
            RECT r = {};
            ::GetWindowRect(window, &r);
            EXPECT_EQ(r.right - r.left, MulDiv(560, static_cast<int>(scale), 100));
            // The shadow comes after the first paint.
            ::UpdateWindow(window);
            Pump();
            EXPECT_TRUE(box->HasShadowWindow());
            DuiLib::CPaintManagerUI* pm = box->GetPaintManager();
            EXPECT_EQ(Named<DuiLib::CLabelUI>(pm, L"lb_title")->GetText(), L"Before you sign in");
            ASSERT_EQ(box->GetBody()->GetLinkCount(), 2u);
            EXPECT_EQ(std::wstring(box->GetBody()->GetText().GetData()), L"Read the terms & the local file.");
            LayOut(window, pm);
            const std::string how = c.how;
            if (how == "enter") Key(window, VK_RETURN);
            else if (how == "esc") Key(window, VK_ESCAPE);
            else if (how == "close") ::SendMessageW(window, WM_CLOSE, 0, 0);
            else if (how == "syscommand") ::SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            else Click(window, pm->FindControl(std::wstring(how.begin(), how.end()).c_str()));
            Pump();
            EXPECT_FALSE(::IsWindow(window));
            EXPECT_EQ(Calls("AcceptLoginDisclaimer") + Calls("DeclineLoginDisclaimer"), 1);
            EXPECT_EQ(Calls(c.answer), 1);
        }
    }
}

TEST_F(SignInWindows, DisclaimerOpensOnlyWebAnchorsAndGrowsWithItsBody) {
    std::wstring longBody;
    for (int i = 0; i < 60; ++i) longBody += L"<p>Paragraph of the terms that the host sends.</p>";
    struct Case {
        const wchar_t* body;
        bool border;
    } cases[] = {{L"Short terms.", false}, {longBody.c_str(), true}, {L"", false}};
    for (const Case& c : cases) {
        const W texts[3] = {L"", c.body, L"Terms"};
        container.ShowLoginDisclaimer(texts);
        auto* box = WindowObject<CLoginDisclaimerWnd>(L"qRichMsgBoxClass");
        ASSERT_NE(box, nullptr);
        CHtmlRichEditUI* body = box->GetBody();
        EXPECT_EQ(body->IsVisible(), c.body[0] != 0);
        RECT client = {};
        box->GetClientRectHdpi(&client);
        if (c.border) {
            EXPECT_EQ(body->GetFixedHeight(), RichMsgBox::kScrollingBody);
            EXPECT_EQ(body->GetBorderSize(), 1);
        } else if (body->IsVisible()) {
            EXPECT_LE(body->GetFixedHeight(), RichMsgBox::kMaxPlainBody + 20);
            EXPECT_EQ(body->GetBorderSize(), 0);
        }
        auto* title = Named<DuiLib::CLabelUI>(box->GetPaintManager(), L"lb_title");
        const RECT tp = title->GetPadding();
        const int titleRow = title->GetFixedHeight() + tp.top + tp.bottom;
        if (!body->IsVisible()) EXPECT_EQ(client.bottom - client.top, titleRow + 56);
    }
    const W texts[3] = {L"", L"See <a href=\"https://terms.test/\">terms</a> or <a href=\"file:///C:/x.exe\">this</a> "
                             L"or <a>nothing</a>.", L"Terms"};
    container.ShowLoginDisclaimer(texts);
    auto* box = WindowObject<CLoginDisclaimerWnd>(L"qRichMsgBoxClass");
    ASSERT_NE(box, nullptr);
    CHtmlRichEditUI* body = box->GetBody();
    ASSERT_EQ(body->GetLinkCount(), 3u);
    RecordingShell shell;
    for (int i = 0; i < 3; ++i) {
        DuiLib::TNotifyUI link;
        link.sType = L"link";
        link.pSender = body;
        link.wParam = static_cast<WPARAM>(body->GetLink(i)->start);
        link.lParam = static_cast<LPARAM>(body->GetLink(i)->end);
        box->Notify(link);
        Pump();
    }
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0], L"open|https://terms.test/|");
}

// ---- Join option, connecting, leave message ------------------------------

JoinOptionParams JoinPrompt() {
    JoinOptionParams params;
    params.caption = L"Kovrano";
    params.title = L"Your account moved";
    params.description = L"Sign in with the new account to join.";
    params.firstButton = L"Not now";
    params.secondButton = L"Open";
    params.commandText = L"https://accounts.test/move";
    return params;
}

TEST_F(SignInWindows, JoinOptionOpensThePageCancelsOrTakesTheUserBackToSignIn) {
    for (UINT scale : {100u, 150u}) {
        SCOPED_TRACE(scale);
        Scale(scale);
        frame.ShowWindowCmd(SW_SHOWNOACTIVATE);
        env.Log().Clear();
        container.ShowJoinOptionWindow(JoinPrompt());
        auto* prompt = WindowObject<CJoinOptionWindow>(L"qJoinOptionWindowClass");
        ASSERT_NE(prompt, nullptr);
        HWND window = prompt->GetHWND();
        DuiLib::CPaintManagerUI* pm = prompt->GetPaintManager();
        LayOut(window, pm);
        EXPECT_EQ(Named<DuiLib::CLabelUI>(pm, L"lb_msg_title")->GetText(), L"Your account moved");
        Click(window, pm->FindControl(L"btn_ok"));
        Pump();
        EXPECT_TRUE(::IsWindow(window));  // OK leaves the prompt open
        EXPECT_EQ(env.Log().ArgsOf("OpenWebPage"), L"5,https://accounts.test/move");
        Click(window, pm->FindControl(L"btn_cancel"));
        Pump();
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_EQ(Calls("CancelJoinOption"), 1);
        EXPECT_TRUE(::IsWindowVisible(frame.GetHWND()));  // no way back to sign-in
        // Closed by its close box: back to sign-in, the main frame hidden.
        container.ShowJoinOptionWindow(JoinPrompt());
        window = ::FindWindowW(L"qJoinOptionWindowClass", nullptr);
        ::SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump();
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_FALSE(::IsWindowVisible(frame.GetHWND()));
        EXPECT_EQ(Calls("CancelJoinOption"), 1);
    }
}

TEST_F(SignInWindows, AJoinOptionAnswerReachesTheHostOnceWhenANewPromptReplacesTheWindowAtOnce) {
    struct Case {
        const wchar_t* button;
        const char* answer;
        const char* other;
    } cases[] = {{L"btn_ok", "OpenWebPage", "CancelJoinOption"}, {L"btn_cancel", "CancelJoinOption", "OpenWebPage"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer);
        env.Log().Clear();
        container.ShowJoinOptionWindow(JoinPrompt());
        auto* prompt = WindowObject<CJoinOptionWindow>(L"qJoinOptionWindowClass");
        ASSERT_NE(prompt, nullptr);
        LayOut(prompt->GetHWND(), prompt->GetPaintManager());
        Click(prompt->GetHWND(), prompt->GetPaintManager()->FindControl(c.button));
        // The next prompt deletes this window before the deferred answer runs.
        container.ShowJoinOptionWindow(JoinPrompt());
        Pump();
        EXPECT_EQ(Calls(c.answer), 1);
        EXPECT_EQ(Calls(c.other), 0);
        EXPECT_NE(::FindWindowW(L"qJoinOptionWindowClass", nullptr), nullptr);
        container.DestroyJoinOptionWindow();
    }
}

TEST_F(SignInWindows, QuittingOrSigningInWithTheJoinOptionOpenNeverReturnsToSignIn) {
    for (bool quit : {true, false}) {
        frame.ShowWindowCmd(SW_SHOWNOACTIVATE);
        container.Init();
        container.ShowJoinOptionWindow(JoinPrompt());
        HWND window = ::FindWindowW(L"qJoinOptionWindowClass", nullptr);
        ASSERT_NE(window, nullptr);
        if (quit) container.Uninit();
        else container.DestroyJoinOptionWindow();
        Pump();
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_TRUE(::IsWindowVisible(frame.GetHWND()));
        EXPECT_FALSE(env.Log().WasCalled("CancelJoinOption"));
    }
}

TEST_F(SignInWindows, ConnectingWindowStaysThroughCloseEscapeAndAltF4) {
    for (UINT scale : {100u, 150u}) {
        Scale(scale);
        container.ShowCommonConnectingWindow(W());
        auto* connecting = WindowObject<CCommonConnectingWnd>(L"qCommonConnectingWndClass");
        ASSERT_NE(connecting, nullptr);
        HWND window = connecting->GetHWND();
        EXPECT_TRUE(::IsWindowVisible(window));
        EXPECT_NE(connecting->GetWaitingImage(), nullptr);
        EXPECT_NE(connecting->GetWaitingImage()->timerId, 0u);
        EXPECT_EQ(Named<DuiLib::CLabelUI>(connecting->GetPaintManager(), L"lb_connecting")->GetText(),
                  LoadResString(5002).GetString());
        ::SendMessageW(window, WM_CLOSE, 0, 0);
        ::SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        Key(window, VK_ESCAPE);
        ::SendMessageW(window, WM_SYSKEYDOWN, VK_F4, 1 << 29);
        Pump();
        EXPECT_TRUE(::IsWindowVisible(window));
        container.CloseCommonConnectingWindow();
        EXPECT_FALSE(::IsWindow(window));
    }
}

TEST_F(SignInWindows, LeaveMessageNeedsACommentAndAValidAddressThenThanksAndCloses) {
    container.ShowLeaveMessageWindow(L"client 1.0");
    auto* form = WindowObject<CleaveMsgWnd>(L"QPLeaveMsgWndClass");
    ASSERT_NE(form, nullptr);
    HWND window = form->GetHWND();
    DuiLib::CPaintManagerUI* pm = form->GetPaintManager();
    LayOut(window, pm);
    EXPECT_FALSE(form->IsSubmitEnabled());
    Type(window, L"   ");
    EXPECT_FALSE(form->IsSubmitEnabled());  // spaces are no comment
    Type(window, L"Great");
    EXPECT_TRUE(form->IsSubmitEnabled());
    Click(window, pm->FindControl(L"chk_contact_me"));
    auto* email = Named<DuiLib::CRichEditUI>(pm, L"rich_email");
    ASSERT_NE(email, nullptr);
    EXPECT_TRUE(email->IsVisible());
    email->SetText(L"not an address");
    pm->SetFocus(email);
    pm->SetFocus(pm->FindControl(L"rich_comment"));  // leaving the address checks it
    EXPECT_FALSE(form->IsEmailValid());
    EXPECT_FALSE(form->IsSubmitEnabled());
    EXPECT_TRUE(pm->FindControl(L"lb_verify_email")->IsVisible());
    email->SetText(L"ada@kovrano.test");
    pm->SetFocus(email);
    pm->SetFocus(pm->FindControl(L"rich_comment"));
    EXPECT_TRUE(form->IsSubmitEnabled());
    LayOut(window, pm);
    Click(window, pm->FindControl(L"btn_submit"));
    EXPECT_EQ(env.Log().ArgsOf("SubmitFeedback"), L"Great  \r\nclient 1.0,1,email=ada@kovrano.test,quality=Great");
    EXPECT_EQ(Named<DuiLib::CLabelUI>(pm, L"lb_title")->GetText(), LoadResString(61173).GetString());
    EXPECT_TRUE(::IsWindow(window));
    PumpFor(2300);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(Calls("SubmitFeedback"), 1);
}

// ---- Add-contact confirmation, outdated-messages tip --------------------

TEST_F(SignInWindows, AddContactConfirmationNamesTheContactAndClosesOnOk) {
    ns_qumo_messager::qBuddyInfo longName;
    longName.jid = L"cleo@chat.kovrano.test";
    longName.name = L"Cleopatra Maximiliana van der Berg Santo";  // 40 characters
    env.App().MutableData().contacts.push_back(longName);
    MainUI()->OnSignStateChanged(0);
    struct Case {
        const wchar_t* jid;
        const wchar_t* name;  // an unknown JID leaves the layout's (empty) name
    } cases[] = {{L"ben@chat.kovrano.test", L"Ben Ortiz"}, {L"nobody@chat.kovrano.test", L""}};
    for (const Case& c : cases) {
        container.ShowAddContactConfirm(c.jid);
        auto* confirm = WindowObject<CAddContactByJidConfirmWnd>(L"QPPTAddContactByJidConfirmWndCls");
        ASSERT_NE(confirm, nullptr);
        HWND window = confirm->GetHWND();
        EXPECT_TRUE(confirm->GetExStyle() & WS_EX_TOPMOST);
        auto* name = Named<DuiLib::CLabelUI>(confirm->GetPaintManager(), L"lb_user_name");
        EXPECT_EQ(name->GetText(), c.name);
        // Asked again while shown: the same window names the other contact.
        container.ShowAddContactConfirm(L"cleo@chat.kovrano.test");
        EXPECT_EQ(::FindWindowW(L"QPPTAddContactByJidConfirmWndCls", nullptr), window);
        EXPECT_EQ(name->GetText(), L"Cleopatra Maximiliana van der Be...");
        Key(window, VK_RETURN);
        Pump();
        EXPECT_FALSE(::IsWindow(window));
    }
}

TEST_F(SignInWindows, OutdatedMessagesTipShowsAfterItsTimerStaysUnderThePointerAndLeavesWithIt) {
    container.ShowOutdatedMessagesTip(POINT{300, 400}, frame.GetHWND(), 0, nullptr);
    auto* tip = WindowObject<COutdatedMessagesTipsWnd>(L"QPCOutdatedMessagesTipsWndClass");
    ASSERT_NE(tip, nullptr);
    HWND window = tip->GetHWND();
    EXPECT_FALSE(::IsWindowVisible(window));
    EXPECT_TRUE(tip->IsTimerRunning(COutdatedMessagesTipsWnd::kShowTimer));
    PumpFor(650);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_NE(::GetForegroundWindow(), window);
    RECT r = {};
    ::GetWindowRect(window, &r);
    EXPECT_EQ(r.bottom, 400 - 20);
    EXPECT_NEAR((r.left + r.right) / 2, 305, 1);
    EXPECT_TRUE(tip->HasShadowWindow());
    // The pointer leaves the element, then rests on the tip: it stays.
    container.RestartOutdatedMessagesTipTimer();
    ::SendMessageW(window, WM_MOUSEHOVER, 0, 0);
    EXPECT_FALSE(tip->IsTimerRunning(COutdatedMessagesTipsWnd::kCloseTimer));
    PumpFor(650);
    EXPECT_TRUE(::IsWindow(window));
    // Its link has no target: clicking it opens nothing.
    RecordingShell shell;
    DuiLib::TNotifyUI link;
    link.sType = L"link";
    link.pSender = tip->GetPaintManager()->FindControl(L"text_outdated_tips_info");
    tip->Notify(link);
    Pump();
    EXPECT_TRUE(shell.calls.empty());
    // With a web target it opens once the click is over.
    tip->linkTarget = L"https://help.test/outdated";
    tip->Notify(link);
    EXPECT_TRUE(shell.calls.empty());
    Pump();
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0], L"open|https://help.test/outdated|");
    ::SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    Pump();
    EXPECT_FALSE(::IsWindow(window));
}

// ---- Message pop-up transfer ---------------------------------------------

TEST_F(SignInWindows, MessageNoticesCountMinutesFromTheirMessageAndKeepOnePerSender) {
    MainUI()->OnSignStateChanged(0);
    frame.ShowWindowCmd(SW_SHOW);
    ::SetActiveWindow(frame.GetHWND());
    CNewTipXWndMgr& tips = CNewTipXWndMgr::GetInstance();
    CPTMsgPopupWndTransfer& transfer = CPTMsgPopupWndTransfer::GetInstance();
    ASSERT_EQ(tips.GetActionSink(), transfer.GetSink());
    // A queued notice shown 5 minutes after its message starts at 5 minutes.
    TipRequest request;
    request.kind = 1;
    request.text = L"New message";
    request.tipId = L"ben@chat.kovrano.test";
    request.parent = frame.GetHWND();
    request.timeStamp = static_cast<int64_t>(::time(nullptr)) - 5 * 60;
    ASSERT_EQ(transfer.ShowQueuedTip(&tips, &request), 1);
    ASSERT_EQ(tips.GetShownTips().size(), 1u);
    CAutoCloseTooltipWithXWnd* notice = tips.GetShownTips()[0];
    EXPECT_EQ(transfer.MinutesOf(notice), 5u);
    EXPECT_NE(std::wstring(notice->GetTipText().GetString()).find(L"Ben Ortiz "), std::wstring::npos);
    EXPECT_EQ(notice->m_nUserData, 2);
    EXPECT_TRUE(::IsWindowVisible(notice->GetHWND()));
    // Each minute counts, up to a day.
    transfer.OnMinuteTick(notice->GetHWND());
    EXPECT_EQ(transfer.MinutesOf(notice), 6u);
    // 81 hides every notice, 82 shows them again.
    CNotificationCenter::GetInstance().Send(NotifyCode::MainWindowHidden, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(notice->GetHWND()));
    CNotificationCenter::GetInstance().Send(NotifyCode::MainWindowShown, 0, 0);
    EXPECT_TRUE(::IsWindowVisible(notice->GetHWND()));
    // Over a minimized main window kind-1 notices are placed hidden.
    HWND after = nullptr;
    UINT flags = 0;
    frame.ShowWindowCmd(SW_MINIMIZE);
    transfer.GetTipZOrder(notice, after, flags);
    EXPECT_EQ(flags, static_cast<UINT>(SWP_HIDEWINDOW));
    frame.ShowWindowCmd(SW_RESTORE);
    // Another notice of the same sender closing closes this one.
    const W id = L"BEN@chat.kovrano.test";
    SendRecordsAt<NotifyCode::SenderNoticeClosed>(&id, nullptr);
    Pump();
    EXPECT_TRUE(tips.GetShownTips().empty());
    EXPECT_EQ(transfer.ListedPopups(), 0u);  // forgotten with its window
    MainUI()->OnSignedOut(0);
}

TEST_F(SignInWindows, AQueuedMessageNoticeOfNoKnownSenderShowsItsOwnTextAndLink) {
    Cmm::ManualTimerService timers;
    Cmm::ScopedTimerService useTimers{&timers};
    MainUI()->OnSignStateChanged(0);
    frame.ShowWindowCmd(SW_SHOW);
    CNewTipXWndMgr& tips = CNewTipXWndMgr::GetInstance();
    ASSERT_EQ(tips.GetActionSink(), CPTMsgPopupWndTransfer::GetInstance().GetSink());
    for (int i = 0; i < 6; ++i)
        container.ShowMainFrameTipX(L"Copied", 0, 0, W(), 0, nullptr, W(std::to_wstring(i).c_str()), 0, 0);
    // The contacts tip's shape: a chat-message kind whose id is no sender.
    const W text = LoadResString(70363);
    const W link = L"{f 2}{a}" + LoadResString(70351) + L"{/a}{/f}";
    container.ShowMainFrameTipX(text, 0, 0, link, 0, nullptr, W(L"{5C0F-tip}"), 1, 0);
    ASSERT_EQ(tips.GetPendingTips().size(), 1u);
    container.CloseMainFrameTipX(W(L"2"));
    Pump();
    timers.Advance(100);
    ASSERT_TRUE(tips.GetPendingTips().empty());
    ASSERT_EQ(tips.GetShownTips().size(), 6u);
    CAutoCloseTooltipWithXWnd* notice = tips.GetShownTips().back();
    EXPECT_EQ(notice->GetTipId(), L"{5C0F-tip}");
    EXPECT_EQ(notice->GetTipText(), text);
    EXPECT_EQ(notice->GetLinkText(), link);
    // At the main frame's scale (none yet here), sized for its text and link.
    for (CAutoCloseTooltipWithXWnd* tip : tips.GetShownTips()) {
        RECT r = {};
        ::GetWindowRect(tip->GetHWND(), &r);
        EXPECT_GT(r.right - r.left, 100) << tip->GetTipId().c_str();
        EXPECT_GT(r.bottom - r.top, 20) << tip->GetTipId().c_str();
    }
    EXPECT_TRUE(::IsWindowVisible(notice->GetHWND()));
    MainUI()->OnSignedOut(0);
}

}  // namespace
