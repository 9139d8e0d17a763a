// The first-run window as the window container makes it, driven with real
// window messages against the in-memory host.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "UIlib.h"
#include "CGifAnimUI.h"
#include "core/tests/DrivenWindows.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "mainframe/firstrun/CLoginMethodMenuHelper.h"
#include "mainframe/firstrun/SignInControls.h"
#include "notification/CNotificationCenter.h"
#include "search/CCustomizableItemComboUI.h"
#include "sinks/MessengerRecords.h"
#include "sinks/SinkRecords.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"
#include "Cmm/QumoAppPropData.h"

using namespace drivenwnd;

namespace {

class FirstRunWindow : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        if (HasFatalFailure()) return;
        window = CHVWndContainer::GetInstance().GetFirstRunWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->IsWindow());
        hwnd = window->GetHWND();
        pm = window->GetPaintManager();
        ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        env.Log().Clear();
    }
    void TearDown() override {
        CHVWndContainer::GetInstance().Uninit();
        StartedModule::TearDown();
    }
    DuiLib::CControlUI* Control(const wchar_t* name) { return pm->FindControl(name); }
    bool Visible(const wchar_t* name) {
        DuiLib::CControlUI* control = Control(name);
        return control && control->IsVisible();
    }
    SIZE ClientSize() {
        RECT client = {};
        ::GetClientRect(hwnd, &client);
        return SIZE{client.right, client.bottom};
    }
    void Send(NotifyCode code, UINT_PTR data = 0, INT_PTR value = 0) {
        CNotificationCenter::GetInstance().Send(code, data, value);
    }
    HostSignInScript& Script() { return env.App().SignInScript(); }
    // The client area as the paint manager draws it, on white.
    struct Painted {
        int width = 0;
        std::vector<COLORREF> pixels;
        COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
        // Pixels of `r` of a clear blue (the brand's fills).
        int Blue(const RECT& r) const {
            int n = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) n += GetBValue(At(x, y)) > 180 && GetRValue(At(x, y)) < 80;
            return n;
        }
        // Pixels of `r` darker than `limit` in every channel (the default
        // leaves out the light greys of frames and fills).
        int Dark(const RECT& r, int limit = 0xB0) const {
            int n = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    const COLORREF c = At(x, y);
                    n += std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) < limit;
                }
            return n;
        }
    };
    Painted Paint() {
        RECT client = {};
        ::GetClientRect(hwnd, &client);
        HDC screen = ::GetDC(hwnd);
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
        ::ReleaseDC(hwnd, screen);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        pm->PaintTo(dc, client);
        Painted painted;
        painted.width = client.right;
        painted.pixels.resize(static_cast<size_t>(client.right) * client.bottom);
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB};
        std::vector<DWORD> raw(painted.pixels.size());
        ::SelectObject(dc, old);
        ::GetDIBits(dc, bitmap, 0, client.bottom, raw.data(), &info, DIB_RGB_COLORS);
        for (size_t i = 0; i < raw.size(); ++i)
            painted.pixels[i] = RGB((raw[i] >> 16) & 0xFF, (raw[i] >> 8) & 0xFF, raw[i] & 0xFF);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        return painted;
    }
    std::wstring Text(const wchar_t* name) {
        DuiLib::CControlUI* control = Control(name);
        return control ? control->GetText().GetData() : L"";
    }

    CFTEWindowEx* window = nullptr;
    HWND hwnd = nullptr;
    DuiLib::CPaintManagerUI* pm = nullptr;
};

TEST_F(FirstRunWindow, PagesShowTheirPanelsAndSizeTheWindow) {
    struct Case {
        int page;
        const wchar_t* shown;
        SIZE size;
    };
    const Case cases[] = {{0, L"panel_loginstart", {600, 400}}, {4, L"panel_loginbk", {600, 400}},
                          {5, L"lb_waitinginfo", {600, 400}},   {6, L"btn_retry", {600, 400}},
                          {7, L"panel_sso", {600, 400}},        {3, nullptr, {700, 450}},
                          {2, nullptr, {650, 650}}};
    const wchar_t* panels[] = {L"panel_loginstart", L"panel_loginbk", L"panel_waiting", L"panel_sso",
                               L"panel_age_verification"};
    for (const Case& c : cases) {
        window->SwitchToPage(c.page);
        EXPECT_EQ(window->currentPage, c.page);
        const SIZE size = ClientSize();
        EXPECT_EQ(size.cx, c.size.cx) << c.page;
        EXPECT_EQ(size.cy, c.size.cy) << c.page;
        if (c.shown) {
            EXPECT_TRUE(Visible(c.shown)) << c.page;
        }
        // The waiting animation plays on the waiting page only.
        auto* animation = dynamic_cast<DuiLib::CGifAnimUI*>(Control(L"gif_waiting"));
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->IsPlaying(), c.page == FirstRunPage::Waiting) << c.page;
        int shownPanels = 0;
        for (const wchar_t* panel : panels) shownPanels += Visible(panel) ? 1 : 0;
        EXPECT_EQ(shownPanels, c.shown ? 1 : 0) << c.page;
    }
}

