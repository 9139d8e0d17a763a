// E-mail and phone sign-in on the first-run window: input layouts, button
// state, the host's sign-in calls and result codes, retry, resume, the
// verification code, caps lock, the input method and the age page.
#include <commctrl.h>
#include <imm.h>

#include <regex>

#include "container/CHVWndContainer.h"
#include "custom/CustomizationHooks.h"
#include "host/IHVPTAppAPI.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "services/PolicyIds.h"
#include "sinks/SignInCodes.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"
#include "windows/CPTAccNotifyWnd.h"
#include "Cmm/CmmPolicy.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;
constexpr DWORD kNormalBorder = 0xFF909096, kFocusBorder = 0xFF0E71EB, kErrorBorder = 0xFFE02828;
// One countdown for the whole module: it restarts at 0 only when it ends.
int g_countdownTicks = 0;

IHostSignIn* SignIn() { return dynamic_cast<IHostSignIn*>(GetHostAppAPIFromUI()); }

WideText Trimmed(const DuiLib::CControlUI* control) {
    WideText text = control ? WideText(control->GetText().GetData()) : WideText();
    return text.Trim();
}

WideText WithoutBlanks(WideText text) {
    text.Replace(L" ", L"");
    text.Replace(L"\t", L"");
    return text;
}

void Border(DuiLib::CControlUI* box, bool error) {
    if (!box) return;
    box->SetBorderColor(error ? kErrorBorder : kNormalBorder);
    box->SetFocusBorderColor(error ? kErrorBorder : kFocusBorder);
}

WideText Formatted(int id, int value) {
    WideText text;
    text.Format(LoadResString(id).c_str(), value);
    return text;
}

}  // namespace

bool IsSignInEmail(const WideText& text) {
    static const std::wregex email(
        L"^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$");
    return std::regex_match(text.c_str(), email);
}

void WipeNarrow(Cmm::CStringT<char>& text) {
    if (!text.IsEmpty()) SecureZeroMemory(text.GetBuffer(text.GetLength()), static_cast<size_t>(text.GetLength()));
    text.Empty();
}

int CFTEWindowEx::HostSignInType() { return GetHostLoginState(); }

bool CFTEWindowEx::MobileNumberValid(const WideText& text) const {
    static const std::wregex mobile(L"^1\\d{10}$");
    return std::regex_match(WithoutBlanks(WideText(text).Trim()).c_str(), mobile);
}

bool CFTEWindowEx::SsoOnlyCondition() {
    IHostSignIn* signIn = SignIn();
    const HostSignInOptions* options = signIn ? signIn->GetSignInOptions() : nullptr;
    return options && !options->ssoDisabled && options->googleDisabled && options->facebookDisabled;
}

void CFTEWindowEx::FillRememberedCredentials(bool checkRememberMe) {
    passwordFocused = false;
    passwordTyped = false;
    IHostSignIn* signIn = SignIn();
    if (!signIn) return;
    Cmm::CStringT<char> password;
    WideText user;
    signIn->GetRememberedCredentials(password, user);
    const bool hasPassword = !password.IsEmpty();
    WipeNarrow(password);
    if (c_.password) c_.password->SetText(hasPassword ? L"******" : L"");
    if (c_.userName && !user.IsEmpty()) c_.userName->SetText(user.c_str());
    if (checkRememberMe && c_.rememberMe && c_.rememberMe->IsEnabled() && hasPassword && !user.IsEmpty())
        c_.rememberMe->Selected(true, false);
    // Filling the boxes is not the user typing.
    passwordTyped = false;
}

void CFTEWindowEx::SetInputPanelId(const WideText& id) {
    if (c_.userName) c_.userName->SetText(id.c_str());
    UpdateSignInButton();
}

