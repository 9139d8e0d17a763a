// The first-run window: construction, notification routing and window
// messages. Pages live in CFTEWindowExPages.cpp, the sign-in flows in
// CFTEWindowExSignIn.cpp, single sign-on and the other methods in
// CFTEWindowExMethods.cpp.
#include "mainframe/firstrun/CFTEWindowEx.h"

#include <imm.h>

#include "container/CHVWndContainer.h"
#include "notification/SinkPayloads.h"
#include "custom/CustomizationHooks.h"
#include "host/IHVPTAppAPI.h"
#include "window/RestoreAndCenterWindow.h"
#include "mainframe/firstrun/CLoginFBDlg.h"
#include "mainframe/firstrun/CLoginMethodMenuHelper.h"
#include "mainframe/firstrun/SignInControls.h"
#include "notification/CNotificationCenter.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "search/CCustomizableItemComboUI.h"
#include "services/MainUIServices.h"
#include "services/PolicyIds.h"
#include "sinks/MessengerRecords.h"
#include "sinks/SignInCodes.h"
#include "sinks/SinkRecords.h"
#include "utils/UIWindowUtils.h"
#include "Cmm/CmmPolicy.h"
#include "windows/CPTAccNotifyWnd.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr UINT kApplicationMessage = 0x8006;
constexpr UINT kHideIfHostAsks = 0x8007;

// The codes the routing passes on only while the window exists.
bool NeedsWindow(NotifyCode code) {
    switch (code) {
    case NotifyCode::FacebookSignInRequested:
    case NotifyCode::SignInBrowserRelayout:
    case NotifyCode::FacebookSignInAnswer:
    case NotifyCode::GoogleSignInAnswer:
    case NotifyCode::GoogleSignInCodeAnswer:
    case NotifyCode::BrowserSignInWaiting:
    case NotifyCode::SignInPageRestore:
    case NotifyCode::SignInErrorPage:
    case NotifyCode::SignedOut:
    case NotifyCode::ResumeSignIn:
    case NotifyCode::SsoLookupResult:
    case NotifyCode::SsoCompletion:
        return true;
    default: return false;
    }
}

// The handlers that act without the window; every other one needs it.
bool ActsWithoutWindow(NotifyCode code) {
    return code == NotifyCode::SignInRefused || code == NotifyCode::RoomRequestStatus || code == NotifyCode::VerificationCodeResult ||
           code == NotifyCode::ProviderSignInResult;
}

// Records this window owns once they are queued to it: freed exactly once,
// whatever the handler does with them.
void FreeOwnedRecord(NotifyCode code, UINT_PTR data) {
    switch (code) {
    case NotifyCode::SsoLookupResult: TakeRecord<NotifyCode::SsoLookupResult>(data); break;
    case NotifyCode::SsoCompletion: TakeRecord<NotifyCode::SsoCompletion>(data); break;
    case NotifyCode::ProviderSignInResult: TakeRecord<NotifyCode::ProviderSignInResult>(data); break;
    default: break;
    }
}

}  // namespace

CFTEWindowEx::CFTEWindowEx() : webDialog_(new CLoginFBDlg()) {
    BuildSignInMethodList();
    RegisterNotifications();
}

CFTEWindowEx::~CFTEWindowEx() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    GetLoginMethodMenuHelper().Forget(this);
    webDialog_.reset();
    if (pickerFont_) DeleteObject(pickerFont_);
    for (UINT_PTR* timer : {&announceTimer_, &countdownTimer_, &ssoStartTimer_}) {
        if (*timer) Cmm::KillThreadTimer(*timer);
        *timer = 0;
    }
}