// Counts the shown controls that read one text.
struct ShownText {
    std::wstring text;
    int count;
};

DuiLib::CControlUI* CALLBACK CountShownText(DuiLib::CControlUI* control, LPVOID data) {
    auto* shown = static_cast<ShownText*>(data);
    if (control->IsVisible() && shown->text == control->GetText().GetData()) ++shown->count;
    return nullptr;
}

TEST_F(FirstRunWindow, EachPageShowsTheVersionLineOnce) {
    const std::wstring version = Text(L"re_versioninfoonstart");
    ASSERT_NE(version.find(L"1.0.0"), std::wstring::npos) << std::string(version.begin(), version.end());
    for (int page : {0, 4, 8}) {
        window->SwitchToPage(page);
        LayOut(hwnd, pm);
        ShownText shown{version, 0};
        pm->GetRoot()->FindControl(&CountShownText, &shown, UIFIND_ALL);
        EXPECT_EQ(shown.count, 1) << "page " << page;
    }
}

// The window destroyed by anyone but the container deletes itself: the
// container forgets it, so closing the container later touches nothing freed.
TEST_F(FirstRunWindow, DestroyedElsewhereTheWindowLeavesTheContainer) {
    ::DestroyWindow(hwnd);
    EXPECT_EQ(CHVWndContainer::GetInstance().GetFirstRunWindow(), nullptr);
    CHVWndContainer::GetInstance().Uninit();
}

TEST_F(FirstRunWindow, StartPageButtonsJoinAndSignIn) {
    // Every button of the pages reads a text.
    for (const wchar_t* button : {L"btn_startlogin", L"btn_joinmeeting", L"btn_emaillogin", L"btn_loginback",
                                  L"btn_ssoback", L"btn_continue", L"btn_waitingback", L"btn_retry",
                                  L"btn_age_confirm_continue", L"btn_age_cancel"}) {
        EXPECT_FALSE(Text(button).empty()) << button;
    }
    EXPECT_EQ(Text(L"btn_startlogin"), LoadResString(6502).c_str());
    EXPECT_EQ(Text(L"btn_continue"), LoadResString(6108).c_str());
    window->SwitchToPage(FirstRunPage::Start);
    LayOut(hwnd, pm);
    Click(hwnd, Control(L"btn_startlogin"));
    EXPECT_EQ(window->currentPage, 4);
    window->SwitchToPage(FirstRunPage::Start);
    LayOut(hwnd, pm);
    Click(hwnd, Control(L"btn_joinmeeting"));
    EXPECT_FALSE(Control(L"btn_joinmeeting")->IsEnabled());
    EXPECT_EQ(env.Log().ArgsOf("ReportEntryPoint"), L"2,From Login window button");
}

TEST_F(FirstRunWindow, TypedEmailAndPasswordReachTheHostAsUtf8OnEnter) {
    window->SwitchToPage(FirstRunPage::SignIn);
    LayOut(hwnd, pm);
    Click(hwnd, Control(L"edit_username"));
    Type(hwnd, L"ann.lee@kovrano.test");
    EXPECT_FALSE(Control(L"btn_emaillogin")->IsEnabled());  // no password yet
    Click(hwnd, Control(L"edit_password"));
    Type(hwnd, L"p\u00e4ss");
    EXPECT_TRUE(Control(L"btn_emaillogin")->IsEnabled());
    Key(hwnd, VK_RETURN);
    ASSERT_EQ(env.Log().Count("SignInWithEmail"), 1);
    EXPECT_EQ(env.Log().ArgsOf("SignInWithEmail"), L"ann.lee@kovrano.test,<5 bytes>,0");
    EXPECT_STREQ(env.App().lastPassword.c_str(), "p\xc3\xa4ss");
    EXPECT_EQ(window->currentPage, 5);
    EXPECT_EQ(Text(L"lb_waitinginfo"), LoadResString(5002).c_str());
}

TEST_F(FirstRunWindow, RefusedEmailSignInMarksTheBoxesAndRememberedPasswordIsSentUntyped) {
    Script().rememberedUser = L"ann.lee@kovrano.test";
    Script().rememberedPassword = "remembered";
    Script().emailAnswer = 1001;
    window->SwitchToPage(FirstRunPage::SignIn);
    window->FillRememberedCredentials(true);
    EXPECT_EQ(Text(L"edit_password"), L"******");
    window->SignInWithEmailInput();
    EXPECT_STREQ(env.App().lastPassword.c_str(), "remembered");
    EXPECT_EQ(window->currentPage, 4);
    EXPECT_EQ(Control(L"edit_username")->GetBorderColor(), 0xFFE02828u);
}