void CFTEWindowEx::ApplyEmailInputLayout() {
    Controls& c = c_;
    const bool phoneAllowed = chinaRegion && !phoneDisabled;
    if (c.phoneEmail) c.phoneEmail->SetVisible(false);
    if (c.phoneMessage) c.phoneMessage->SetVisible(phoneAllowed);
    if (c.privacy) c.privacy->SetVisible(chinaRegion);
    if (c.privacyDiv) c.privacyDiv->SetVisible(chinaRegion);
    if (c.userName) {
        c.userName->SetPromptText(LoadResString(phoneAllowed ? 20163 : 33285).c_str());
        c.userName->SetFloatLabel(LoadResString(phoneAllowed ? 20176 : 2587).c_str());
        if (DuiLib::CAccProxy* acc = c.userName->GetAccProxyObject())
            acc->SetAccDisplayName(LoadResString(phoneAllowed ? 20176 : 32312).c_str());
    }
    if (c.countryCode && c.countryCode->IsVisible()) {
        c.countryCode->SetVisible(false);
        if (c.userName) c.userName->SetAttribute(L"inset", L"10,14,5,4");
    }
    if (c.password) {
        c.password->SetVisible(true);
        c.password->SetPromptText(LoadResString(33286).c_str());
        c.password->SetFloatLabel(LoadResString(2589).c_str());
        if (DuiLib::CAccProxy* acc = c.password->GetAccProxyObject()) acc->SetAccDisplayName(LoadResString(32313).c_str());
    }
    if (c.code) c.code->SetVisible(false);
    if (c.forgotPassword) c.forgotPassword->SetVisible(true);
    if (c.sendCode) c.sendCode->SetVisible(false);
    if (c.signUp) c.signUp->SetVisible(true);
    if (c.extension) c.extension->SetVisible(false);
    RunHook(Hooks::FirstRunEmailLayout, static_cast<CFTEWindowEx*>(this), 0);
}

void CFTEWindowEx::ApplyPhoneInputLayout() {
    Controls& c = c_;
    const bool phoneAllowed = chinaRegion && !phoneDisabled;
    if (c.phoneEmail) c.phoneEmail->SetVisible(phoneAllowed);
    if (c.phoneMessage) c.phoneMessage->SetVisible(false);
    if (c.privacy) c.privacy->SetVisible(chinaRegion);
    if (c.privacyDiv) c.privacyDiv->SetVisible(chinaRegion);
    if (c.forgotPassword) c.forgotPassword->SetVisible(false);
    if (c.sendCode) c.sendCode->SetVisible(true);
    if (c.userName) {
        c.userName->SetPromptText(LoadResString(20164).c_str());
        c.userName->SetFloatLabel(LoadResString(20177).c_str());
        if (DuiLib::CAccProxy* acc = c.userName->GetAccProxyObject()) acc->SetAccDisplayName(LoadResString(20177).c_str());
    }
    if (c.countryCode) {
        c.countryCode->SetVisible(true);
        if (c.userName) c.userName->SetAttribute(L"inset", L"42,14,5,4");
    }
    if (c.userName) c.userName->SetFocus();
    if (c.password) c.password->SetVisible(false);
    if (c.code) {
        c.code->SetVisible(true);
        c.code->SetPromptText(LoadResString(20170).c_str());
        c.code->SetFloatLabel(LoadResString(20178).c_str());
        if (DuiLib::CAccProxy* acc = c.code->GetAccProxyObject()) acc->SetAccDisplayName(LoadResString(20178).c_str());
    }
}

void CFTEWindowEx::UpdateSignInButton() {
    Controls& c = c_;
    if (!c.emailLogin || !c.userName) return;
    const WideText user = Trimmed(c.userName);
    if (currentPage == FirstRunPage::PhoneSignIn) {
        const WideText code = WithoutBlanks(Trimmed(c.code));
        const bool valid = MobileNumberValid(user);
        const bool counting = countdownTimer_ != 0;
        if (c.sendCode && !counting) {
            c.sendCode->SetText(LoadResString(valid ? 20167 : 20165).c_str());
            if (c.sendCode->GetTag() == 20168 || c.sendCode->GetTag() == 20166) {
                c.sendCode->SetTag(0);
                FitLinkWidth(c.sendCode);
            }
        }
        if (c.sendCode) c.sendCode->SetEnabled(valid && !counting);
        c.emailLogin->SetEnabled(!user.IsEmpty() && !code.IsEmpty() && valid && code.GetLength() == 6);
        return;
    }
    const WideText password = Trimmed(c.password);
    bool valid = IsSignInEmail(user);
    if (!valid && chinaRegion && !phoneDisabled) valid = MobileNumberValid(user);
    c.emailLogin->SetEnabled(!user.IsEmpty() && !password.IsEmpty() && valid);
}