void CFTEWindowEx::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::SignInBrowserReload, NotifyCode::SignInBrowserResult,
             NotifyCode::SignInBrowserRelayout, NotifyCode::FacebookSignInAnswer,
             NotifyCode::GoogleSignInAnswer, NotifyCode::GoogleSignInCodeAnswer,
             NotifyCode::BrowserSignInWaiting, NotifyCode::SignInPageRestore, NotifyCode::SignInErrorPage,
             NotifyCode::SignInRefused, NotifyCode::UserDataLoaded, NotifyCode::SignInKindNotice,
             NotifyCode::FacebookSignInRequested, NotifyCode::ResumeSignIn, NotifyCode::MeetingStateChanged,
             NotifyCode::SignInStateChanged, NotifyCode::SignedOut, NotifyCode::SsoLookupResult,
             NotifyCode::SsoCompletion, NotifyCode::RoomRequestStatus, NotifyCode::VerificationCodeResult,
             NotifyCode::ProviderSignInResult}) {
        centre.Subscribe(code, this);
    }
}

void CFTEWindowEx::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    // The records of 168, 169 and 346 were queued for this window: it frees
    // them on every path, also when the window is gone.
    struct Owned {
        NotifyCode code;
        UINT_PTR data;
        ~Owned() { FreeOwnedRecord(code, data); }
    } owned{code, data};
    if (NeedsWindow(code) && (!IsWindow() || windowDestroyed_)) return;
    switch (code) {
    case NotifyCode::SignInBrowserRelayout:
        SwitchToPage(FirstRunPage::WebViewWide);
        RefreshBrowser();
        break;
    case NotifyCode::SignInPageRestore: SwitchToPage(PageOfRecord()); break;
    case NotifyCode::SignInErrorPage:
        if (!GetHostAppAPIFromUI()) return;
        SwitchToPage(FirstRunPage::Error);
        break;
    case NotifyCode::ProviderSignInResult:
        if (data == 0) return;
        break;
    default: break;
    }
    OnCode(code, data, value);
}

void CFTEWindowEx::OnCode(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (!ActsWithoutWindow(code) && (!IsWindow() || windowDestroyed_)) return;
    switch (code) {
    case NotifyCode::FacebookSignInRequested:
    case NotifyCode::SignInBrowserResult:
    case NotifyCode::UserDataLoaded:
    case NotifyCode::SignInBrowserReload:
    case NotifyCode::FacebookSignInAnswer:
    case NotifyCode::GoogleSignInAnswer:
    case NotifyCode::GoogleSignInCodeAnswer:
    case NotifyCode::BrowserSignInWaiting: OnExternalResult(code, data); break;
    case NotifyCode::SignInBrowserRelayout: if (webDialog_ && webDialog_->IsWindow()) webDialog_->RelayoutBrowser(); break;
    case NotifyCode::SignInStateChanged: OnSignInResult(static_cast<int>(data), value); break;
    case NotifyCode::SignInErrorPage: ShowErrorPageDefault(); break;
    case NotifyCode::SignInKindNotice: OnKindNotice(static_cast<int>(data)); break;
    case NotifyCode::SignInRefused:
        if (static_cast<int>(data) == SignInResult::SingleSignOnOnly && SsoOnlyCondition()) SwitchToPage(FirstRunPage::SingleSignOn);
        else ShowHostResultDialog(static_cast<int>(data), true);
        break;
    case NotifyCode::SignedOut:
        if (methodInProgress == 2 || methodInProgress == 4 || methodInProgress == 5) FillRememberedCredentials(false);
        else if (c_.password) c_.password->SetText(L"");
        RefreshSignInDomainCombo(L"", true);
        RefreshSsoDomainCombo(L"", true);
        break;
    case NotifyCode::MeetingStateChanged: {
        IHVPTAppAPI* host = GetHostAppAPIFromUI();
        auto* control = dynamic_cast<IHostMeetingControl*>(host);
        if (host && control && c_.joinMeeting) c_.joinMeeting->SetEnabled(control->GetMeetingStatus() == 0);
        break;
    }
    case NotifyCode::ResumeSignIn: ResumeLastSignIn(static_cast<int>(data)); break;
    case NotifyCode::SsoLookupResult: OnSsoLookupResult(data); break;
    case NotifyCode::SsoCompletion: OnSsoCompletion(data); break;
    case NotifyCode::RoomRequestStatus: {
        const auto* name = ReadRecord<NotifyCode::RoomRequestStatus>(data, value);
        OnSignInAgain(name ? *name : Cmm::CStringT<wchar_t>(),
                      static_cast<int>(ReadNumber<NotifyCode::RoomRequestStatus>(data, value)));
        break;
    }
    case NotifyCode::VerificationCodeResult: OnVerificationCodeResult(static_cast<int>(data)); break;
    case NotifyCode::ProviderSignInResult: OnProviderResult(data); break;
    default: break;
    }
}