TEST_F(FirstRunWindow, ResultCodesOfNotificationTwoPickPageAndMessage) {
    struct Case {
        int code;
        int method;
        int page;
        int errorId;  // of "lb_login_error"; 0: the error line is not checked
    };
    const Case cases[] = {{1001, 2, 4, 20038}, {1019, 2, 4, 4041}, {3084, 5, 8, 20182},
                          {3086, 2, 4, 20179}, {2029, 2, 4, 20276}, {1041, 2, 6, 0}};
    for (const Case& c : cases) {
        window->SwitchToPage(FirstRunPage::Waiting);
        window->methodInProgress = c.method;
        Send(NotifyCode::SignInStateChanged, static_cast<UINT_PTR>(c.code), 0);
        EXPECT_EQ(window->currentPage, c.page) << c.code;
        if (c.errorId) {
            EXPECT_EQ(Text(L"lb_login_error"), LoadResString(c.errorId).c_str()) << c.code;
        }
    }
    EXPECT_EQ(Text(L"btn_retry"), LoadResString(6016).c_str());  // after 1041
    window->SwitchToPage(FirstRunPage::SignIn);
    Send(NotifyCode::SignInStateChanged, 777, 0);
    Cmm::CStringT<wchar_t> unknown;
    unknown.Format(LoadResString(20295).c_str(), 777);
    EXPECT_EQ(Text(L"lb_login_error"), unknown.c_str());
    // 407: the update page; its button starts the update flow.
    Script().updateVersion = L"7.1";
    Send(NotifyCode::SignInStateChanged, 407, 0);
    EXPECT_EQ(window->currentPage, 6);
    EXPECT_TRUE(window->IsInputTextDefault());
}

TEST_F(FirstRunWindow, ResumeStartsTheHostsSignInOfItsType) {
    env.App().Script().loginState = 100;
    env.App().Script().signedIn = 0;
    SendMessageW(hwnd, 0x8006, 0, 0);
    EXPECT_EQ(env.Log().ArgsOf("StartSignInOfType"), L"100");
    EXPECT_EQ(window->currentPage, 5);
    // Without a sign-in type to resume the page asked for shows; one outside
    // 0-9 changes nothing.
    env.App().Script().loginState = 102;
    SendMessageW(hwnd, 0x8006, 42, 0);
    EXPECT_EQ(window->currentPage, 5);
    SendMessageW(hwnd, 0x8006, 7, 0);
    EXPECT_EQ(window->currentPage, 7);
}

TEST_F(FirstRunWindow, SignOutNoticeSignsOutThroughTheAccountManager) {
    window->SwitchToPage(FirstRunPage::Waiting);
    Send(NotifyCode::SignInKindNotice, 3, 0);
    EXPECT_EQ(env.Log().ArgsOf("SignOut"), L"0,102");
    EXPECT_EQ(window->currentPage, 4);  // the first-run window again, on its sign-in page
}

TEST_F(FirstRunWindow, CloseCancelsTheSignInUnderWayAndKeepsTheWindow) {
    window->SwitchToPage(FirstRunPage::Error);
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_TRUE(env.Log().WasCalled("CancelSignIn"));
    EXPECT_EQ(env.Log().ArgsOf("ReportSignInAction"), L"3,");
    env.Log().Clear();
    window->SwitchToPage(FirstRunPage::SignIn);
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(env.Log().WasCalled("CancelSignIn"));
}

TEST_F(FirstRunWindow, SingleSignOnByDomainOpensTheBrowserAddressAndWritesTheChoice) {
    Script().storedSsoType = 0;
    window->SwitchToPage(FirstRunPage::SingleSignOn);
    auto* browser = dynamic_cast<DuiLib::COptionUI*>(Control(L"chk_sso_open_in_default_browser"));
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->IsVisible());
    browser->Selected(true, false);
    auto* edit = dynamic_cast<DuiLib::CRichEditUI*>(Control(L"edit_sso"));
    edit->SetText(L"https://");
    window->UpdateContinueButton();
    EXPECT_FALSE(Control(L"btn_continue")->IsEnabled());
    edit->SetText(L"acme.kovrano.test");  // the customization hook stores the box's text as typed
    window->UpdateContinueButton();
    EXPECT_TRUE(Control(L"btn_continue")->IsEnabled());
    Script().ssoClientId = L"cid7";
    window->ContinueSso();
    EXPECT_EQ(env.Log().ArgsOf("OpenWebPage"),
              L"5,https://acme.kovrano.test/sso/login?client=desktop&qm-cid=cid7");
    Cmm::CStringT<wchar_t> written;
    EXPECT_TRUE(Cmm::GetQumoAppPropData()->ReadValue(kSsoInBrowserProperty, written, L"PT"));
    EXPECT_EQ(written, L"1");
    // Unchecked, the embedded view opens and the choice is written as "0"; a
    // new window starts with the box as last written.
    browser->Selected(false, false);
    window->ContinueSso();
    EXPECT_EQ(window->currentPage, 5);
    EXPECT_TRUE(Cmm::GetQumoAppPropData()->ReadValue(kSsoInBrowserProperty, written, L"PT"));
    EXPECT_EQ(written, L"0");
    Cmm::GetQumoAppPropData()->RemoveValue(kSsoInBrowserProperty, L"PT");
}