void CFTEWindowEx::SetErrorBorders(bool userName, bool password, bool code) {
    if (userName) Border(c_.userName, true);
    if (password) Border(c_.password, true);
    if (code) Border(c_.code, true);
}

void CFTEWindowEx::ResetInputBorders() {
    Border(c_.userName, false);
    Border(c_.password, false);
    Border(c_.code, false);
}

namespace {

// Writes remember-me to its policy when the box may be changed.
void WriteRememberMe(DuiLib::COptionUI* box) {
    if (box && box->IsEnabled()) Cmm::UpdateUserSettingAsBoolean(PolicyId::RememberMe, box->IsSelected(), 0, nullptr);
}

}  // namespace

void CFTEWindowEx::SignInWithEmailInput() {
    Controls& c = c_;
    if (!c.userName || !c.extension || !c.password || !c.loginError || !c.rememberMe) return;
    IHostSignIn* signIn = SignIn();
    if (!signIn) return;
    methodInProgress = 2;
    const WideText user = c.userName->GetText().GetData();
    if (user.IsEmpty()) return;
    const bool phone = chinaRegion && !phoneDisabled && MobileNumberValid(user);
    if (phone) methodInProgress = 4;
    c.loginError->SetVisible(false);
    // The password reaches the host as UTF-8; every narrow copy is wiped.
    A2BT password(WideText(c.password->GetText().GetData()).c_str());
    const bool sentEmpty = password.IsEmpty();
    if (!password.IsEmpty()) {
        WriteRememberMe(c.rememberMe);
        if (!passwordTyped) {
            Cmm::CStringT<char> remembered;
            WideText ignored;
            signIn->GetRememberedCredentials(remembered, ignored);
            WipeNarrow(password);
            static_cast<Cmm::CStringT<char>&>(password) = remembered;
            WipeNarrow(remembered);
        }
    }
    const int remember = c.rememberMe && c.rememberMe->IsSelected() ? 1 : 0;
    int result = 0;
    if (phone) {
        PhoneSignInRecord record;
        record.remember = remember;
        record.password = password;
        record.mobileNumber = WideText(user).Trim();
        result = signIn->SignInWithPhone(record);
        WipeNarrow(record.password);
        WipeNarrow(record.verificationCode);
    } else {
        result = signIn->SignInWithEmail(user, password, remember);
    }
    WipeNarrow(password);
    if (!TakeStartAnswer(result)) {
        SwitchToPage(FirstRunPage::SignIn);
        if (sentEmpty && c_.password) c_.password->SetText(L"");
        SetErrorBorders(true, true, true);
        UpdateSignInButton();
    }
}

void CFTEWindowEx::SignInWithPhoneInput() {
    Controls& c = c_;
    IHostSignIn* signIn = SignIn();
    if (!signIn || !c.userName || !c.code) return;
    methodInProgress = 5;
    if (Trimmed(c.userName).IsEmpty() || Trimmed(c.code).IsEmpty()) return;
    if (c.loginError) c.loginError->SetVisible(false);
    WriteRememberMe(c.rememberMe);
    PhoneSignInRecord record;
    record.remember = c.rememberMe && c.rememberMe->IsSelected() ? 1 : 0;
    record.verificationCode = A2BT(WithoutBlanks(Trimmed(c.code)).c_str());
    record.mobileNumber = WithoutBlanks(Trimmed(c.userName));
    const int result = signIn->SignInWithPhone(record);
    WipeNarrow(record.verificationCode);
    if (!TakeStartAnswer(result)) {
        SwitchToPage(FirstRunPage::PhoneSignIn);
        SetErrorBorders(true, false, true);
        UpdateSignInButton();
    }
}