void CFTEWindowEx::SwitchToPage(int page) {
    // A page outside 0-9 (a host's or a message's value) changes nothing.
    if (page < 0 || page > 9) return;
    bool handled = false;
    RunHook(Hooks::FirstRunPageSwitch, static_cast<CFTEWindowEx*>(this), &page, &handled);
    // The hook may take the switch or change the page.
    if (handled || page < 0 || page > 9) return;
    currentPage = page;
    ShowPagePanels(page);
}

int CFTEWindowEx::PageOfRecord() {
    return c_.loginBk ? static_cast<int>(c_.loginBk->GetTag())
                      : (GetPaintManager() && GetPaintManager()->FindControl(L"panel_loginbk")
                             ? static_cast<int>(GetPaintManager()->FindControl(L"panel_loginbk")->GetTag())
                             : 4);
}

void CFTEWindowEx::ShowWindowCommand(int command) {
    auto* signIn = dynamic_cast<IHostSignIn*>(GetHostAppAPIFromUI());
    if (signIn && signIn->IsFirstRunWindowSuppressed()) {
        command = SW_HIDE;
    } else {
        RefreshSignInDomainCombo(L"", false);
        RefreshSsoDomainCombo(L"", false);
    }
    if (IsWindow()) ShowWindowCmd(command);
}

bool CFTEWindowEx::IsInputTextDefault() {
    return c_.retry && c_.retry->IsVisible() &&
           _wcsicmp(c_.retry->GetText().GetData(), LoadResString(6240).c_str()) == 0;
}

DuiLib::CControlUI* CFTEWindowEx::CreateControl(LPCTSTR className) {
    if (!className) return nullptr;
    if (wcscmp(className, L"ButtonUIWithMiddleDot") == 0) return new CButtonUIWithMiddleDot();
    if (wcscmp(className, L"CustomizeLabelModeRichEditUI") == 0) return new CCustomizeLabelModeRichEditUI();
    if (wcscmp(className, L"TCombo") == 0) return new CCustomizableItemComboUI();
    return CQUIWindowBaseImpl::CreateControl(className);
}

LRESULT CFTEWindowEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (ProcessWindowMessage(m_hWnd, message, wParam, lParam, result, 0)) return result;
    bool handled = false;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    switch (message) {
    case WM_DESTROY:
        OnDestroyMessage(handled);
        break;
    case WM_SIZE: OnSizeMessage(wParam, lParam); break;
    case WM_ACTIVATE: {
        const WORD state = LOWORD(wParam);
        if (state == WA_ACTIVE || (state == WA_CLICKACTIVE && container.IsForceUpdateWindowVisible())) {
            container.BringForceUpdateWindowToFront();
        }
        break;  // the default activation still gives the window the focus
    }
    case WM_CLOSE:
        handled = true;
        OnCloseMessage(handled);
        break;
    case WM_SHOWWINDOW:
        if (wParam) OnShown();
        break;
    case WM_KEYDOWN: OnKeyDown(wParam, handled); break;
    case WM_CHAR: {
        DuiLib::CPaintManagerUI* manager = GetPaintManager();
        DuiLib::CControlUI* focus = manager ? manager->GetFocus() : nullptr;
        if (focus && focus->GetName() == L"edit_password") passwordTyped = true;
        break;
    }
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_RESTORE) {
            handled = IsWindowOffScreen(m_hWnd);
            OnRestore();
        }
        break;
    case WM_POWERBROADCAST:
        if (wParam == PBT_APMSUSPEND) {
            if (IHVPTAppAPI* host = GetHostAppAPIFromUI()) host->NotifySystemSuspend();
        }
        break;
    case WM_ENTERSIZEMOVE: pageAtSizeMove_ = currentPage; break;
    case WM_EXITSIZEMOVE:
        if (pageAtSizeMove_ >= 0 && pageAtSizeMove_ != currentPage) SwitchToPage(currentPage);
        pageAtSizeMove_ = -1;
        break;
    case kApplicationMessage:
        OnApplicationMessage(wParam);
        return 0;
    case kHideIfHostAsks:
        container.HideFirstRunWindowIfHostAsks();
        return 0;
    case WM_PTUI_CONTROL_LINK:
        OnLinkMessage(wParam, lParam);
        return 0;
    default: break;
    }
    if (handled) return 0;
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CFTEWindowEx::OnDestroyMessage(bool& handled) {
    if (webDialog_ && webDialog_->IsWindow()) webDialog_->DestroyWindow();
    if (datePicker_ && ::IsWindow(datePicker_)) ::DestroyWindow(datePicker_);
    datePicker_ = nullptr;
    if (contextSaved_) {
        ImmAssociateContext(m_hWnd, savedContext_);
        contextSaved_ = false;
        savedContext_ = nullptr;
    }
    BindSizeDelegates(false);
    c_ = Controls();
    // The handle stays valid until the final message; the window is gone
    // for the notifications already.
    windowDestroyed_ = true;
    handled = false;
}