TEST_F(FirstRunWindow, SsoDomainCombosListTheHostsDomainsTaggedByCloud) {
    window->SwitchToPage(FirstRunPage::SingleSignOn);
    auto* combo = dynamic_cast<CCustomizableItemComboUI*>(Control(L"sso_combo_domains"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(combo->GetItemAt(0)->GetTag(), 0u);
    EXPECT_EQ(combo->GetItemAt(1)->GetTag(), 2u);
    EXPECT_EQ(Text(L"radio_gov"), L"gov.kovrano.test");
    EXPECT_EQ(combo->GetCurSel(), 0);
}

TEST_F(FirstRunWindow, LookupResultsNeedTheWindowsLookupIdAndAreFreed) {
    window->SwitchToPage(FirstRunPage::SingleSignOn);
    window->ssoLookupId = L"lookup-1";
    Send(NotifyCode::SsoLookupResult, reinterpret_cast<UINT_PTR>(new ValueTextRecord{0, L"", L"stale"}), 0);
    EXPECT_EQ(window->ssoLookupId, L"lookup-1");
    Send(NotifyCode::SsoLookupResult, 0, 0);  // no record: nothing
    Send(NotifyCode::SsoLookupResult, reinterpret_cast<UINT_PTR>(new ValueTextRecord{2014, L"", L"lookup-1"}), 0);
    EXPECT_TRUE(window->ssoLookupId.IsEmpty());
    EXPECT_EQ(window->ssoEmailMode, 1);
    EXPECT_TRUE(Visible(L"lb_notmatchingdomain"));
    Send(NotifyCode::SsoCompletion, 0, 0);
    Send(NotifyCode::ProviderSignInResult, 0, 0);
    EXPECT_EQ(env.Log().Count("CompleteProviderSignIn"), 0);
}

TEST_F(FirstRunWindow, NotificationsAfterTheWindowIsDestroyedDoNothing) {
    window->SwitchToPage(FirstRunPage::SingleSignOn);
    window->ssoLookupId = L"y";
    SendMessageW(hwnd, WM_DESTROY, 0, 0);  // the controls are forgotten; the object stays
    for (NotifyCode code : {NotifyCode::SignInBrowserRelayout, NotifyCode::SignInPageRestore,
             NotifyCode::SignInErrorPage, NotifyCode::SignInStateChanged, NotifyCode::SignInBrowserResult,
             NotifyCode::SignInKindNotice, NotifyCode::SignedOut, NotifyCode::VerificationCodeResult,
             NotifyCode::ResumeSignIn}) Send(code, 1001, 0);
    // A late sign-in end, web-view start or cancel neither moves the page nor
    // opens the main window.
    for (NotifyCode code : {NotifyCode::SignInBrowserResult, NotifyCode::UserDataLoaded,
             NotifyCode::SignInBrowserReload}) Send(code, 0, 0);
    EXPECT_EQ(window->currentPage, 7);
    EXPECT_EQ(CHVWndContainer::GetInstance().GetMainFrameHwnd(), nullptr);
    EXPECT_FALSE(env.Log().WasCalled("StartSignInOfType"));
    EXPECT_FALSE(env.Log().WasCalled("SignInWithEmail"));
    EXPECT_FALSE(env.Log().WasCalled("SetSsoDomain"));
    // A late lookup answer and sign-on completion start nothing with the host.
    Send(NotifyCode::SsoLookupResult, reinterpret_cast<UINT_PTR>(new ValueTextRecord{0, L"x", L"y"}), 0);
    Send(NotifyCode::SsoCompletion, reinterpret_cast<UINT_PTR>(new StringNoticeRecord{L"a", L"b", L"c", L"d"}), 0);
    EXPECT_FALSE(env.Log().WasCalled("SetSsoDomain"));
    EXPECT_FALSE(env.Log().WasCalled("PrepareSsoSignIn"));
    EXPECT_FALSE(env.Log().WasCalled("CompleteSsoSignIn"));
}

TEST_F(FirstRunWindow, SignOnCompletionWaitsWithTheTextOfTheHostsSignInType) {
    const std::pair<int, int> cases[] = {{0, 4025}, {2, 4028}, {101, 5002}, {100, 5002}, {102, 0}};
    for (const auto& c : cases) {
        env.App().Script().loginState = c.first;
        window->SwitchToPage(FirstRunPage::SingleSignOn);
        Send(NotifyCode::SsoCompletion, reinterpret_cast<UINT_PTR>(new StringNoticeRecord{L"a", L"b", L"c", L"d"}), 0);
        EXPECT_EQ(window->currentPage, 5) << c.first;
        EXPECT_EQ(Text(L"lb_waitinginfo"), c.second ? LoadResString(c.second).c_str() : L"") << c.first;
    }
    EXPECT_EQ(env.Log().ArgsOf("CompleteSsoSignIn"), L"a,b,c,d");
}

TEST_F(FirstRunWindow, SsoTitleTooltipShowsTheTitleOnlyWhenItIsCut) {
    window->SwitchToPage(FirstRunPage::SingleSignOn);
    DuiLib::CControlUI* title = Control(L"lb_ssotitle");
    title->SetFixedWidth(20);
    LayOut(hwnd, pm);
    SendMessageW(hwnd, WM_PTUI_CONTROL_LINK, reinterpret_cast<WPARAM>(Control(L"lb_getcopmanydomain")), 0);
    EXPECT_EQ(Text(L"lb_ssotitle"), LoadResString(20048).c_str());
    EXPECT_EQ(std::wstring(title->GetToolTip().GetData()), LoadResString(20048).c_str());
    title->SetFixedWidth(0);
    LayOut(hwnd, pm);
    SendMessageW(hwnd, WM_PTUI_CONTROL_LINK, reinterpret_cast<WPARAM>(Control(L"lb_mannuallyenterdomain")), 0);
    EXPECT_EQ(Text(L"lb_ssotitle"), LoadResString(20047).c_str());
    EXPECT_TRUE(title->GetToolTip().IsEmpty());
}

namespace {

void SetCapsLock(bool on) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CAPITAL] = on ? 1 : 0;
    ::SetKeyboardState(keys);
}

std::wstring Announced() {
    CPTAccNotifyWnd* announcer = GetAnnouncerHolder().window;
    return announcer && announcer->GetAlertLabel() ? announcer->GetAlertLabel()->GetText().GetData() : L"";
}

int Width(const RECT& rect) { return rect.right - rect.left; }

}  // namespace