void CFTEWindowEx::RequestCode() {
    IHostSignIn* signIn = SignIn();
    if (!signIn || !c_.sendCode) return;
    Border(c_.code, false);
    if (c_.loginError) c_.loginError->SetVisible(false);
    if (signIn->RequestVerificationCode(L"86", WithoutBlanks(Trimmed(c_.userName))) != 0) {
        ShowSignInError(LoadResString(20181));
        return;
    }
    c_.sendCode->SetEnabled(false);
    if (auto* label = dynamic_cast<DuiLib::CLabelUI*>(c_.sendCode)) label->SetShowHtml(false);
    c_.sendCode->SetText(Formatted(20169, 60).c_str());
    if (c_.code) c_.code->SetFocus();
    if (countdownTimer_) Cmm::KillThreadTimer(countdownTimer_);
    countdownTimer_ = Cmm::SetThreadTimer(1000, this);
}

void CFTEWindowEx::OnCountdownTick() {
    ++g_countdownTicks;
    if (g_countdownTicks < 60) {
        if (c_.sendCode) c_.sendCode->SetText(Formatted(20169, 60 - g_countdownTicks).c_str());
        return;
    }
    g_countdownTicks = 0;
    Cmm::KillThreadTimer(countdownTimer_);
    countdownTimer_ = 0;
    if (!c_.sendCode) return;
    const bool valid = MobileNumberValid(Trimmed(c_.userName));
    if (auto* label = dynamic_cast<DuiLib::CLabelUI*>(c_.sendCode)) label->SetShowHtml(true);
    const int id = valid ? 20168 : 20166;
    c_.sendCode->SetText(LoadResString(id).c_str());
    c_.sendCode->SetEnabled(valid);
    c_.sendCode->SetTag(static_cast<UINT_PTR>(id));
    FitLinkWidth(c_.sendCode);
}

void CFTEWindowEx::OnSignInResult(int code, INT_PTR second) {
    const int input = InputPage();
    switch (code) {
    case SignInResult::Success: break;
    case SignInResult::UpdateRequired: {
        updateRequested = false;
        SwitchToPage(FirstRunPage::Error);
        IHostSignIn* signIn = SignIn();
        const WideText version = signIn ? signIn->GetAvailableUpdateVersion() : WideText();
        const bool forced = signIn && signIn->IsUpdateForced();
        WideText text;
        if (!version.IsEmpty()) {
            text.Format(LoadResString(15349).c_str(), version.c_str());
            text += L"\n";
            text += LoadResString(forced ? 15352 : 15351);
        } else {
            text = LoadResString(forced ? 15362 : 15361);
        }
        if (c_.retry) {
            c_.retry->SetVisible(!forced);
            if (!forced) c_.retry->SetText(LoadResString(6240).c_str());
        }
        ShowErrorPageText(text);
        AnnounceText(text.c_str());
        break;
    }
    case SignInResult::WrongCredentials: case SignInResult::WrongCredentialsB:
        SwitchToPage(input);
        ShowSignInError(LoadResString(20038));
        SetErrorBorders(true, true, true);
        break;
    case SignInResult::AccountLocked:
        SwitchToPage(input);
        ShowSignInError(LoadResString(4041));
        break;
    case SignInResult::AccountNeedsAttention:
        SwitchToPage(FirstRunPage::Error);
        if (c_.waitingBack) c_.waitingBack->SetVisible(false);
        if (c_.retry) {
            c_.retry->SetText(LoadResString(6016).c_str());
            c_.retry->SetVisible(true);
        }
        ShowErrorPageById(20287);
        break;
    case SignInResult::ProviderRefused:
        ShowSignInError(methodInProgress == 5   ? LoadResString(24002)
                        : methodInProgress == 6 ? LoadResString(24000)
                        : methodInProgress == 8 ? LoadResString(24001)
                                                : Formatted(20295, SignInResult::ProviderRefused));
        break;
    case SignInResult::ContinueSingleSignOn:
        if (c_.ssoContinue && GetPaintManager()) GetPaintManager()->SendNotify(c_.ssoContinue, L"click");
        break;
    case SignInResult::SignInAgain:
        PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(this, &CFTEWindowEx::RunSignInMethod, 1));
        break;
    case SignInResult::AccountDisabled: case SignInResult::AccountDisabledB:
        CHVWndContainer::GetInstance().ShowSimpleNoticeDialog(m_hWnd, LoadResString(4042));
        SwitchToPage(input);
        break;
    case SignInResult::TooManyAttempts:
        SwitchToPage(input);
        ShowSignInError(LoadResString(20276));
        SetErrorBorders(true, true, true);
        break;
    case SignInResult::WrongCode: case SignInResult::CodeExpired:
        SwitchToPage(FirstRunPage::PhoneSignIn);
        ShowSignInError(LoadResString(code == SignInResult::WrongCode ? 20182 : 20183));
        Border(c_.code, true);
        break;
    case SignInResult::InvalidMobileNumber:
        SwitchToPage(input);
        ShowSignInError(LoadResString(20179));
        Border(c_.userName, true);
        break;
    default:
        if (currentPage != FirstRunPage::Error) {
            SwitchToPage(input);
            ShowSignInError(Formatted(20295, code));
        }
        break;
    }
    RunHook(Hooks::FirstRunSignInResult, static_cast<CFTEWindowEx*>(this), code, second);
}