void CFTEWindowEx::OnSizeMessage(WPARAM, LPARAM) {
    if (!webDialog_ || !webDialog_->IsWindow()) return;
    RECT client = {};
    GetClientRect(&client);
    webDialog_->SetWindowPos(nullptr, &client, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFTEWindowEx::OnCloseMessage(bool& handled) {
    auto* signIn = dynamic_cast<IHostSignIn*>(GetHostAppAPIFromUI());
    if (signIn && currentPage != FirstRunPage::Start && currentPage != FirstRunPage::SignIn) signIn->CancelSignIn();
    if (CHVPTUI* ui = GetHVPTUI()) ui->RequestQuit(3);
    if (signIn) signIn->ReportSignInAction(3, L"");
    handled = true;
}

void CFTEWindowEx::OnShown() {
    ::PostMessageW(m_hWnd, kHideIfHostAsks, 0, 0);
    if (rememberMeInitialised_) return;
    rememberMeInitialised_ = true;
    bool value = false, locked = false, recommended = false;
    if (c_.rememberMe && Cmm::QueryBooleanPolicyValueFromMemory(PolicyId::RememberMe, value, locked, recommended)) {
        c_.rememberMe->Selected(value, false);
        c_.rememberMe->SetEnabled(!locked);
    }
}

void CFTEWindowEx::OnRestore() {
    if (IsWindowOffScreen(m_hWnd)) RestoreAndCenterWindow(m_hWnd);
    ::PostMessageW(m_hWnd, kHideIfHostAsks, 0, 0);
}

void CFTEWindowEx::OnApplicationMessage(WPARAM page) {
    FillRememberedCredentials(true);
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    if (host && host->IsSignedIn()) return;
    if (!IsWindow()) return;
    ResumeLastSignIn(static_cast<int>(page));
}

void CFTEWindowEx::RefreshBrowser() {
    if (webDialog_ && webDialog_->IsWindow()) webDialog_->RefreshBrowserPosition();
}

void CFTEWindowEx::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    if (id == announceTimer_) {
        Cmm::KillThreadTimer(announceTimer_);
        announceTimer_ = 0;
        AnnounceText(pendingAnnouncement_.c_str());
    } else if (id == countdownTimer_) {
        OnCountdownTick();
    } else if (id == ssoStartTimer_) {
        OnSsoStartTimer();
    }
}

void CFTEWindowEx::OnFinalMessage(HWND window) {
    CQUIWindowBaseImpl::OnFinalMessage(window);
    // Destroyed by anyone but the container: its slot must not keep us.
    CHVWndContainer::GetInstance().ForgetFirstRunWindow(this);
    delete this;
}