TEST_F(FirstRunWindow, CapsLockIndicatorSitsBeforeTheLinkInsideThePasswordBox) {
    DuiLib::CAccProxy::EnableAccessibility(true);
    ASSERT_TRUE(EnsureAnnouncerWindow(GetAnnouncerHolder()));
    window->SwitchToPage(FirstRunPage::SignIn);
    LayOut(hwnd, pm);
    auto* password = dynamic_cast<DuiLib::CRichEditUI*>(Control(L"edit_password"));
    DuiLib::CControlUI* link = Control(L"lb_logininput_linkfogetpwd");
    DuiLib::CControlUI* caps = Control(L"caps_lock");
    const RECT linkPadding = link->GetPadding(true);
    // Hidden: the box's text stops before the link.
    EXPECT_EQ(password->GetInset(true).right, Width(link->GetPos()) + 2 * linkPadding.right);
    SetCapsLock(true);
    Click(hwnd, Control(L"edit_username"));
    Click(hwnd, password);
    EXPECT_TRUE(caps->IsVisible());
    LayOut(hwnd, pm);
    // Shown: a square inside the box, right before the link, and the text
    // stops before the indicator.
    const RECT box = password->GetPos(), square = caps->GetPos(), capsPadding = caps->GetPadding(true);
    EXPECT_EQ(Width(square), (box.bottom - box.top) - capsPadding.top - capsPadding.bottom);
    EXPECT_EQ(square.right, link->GetPos().left - capsPadding.right - linkPadding.left);
    EXPECT_EQ(password->GetInset(true).right, link->GetPos().right - square.left + capsPadding.right +
                                                  linkPadding.right - capsPadding.left - linkPadding.left);
    // Focus back on the box while shown announces it; a change of the box
    // that hides it announces that.
    Click(hwnd, Control(L"edit_username"));
    EXPECT_FALSE(caps->IsVisible());  // focus elsewhere hides it
    SetCapsLock(true);
    Click(hwnd, password);
    EXPECT_EQ(Announced(), LoadResString(20136).c_str());
    SetCapsLock(false);
    Type(hwnd, L"x");
    EXPECT_FALSE(caps->IsVisible());
    EXPECT_EQ(Announced(), LoadResString(20138).c_str());
    EXPECT_EQ(password->GetInset(true).right, Width(link->GetPos()) + 2 * linkPadding.right);
    DuiLib::CAccProxy::EnableAccessibility(false);
}