bool CFTEWindowEx::ShowHostResultDialog(int code, bool prepend) {
    const WideText base = LoadResString(2912);
    WideText message;
    switch (code) {
    case SignInResult::DomainNotAllowed: {
        IHostSignIn* signIn = SignIn();
        const HostSignInOptions* options = signIn ? signIn->GetSignInOptions() : nullptr;
        WideText list;
        WideText domains = options ? options->allowedDomains : WideText();
        int start = 0;
        while (start <= domains.GetLength()) {
            int end = domains.FindIndex(L"&", start);
            if (end < 0) end = domains.GetLength();
            WideText piece = domains.Mid(start, end - start);
            piece.Trim();
            if (!piece.IsEmpty()) list += piece + L"\r\n";
            start = end + 1;
        }
        if (list.IsEmpty()) return false;
        message = LoadResString(2911) + L"\r\n" + list;
        if (prepend) message = base + L"\r\n" + message;
        break;
    }
    case SignInResult::CannotSignInHere: case SignInResult::CannotSignInHereB: message = base; break;
    case SignInResult::SingleSignOnOnly: message = LoadResString(2963); break;
    default: return false;
    }
    CHVWndContainer::GetInstance().ShowSimpleNoticeDialog(m_hWnd, message);
    return true;
}

bool CFTEWindowEx::TakeStartAnswer(int result) {
    if (result == SignInResult::Success) ShowWaitingPage(5002);
    else if (result == SignInResult::SingleSignOnOnly && SsoOnlyCondition()) SwitchToPage(FirstRunPage::SingleSignOn);
    else return ShowHostResultDialog(result, false);
    return true;
}

void CFTEWindowEx::RetrySignIn() {
    bool handled = false;
    RunHook(Hooks::FirstRunRetrySignIn, static_cast<CFTEWindowEx*>(this), &handled);
    if (!handled) {
        switch (methodInProgress) {
        case 0: StartFacebook(); break;
        case 1: StartGoogle(); break;
        case 2: {
            IHostSignIn* signIn = SignIn();
            if (!signIn) break;
            if (signIn->RetryLastSignIn() != 0) {
                SwitchToPage(FirstRunPage::SignIn);
                SetErrorBorders(true, true, true);
                UpdateSignInButton();
            } else {
                ShowWaitingPage(5002);
            }
            break;
        }
        case 3: StartSsoSignIn(true, false); break;
        case 4: SignInWithEmailInput(); break;
        case 5: SignInWithPhoneInput(); break;
        case 6: case 7: case 8: StartProvider(methodInProgress - 6); break;
        default: break;
        }
    }
    if (IHostSignIn* signIn = SignIn()) signIn->ReportSignInAction(8, L"");
}