TEST_F(FirstRunWindow, ControlsFitTheirTexts) {
    // A method button too narrow for its text shows it as tooltip.
    window->SwitchToPage(FirstRunPage::SignIn);
    LayOut(hwnd, pm);
    DuiLib::CControlUI* sso = Control(L"btn_loginwithSSO");
    EXPECT_TRUE(sso->GetToolTip().IsEmpty());
    sso->SetFixedWidth(50);
    LayOut(hwnd, pm);
    EXPECT_EQ(std::wstring(sso->GetToolTip().GetData()), Text(L"btn_loginwithSSO"));
    // The remember-me box takes its text's width (plus 6) beside the button.
    DuiLib::CControlUI* remember = Control(L"chk_rememberme");
    EXPECT_LE(remember->GetPos().right + 6, Control(L"btn_emaillogin")->GetPos().left + 1);
    // The age page's picker lies over its control.
    window->SwitchToPage(FirstRunPage::Age);
    LayOut(hwnd, pm);
    HWND picker = ::GetDlgItem(hwnd, 50000);
    ASSERT_NE(picker, nullptr);
    RECT placed = {};
    ::GetWindowRect(picker, &placed);
    ::MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&placed), 2);
    const RECT host = Control(L"win_birth_date")->GetPos();
    EXPECT_EQ(placed.left, host.left);
    EXPECT_EQ(placed.top, host.top);
    EXPECT_EQ(Width(placed), Width(host));
    // The domain combo sits at the right end of the single-sign-on box, as
    // wide as its text and paddings, and the box's text stops before it.
    // (The customized window hides the combo; shown, it takes its place.)
    window->SwitchToPage(FirstRunPage::SingleSignOn);
    window->SetSsoPageMode(0, false);
    auto* combo = dynamic_cast<CCustomizableItemComboUI*>(Control(L"sso_combo_domains"));
    auto* edit = dynamic_cast<DuiLib::CRichEditUI*>(Control(L"edit_sso"));
    ASSERT_TRUE(combo && edit);
    combo->SetVisible(true);
    LayOut(hwnd, pm);
    EXPECT_EQ(combo->GetPos().right, edit->GetPos().right);
    EXPECT_EQ(edit->GetInset().right, combo->GetFixedWidth());
    EXPECT_GT(combo->GetFixedWidth(), 30);
}

TEST_F(FirstRunWindow, RememberMeFocusFrameLeavesRoomAroundOneLineOnly) {
    window->SwitchToPage(FirstRunPage::SignIn);
    LayOut(hwnd, pm);
    DuiLib::CControlUI* remember = Control(L"chk_rememberme");
    RECT padding = remember->GetFocusPadding();
    EXPECT_EQ(padding.top, 6);
    EXPECT_EQ(padding.bottom, 4);
    const RECT pos = remember->GetPos(), frame = remember->GetFocusRect();
    EXPECT_EQ(frame.left, pos.left);
    EXPECT_EQ(frame.top, pos.top + 6);
    EXPECT_EQ(frame.bottom, pos.bottom - 4);
    // A sign-in button that leaves too little room wraps the text; the
    // frame then takes the box's full height.
    Control(L"btn_emaillogin")->SetFixedWidth(Width(Control(L"hlayout_login")->GetPos()) - 30);
    LayOut(hwnd, pm);
    padding = remember->GetFocusPadding();
    EXPECT_EQ(padding.top, 0);
    EXPECT_EQ(padding.bottom, 0);
}

// The sign-in page's "Keep me signed in" is a check box with its box drawn
// before the words, and the "or" between the e-mail panel and the sign-in
// methods stands on an upright line, not alone above them.
TEST_F(FirstRunWindow, TheSignInPageDrawsTheRememberMeBoxAndTheOrOnItsLine) {
    window->SwitchToPage(FirstRunPage::SignIn);
    LayOut(hwnd, pm);
    auto* remember = dynamic_cast<DuiLib::COptionUI*>(Control(L"chk_rememberme"));
    ASSERT_NE(remember, nullptr);
    for (bool checked : {false, true}) {
        SCOPED_TRACE(checked);
        remember->Selected(checked, false);
        const Painted painted = Paint();
        const RECT pos = remember->GetPos();
        const int middle = (pos.top + pos.bottom) / 2;
        const RECT box = {pos.left, middle - 8, pos.left + 16, middle + 8};
        EXPECT_GT(painted.Dark(box, 0xF0), 30) << "the box's frame is drawn";
        const RECT bottomEdge = {pos.left, middle + 5, pos.left + 16, middle + 8};
        EXPECT_GT(painted.Dark(bottomEdge, 0xF0), 8) << "the whole box, not its top half";
        EXPECT_EQ(pos.bottom - pos.top, Control(L"btn_emaillogin")->GetPos().bottom - Control(L"btn_emaillogin")->GetPos().top)
            << "the box's row is as tall as the button beside it";
        const RECT gap = {pos.left + 17, pos.top, pos.left + 21, pos.bottom};
        EXPECT_EQ(painted.Dark(gap), 0) << "the words start after the box";
        const RECT words = {pos.left + 22, pos.top, pos.right, pos.bottom};
        EXPECT_GT(painted.Dark(words), 50);
        if (checked) {
            EXPECT_GT(painted.Blue(box), 60) << "a checked box is filled";
        }
    }
    // The divider: a line above and below "or", which stands level with
    // the sign-in methods, not at the top of the page.
    DuiLib::CControlUI* divider = Control(L"lb_div_line");
    DuiLib::CControlUI* sso = Control(L"btn_loginwithSSO");
    ASSERT_TRUE(divider && sso && divider->IsVisible() && sso->IsVisible());
    const RECT orBox = divider->GetPos();
    const RECT ssoBox = sso->GetPos();
    EXPECT_GE(orBox.top, ssoBox.top - 40);
    EXPECT_LE(orBox.bottom, Control(L"btn_emaillogin")->GetPos().bottom);
    const Painted painted = Paint();
    EXPECT_GT(painted.Dark(orBox), 10) << "\"or\" is drawn";
    auto lineAt = [&](int y) {
        int marks = 0;
        for (int x = orBox.left; x < orBox.right; ++x) marks += painted.At(x, y) != RGB(255, 255, 255);
        return marks;
    };
    EXPECT_GT(lineAt(orBox.top - 20), 0) << "a line above";
    EXPECT_GT(lineAt(orBox.bottom + 20), 0) << "a line below";
}

// The start page shows the product's mark above its buttons: a picture, not
// the host program's name in letters.
TEST_F(FirstRunWindow, TheStartPageShowsTheLogoPicture) {
    LayOut(hwnd, pm);
    DuiLib::CControlUI* logo = Control(L"btn_qumo_logo");
    ASSERT_NE(logo, nullptr);
    ASSERT_TRUE(logo->IsVisible());
    EXPECT_TRUE(logo->GetText().IsEmpty());
    const Painted painted = Paint();
    EXPECT_GT(painted.Blue(logo->GetPos()), 1000) << "the mark's blue square is painted";
}

TEST_F(FirstRunWindow, GdiplusTextFollowsThePaintManagersAntiAliasSetting) {
    // Black on white, drawn with the paint manager's setting.
    auto render = [this](bool antiAliased) {
        pm->SetTextAntiAliased(antiAliased);
        HDC screen = ::GetDC(hwnd);
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 200, 40);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        RECT all = {0, 0, 200, 40};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        RECT text = all;
        DrawTextGdiplus(text, dc, pm, L"Remember me", 0xFF000000, 0, DT_LEFT | DT_SINGLELINE, true);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x) pixels.push_back(::GetPixel(dc, x, y));
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::ReleaseDC(hwnd, screen);
        return pixels;
    };
    EXPECT_EQ(GdiplusTextHint(pm), 5);  // ClearType, grid-fitted
    EXPECT_EQ(GdiplusTextHint(nullptr), 5);
    const std::vector<COLORREF> smooth = render(true);
    EXPECT_EQ(GdiplusTextHint(pm), 4);  // anti-aliased
    pm->SetTextAntiAliased(false);
    // Anti-aliased text has grey edges only.
    size_t inked = 0;
    for (COLORREF c : smooth) {
        if (c == RGB(255, 255, 255)) continue;
        ++inked;
        EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) << std::hex << c;
    }
    EXPECT_GT(inked, 0u);
}

TEST_F(FirstRunWindow, FurtherMethodsMenuListsAtMostFourMethods) {
    CLoginMethodMenuHelper& menu = GetLoginMethodMenuHelper();
    const std::vector<SignInMethodEntry> six(6, SignInMethodEntry{1, L"google.svg", L"Google"});
    EXPECT_FALSE(menu.ShowMenu(nullptr, POINT{10, 10}, window));
    ASSERT_TRUE(menu.ShowMenu(&six, POINT{10, 10}, window));
    std::vector<int> ids;
    for (const auto& item : menu.Items()) ids.push_back(item.first);
    EXPECT_EQ(ids, (std::vector<int>{8132, 8133, 8134, 8135}));
    const std::vector<SignInMethodEntry> some = {{-1, L"", L"none"}, {3, L"wechat.svg", L"A"}, {4, L"qq.svg", L"B"}};
    ASSERT_TRUE(menu.ShowMenu(&some, POINT{10, 10}, window));
    EXPECT_EQ(menu.Items(), (std::vector<std::pair<int, int>>{{8132, 3}, {8133, 4}}));
    menu.OnMenuCommand(8132);  // the first further provider
    EXPECT_EQ(env.Log().ArgsOf("StartSignInOfType"), L"21");
    EXPECT_EQ(env.Log().ArgsOf("WebSignIn.GetThirdPartySignInUrl"), L"");  // started: no web fallback
}