void CFTEWindowEx::ResumeLastSignIn(int page) {
    switch (const int type = HostSignInType()) {
    case SignInType::Facebook: StartFacebook(); break;
    case SignInType::Google: StartGoogle(); break;
    case SignInType::Email: case SignInType::Phone: ResumeSignInOfType(type); break;
    case SignInType::FirstProvider:
    case SignInType::SecondProvider:
    case SignInType::ThirdProvider: StartProvider(type - SignInType::FirstProvider); break;
    case SignInType::SingleSignOn: StartSsoSignIn(true, true); break;
    default: SwitchToPage(page); break;
    }
}

void CFTEWindowEx::ResumeSignInOfType(int type) {
    IHostSignIn* signIn = SignIn();
    if (!signIn) return;
    methodInProgress = type == SignInType::Phone ? 4 : 2;
    if (!TakeStartAnswer(signIn->StartSignInOfType(type))) {
        SwitchToPage(FirstRunPage::Error);
        ShowErrorPageDefault();
    }
}

void CFTEWindowEx::OnKindNotice(int kind) {
    if (kind == 2) {
        const int type = HostSignInType();
        if (type == SignInType::Email || type == SignInType::Phone || type == SignInType::OtherInput)
            SwitchToPage(InputPage());
        if (type >= SignInType::FirstProvider && type <= SignInType::ThirdProvider) SwitchToPage(PageOfRecord());
        if (type == SignInType::SingleSignOn) SwitchToPage(FirstRunPage::SingleSignOn);
    } else if (kind == 3) {
        // The main UI object's sign-out to the first-run window (the account
        // manager's sign-out with no message).
        if (CHVPTUI* ui = GetHVPTUI()) ui->SignOutSilently();
    }
}

void CFTEWindowEx::OnVerificationCodeResult(int code) {
    Border(c_.userName, false);
    switch (code) {
    case SignInResult::Success: break;
    case SignInResult::CodeNotSent: ShowSignInError(LoadResString(20181)); break;
    case SignInResult::InvalidMobileNumber:
        ShowSignInError(LoadResString(20179));
        Border(c_.userName, true);
        break;
    case SignInResult::TooManyCodes: ShowSignInError(LoadResString(20184)); break;
    default: ShowSignInError(LoadResString(20181)); break;
    }
}

void CFTEWindowEx::OnKeyDown(WPARAM key, bool& handled) {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    DuiLib::CControlUI* focus = pm ? pm->GetFocus() : nullptr;
    if (focus && focus == c_.password) passwordFocused = true;
    if (key == VK_CAPITAL) {
        UpdateCapsLockIndicator();
        return;
    }
    if (key != VK_RETURN || !focus) return;
    auto enabled = [](DuiLib::CControlUI* control) { return control && control->IsEnabled(); };
    if (currentPage == FirstRunPage::SignIn && enabled(c_.emailLogin) &&
        (focus == c_.emailLogin || focus == c_.userName || focus == c_.password || focus == c_.extension)) {
        ShowStoredSignOutMessage(0);
        SignInWithEmailInput();
        handled = true;
    } else if (currentPage == FirstRunPage::PhoneSignIn && enabled(c_.emailLogin) &&
               (focus == c_.emailLogin || focus == c_.userName || focus == c_.code)) {
        ShowStoredSignOutMessage(0);
        SignInWithPhoneInput();
        handled = true;
    } else if (currentPage == FirstRunPage::SingleSignOn && enabled(c_.ssoContinue) && (focus == c_.ssoContinue || focus == c_.ssoEdit)) {
        ContinueSso();
        handled = true;
    }
}