TEST(FirstRunHelpers, GovernmentDomainMatchesWholeLabels) {
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"", false},
        {L"gov.kovrano.test", true},
        {L"https://gov.kovrano.test", true},
        {L"acme.gov.kovrano.test", true},
        {L"HTTPS://Acme.GOV.kovrano.test/path", true},
        {L"notgov.kovrano.test", false},
        {L"kovrano.test", false},
        {L"gov.kovrano.test.evil.example", false}};
    for (const auto& c : cases) EXPECT_EQ(IsGovDomain(c.first), c.second) << c.first;
}

TEST(FirstRunHelpers, SignOnAddressAlwaysStartsWithHttps) {
    const std::tuple<const wchar_t*, const wchar_t*, const wchar_t*> cases[] = {
        {L"acme.kovrano.test", L"", L"https://acme.kovrano.test/sso/login?client=desktop"},
        {L"https://acme.kovrano.test", L"", L"https://acme.kovrano.test/sso/login?client=desktop"},
        {L"http://acme.kovrano.test", L"id", L"https://acme.kovrano.test/sso/login?client=desktop&qm-cid=id"}};
    for (const auto& c : cases)
        EXPECT_EQ(BuildSsoSignOnAddress(std::get<0>(c), std::get<1>(c)), std::get<2>(c)) << std::get<0>(c);
}

TEST(FirstRunHelpers, BirthDateIsPaddedAndTextColourAlphaAvoidsTheEnds) {
    SYSTEMTIME date = {};
    date.wYear = 2001;
    date.wMonth = 2;
    date.wDay = 3;
    EXPECT_EQ(CFTEWindowEx::FormatBirthDate(date), L"2001-02-03");
    date.wMonth = 11;
    date.wDay = 30;
    EXPECT_EQ(CFTEWindowEx::FormatBirthDate(date), L"2001-11-30");
    EXPECT_EQ(GdiplusTextColor(0xFF102030), 0xFE102030u);
    EXPECT_EQ(GdiplusTextColor(0x00102030), 0xFE102030u);
    EXPECT_EQ(GdiplusTextColor(0x80102030), 0x80102030u);
}

TEST(FirstRunHelpers, FactoryMakesTheSignInControlsByExactName) {
    CFTEWindowEx* window = new CFTEWindowEx();
    std::unique_ptr<DuiLib::CControlUI> combo(window->CreateControl(L"TCombo"));
    EXPECT_NE(dynamic_cast<CCustomizableItemComboUI*>(combo.get()), nullptr);
    EXPECT_EQ(window->CreateControl(L"tcombo"), nullptr);
    std::unique_ptr<DuiLib::CControlUI> button(window->CreateControl(L"ButtonUIWithMiddleDot"));
    auto* dot = dynamic_cast<CButtonUIWithMiddleDot*>(button.get());
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->type, -1);
    // Hot (or pushed), the button paints with its hot font and hot colour.
    dot->SetAttribute(L"font", L"1");
    dot->SetAttribute(L"hotfont", L"2");
    dot->SetHotTextColor(0xFF00FF00);
    dot->SetTextColor(0xFF000001);
    EXPECT_EQ(dot->StateFont(), 1);
    EXPECT_EQ(dot->StateTextColor(), 0xFF000001u);
    DuiLib::TEventUI enter = {};
    enter.Type = DuiLib::UIEVENT_MOUSEENTER;
    enter.pSender = dot;
    dot->DoEvent(enter);
    EXPECT_EQ(dot->StateFont(), 2);
    EXPECT_EQ(dot->StateTextColor(), 0xFF00FF00u);
    std::unique_ptr<DuiLib::CControlUI> edit(window->CreateControl(L"CustomizeLabelModeRichEditUI"));
    auto* labelled = dynamic_cast<CCustomizeLabelModeRichEditUI*>(edit.get());
    ASSERT_NE(labelled, nullptr);
    labelled->SetInset(RECT{7, 0, 0, 0});
    EXPECT_EQ(labelled->GetFloatLabelPadding(), 7);  // no override: the edit's own
    labelled->SetFloatLabelPaddingOverride(12);
    EXPECT_EQ(labelled->GetFloatLabelPadding(), 12);
    delete window;
}

}  // namespace