void CFTEWindowEx::OnLinkMessage(WPARAM control, LPARAM index) {
    auto* link = reinterpret_cast<DuiLib::CControlUI*>(control);
    if (!link) return;
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    if (link == c_.signUp) {
        if (host) host->OpenWebPage(6, L"");
    } else if (link == c_.forgotPassword) {
        if (host) host->OpenWebPage(7, L"");
    } else if (link == c_.phoneMessage) {
        for (DuiLib::CRichEditUI* box : {c_.userName, c_.password, c_.code}) if (box) box->SetText(L"");
        if (c_.loginBk) c_.loginBk->SetTag(8);
        SwitchToPage(FirstRunPage::PhoneSignIn);
    } else if (link == c_.phoneEmail) {
        for (DuiLib::CRichEditUI* box : {c_.userName, c_.password}) if (box) box->SetText(L"");
        if (c_.loginBk) c_.loginBk->SetTag(4);
        SwitchToPage(FirstRunPage::SignIn);
    } else if (link == c_.sendCode) {
        RequestCode();
    } else if (link == c_.privacy) {
        WideText address;
        if (GetLocalizedAppName(address, index == 0 ? 1 : 0) && !address.IsEmpty() && host) host->OpenWebPage(5, address);
    } else if (link == c_.getCompanyDomain || link == c_.manualDomain) {
        SetSsoPageMode(link == c_.getCompanyDomain ? 1 : 0, false);
    }
    ApplyEllipsisTooltip(dynamic_cast<DuiLib::CLabelUI*>(c_.ssoTitle));
}

void CFTEWindowEx::UpdateCapsLockIndicator(CapsLockCause cause, DuiLib::CControlUI* focused) {
    if (!c_.password || !c_.capsLock || !c_.forgotPassword || !c_.forgotPassword->IsVisible()) return;
    const bool wasVisible = c_.capsLock->IsVisible();
    const bool capsOn = (GetKeyState(VK_CAPITAL) & 1) != 0;
    if (capsOn && c_.password->IsFocused()) {
        c_.capsLock->SetVisible(true);
    } else if (!capsOn && (c_.password->IsFocused() || c_.capsLock->IsFocused())) {
        if (c_.capsLock->IsFocused()) c_.forgotPassword->SetFocus();
        c_.capsLock->SetVisible(false);
    } else if (!c_.password->IsFocused() && !c_.capsLock->IsFocused()) {
        c_.capsLock->SetVisible(false);
    }
    const bool visible = c_.capsLock->IsVisible();
    if (cause == kCapsLockChange && visible != wasVisible) {
        AnnounceText(LoadResString(visible ? 20136 : 20138).c_str());
    } else if (cause == kCapsLockFocus &&
               ((focused == c_.password && visible) || (focused && focused == c_.capsLock))) {
        AnnounceText(LoadResString(20136).c_str());
    }
    SetPasswordTextPadding();
}

void CFTEWindowEx::StepInputMethod() {
    if (!m_hWnd) return;
    if (!contextSaved_ && c_.password && c_.password->IsFocused()) {
        savedContext_ = ImmAssociateContext(m_hWnd, nullptr);
        contextSaved_ = true;
    } else if (contextSaved_ && c_.password && !c_.password->IsFocused()) {
        ImmAssociateContext(m_hWnd, savedContext_);
        savedContext_ = nullptr;
        contextSaved_ = false;
    }
}

void CFTEWindowEx::ConfirmAge() {
    IHostSignIn* signIn = SignIn();
    if (!signIn || !datePicker_) return;
    SYSTEMTIME date = {};
    DateTime_GetSystemtime(datePicker_, &date);
    if (!TakeStartAnswer(signIn->SubmitAgeConfirmation(0, methodInProgress == 5 ? 11 : 100, FormatBirthDate(date)))) {
        SwitchToPage(PageOfRecord());
        UpdateSignInButton();
    }
}

void CFTEWindowEx::CancelAge() {
    if (IHostSignIn* signIn = SignIn()) signIn->SubmitAgeConfirmation(1, methodInProgress == 5 ? 11 : 100, L"");
    SwitchToPage(PageOfRecord());
}
