// The first-run window's controls, pages, displays and control events.
#include <commctrl.h>
#include <imm.h>

#include <ctime>

#include "UIlib.h"
#include "CGifAnimUI.h"

#include "Cmm/CmmConvert.h"
#include "Cmm/QumoAppPropData.h"
#include "container/CHVWndContainer.h"
#include "custom/CustomizationHooks.h"
#include "entry/CrashReportProperty.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "window/RestoreAndCenterWindow.h"
#include "mainframe/firstrun/CLoginFBDlg.h"
#include "mainframe/firstrun/CLoginMethodMenuHelper.h"
#include "mainframe/firstrun/SignInControls.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "search/CCustomizableItemComboUI.h"
#include "services/MainUIServices.h"
#include "sinks/SignInCodes.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;
// DTM_SETMCSTYLE, which older headers leave out.
constexpr UINT kSetMonthCalStyle = DTM_FIRST + 11;

void Show(DuiLib::CControlUI* control, bool visible) {
    if (control) control->SetVisible(visible);
}

void SetText(DuiLib::CControlUI* control, int id) {
    if (control) control->SetText(LoadResString(id).c_str());
}

void SetAcc(DuiLib::CControlUI* control, int id) {
    if (!control) return;
    if (DuiLib::CAccProxy* acc = control->GetAccProxyObject()) acc->SetAccDisplayName(LoadResString(id).c_str());
}

void SetAccSuffix(DuiLib::CControlUI* control, int id) {
    if (!control) return;
    if (DuiLib::CAccProxy* acc = control->GetAccProxyObject()) acc->SetAccSuffixName(LoadResString(id).c_str());
}

// Whether the host runs a sign-in of this type (every type but None).
bool IsRunningSignInType(int type) {
    switch (type) {
    case SignInType::Facebook:
    case SignInType::Google:
    case SignInType::Phone:
    case SignInType::FirstProvider:
    case SignInType::SecondProvider:
    case SignInType::ThirdProvider:
    case SignInType::OtherInput:
    case SignInType::Email:
    case SignInType::SingleSignOn: return true;
    default: return false;
    }
}

}  // namespace

void CFTEWindowEx::InitControls() { OnInitWindow(); }

void CFTEWindowEx::FindControls() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!pm) return;
    auto find = [pm](const wchar_t* name) { return pm->FindControl(name); };
    auto edit = [pm](const wchar_t* name) { return dynamic_cast<DuiLib::CRichEditUI*>(pm->FindControl(name)); };
    auto option = [pm](const wchar_t* name) { return dynamic_cast<DuiLib::COptionUI*>(pm->FindControl(name)); };
    Controls& c = c_;
    c.loginBk = find(L"panel_loginbk");
    if (c.loginBk) c.loginBk->SetTag(4);
    c.loginBack = find(L"btn_loginback");
    c.versionInfo = find(L"lb_versioninfo");
    c.versionOnStart = find(L"re_versioninfoonstart");
    c.loginStart = find(L"panel_loginstart");
    c.joinMeeting = find(L"btn_joinmeeting");
    c.logo = find(L"btn_qumo_logo");
    c.startLogin = find(L"btn_startlogin");
    c.frontDis = find(L"ctrl_front_dis");
    c.backDis = find(L"ctrl_back_dis");
    c.login3rd = find(L"panel_login3rd");
    c.orDivider = find(L"panel_or_divider");
    c.divLine = find(L"lb_div_line");
    c.google = find(L"btn_loginwithgoogle");
    c.facebook = find(L"btn_loginwithfacebook");
    c.sso = find(L"btn_loginwithSSO");
    c.topSpace = find(L"third_panel_top_ctrl_space");
    c.bottomSpace = find(L"third_panel_bottom_ctrl_space");
    c.errorSpace = find(L"third_panel_error_ctrl_space");
    c.loginLogo = find(L"panel_loginlogo");
    c.companyName = find(L"lb_companyname");
    c.loginInput = find(L"panel_logininput");
    c.loginTitle = find(L"lb_logininput_logintitle");
    c.signUp = find(L"lb_logininput_linkSignup");
    c.userName = edit(L"edit_username");
    c.extension = edit(L"edit_extension");
    c.password = edit(L"edit_password");
    c.code = edit(L"edit_verficode");
    c.inactiveLogout = find(L"lb_inactive_logout");
    Show(c.inactiveLogout, false);
    c.spaceRememberMe = find(L"ctl_space_rememberme");
    c.spaceInactive = find(L"ctl_space_inactive");
    c.loginRow = find(L"hlayout_login");
    c.rememberMe = option(L"chk_rememberme");
    c.emailLogin = find(L"btn_emaillogin");
    c.forgotPassword = find(L"lb_logininput_linkfogetpwd");
    c.capsLock = find(L"caps_lock");
    c.loginError = find(L"lb_login_error");
    c.panelSso = find(L"panel_sso");
    c.ssoTitle = find(L"lb_ssotitle");
    c.ssoEdit = edit(L"edit_sso");
    c.ssoBack = find(L"btn_ssoback");
    c.ssoContinue = find(L"btn_continue");
    c.notMatching = find(L"lb_notmatchingdomain");
    c.changeHeight = find(L"ctlChangeHeight");
    c.getCompanyDomain = find(L"lb_getcopmanydomain");
    c.manualDomain = find(L"lb_mannuallyenterdomain");
    c.ssoBrowser = option(L"chk_sso_open_in_default_browser");
    c.waiting = find(L"panel_waiting");
    c.waitingGif = find(L"gif_waiting");
    c.waitingInfo = find(L"lb_waitinginfo");
    c.errorInfo = find(L"lb_errorinfo");
    c.waitingBack = find(L"btn_waitingback");
    c.retry = find(L"btn_retry");
    c.agePanel = find(L"panel_age_verification");
    c.ageTitle = find(L"text_age_inputtitle");
    c.birthWindow = find(L"win_birth_date");
    c.birthCalendar = find(L"calendar_birth_date");
    c.ageContinue = find(L"btn_age_confirm_continue");
    c.ageCancel = find(L"btn_age_cancel");
    c.phoneMessage = find(L"lb_phonemessage_login");
    c.phoneEmail = find(L"lb_phoneemail_login");
    c.countryCode = find(L"lb_country_code");
    c.sendCode = find(L"lb_logininput_linksendverifycode");
    c.privacy = find(L"lb_privacy_policy_and_service");
    c.privacyDiv = find(L"ctrl_privacy_div");
}

void CFTEWindowEx::SetControlTexts() {
    Controls& c = c_;
    const bool highContrast = GetPaintManager() && GetPaintManager()->IsHighContrast();
    SetText(c.loginBack, 2580);
    SetAcc(c.loginBack, 5502);
    SetText(c.joinMeeting, 6518);
    SetAcc(c.logo, 8015);
    SetText(c.startLogin, 6502);
    SetText(c.divLine, 20039);
    SetText(c.google, 2582);
    SetText(c.facebook, 2583);
    SetText(c.sso, 2584);
    SetText(c.companyName, 2585);
    SetText(c.loginTitle, 6502);
    SetText(c.signUp, 20043);
    SetAccSuffix(c.signUp, 33188);
    SetText(c.rememberMe, 20045);
    SetText(c.emailLogin, 6502);
    SetText(c.forgotPassword, highContrast ? 20133 : 20044);
    SetAcc(c.forgotPassword, 33187);
    SetAccSuffix(c.forgotPassword, 33188);
    if (c.capsLock) c.capsLock->SetToolTip(LoadResString(20136).c_str());
    SetText(c.ssoTitle, 2592);
    SetText(c.ssoBack, 2580);
    SetAcc(c.ssoBack, 5502);
    SetText(c.ssoContinue, 6108);
    SetText(c.notMatching, 20051);
    Show(c.notMatching, false);
    SetText(c.getCompanyDomain, highContrast ? 20134 : 20049);
    SetText(c.manualDomain, highContrast ? 20135 : 20050);
    SetText(c.ssoBrowser, 2891);
    SetText(c.waitingInfo, 5002);
    SetText(c.waitingBack, 2580);
    SetAcc(c.waitingBack, 5502);
    SetText(c.retry, 20040);
    SetText(c.ageTitle, 20285);
    SetText(c.ageContinue, 6108);
    SetText(c.ageCancel, 6017);
    SetText(c.phoneMessage, 20171);
    SetText(c.phoneEmail, 20172);
    Show(c.countryCode, false);
    SetText(c.sendCode, 20167);
    SetText(c.privacy, 20175);
    SetAccSuffix(c.privacy, 33188);
    if (c.userName) {
        if (auto* labelled = dynamic_cast<CCustomizeLabelModeRichEditUI*>(c.userName))
            labelled->SetFloatLabelPaddingOverride(labelled->GetInset().left);
    }
    if (c.ssoBrowser) {
        c.ssoBrowser->Selected(false, false);
        WideText value;
        if (IQumoAppPropData* store = Cmm::GetQumoAppPropData()) {
            if (store->ReadValue(kSsoInBrowserProperty, value, L"PT")) c.ssoBrowser->Selected(_wtoi(value.c_str()) != 0, false);
        }
    }
}

void CFTEWindowEx::OnInitWindow() {
    BuildPickerFont();
    rememberMeInitialised_ = false;
    FindControls();
    SetControlTexts();
    BindSizeDelegates(true);
    RunHook(Hooks::FirstRunInit, static_cast<CFTEWindowEx*>(this));
    RestoreAndCenterWindow(m_hWnd);
    CreateDatePicker();
    if (c_.versionInfo || c_.versionOnStart) {
        WideText text = LoadResString(3014);
        WideText version = Cmm::GetDisplayVersion();
        WideText formatted;
        formatted.Format(text.c_str(), version.c_str());
        if (c_.versionInfo) c_.versionInfo->SetText(formatted.c_str());
        if (c_.versionOnStart) c_.versionOnStart->SetText(formatted.c_str());
    }
    auto* signIn = dynamic_cast<IHostSignIn*>(GetHostAppAPIFromUI());
    if (signIn) {
        if (IHostMeetingHelper* meetings = signIn->GetMeetingHelper()) {
            meetings->SetMeetingDefaultTexts({LoadResString(2734), LoadResString(2735), WideText(), WideText(),
                                              LoadResString(2810), LoadResString(2783), LoadResString(2809)});
        }
        if (const HostSignInOptions* options = signIn->GetSignInOptions()) {
            if (options->ssoDisabled) Show(c_.sso, false);
            if (options->googleDisabled && options->facebookDisabled &&
                (!chinaRegion || (options->providerFlagA && options->providerFlagB))) {
                Show(c_.orDivider, false);
                Show(c_.login3rd, false);
            }
        }
        browserOptionAllowed = signIn->IsOpenInBrowserOptionAllowed();
    }
    Show(c_.ssoBrowser, browserOptionAllowed);
    GetLoginMethodMenuHelper().Init(m_hWnd, this);
    SwitchToPage(FirstRunPage::Start);
}

void CFTEWindowEx::ShowPagePanels(int page) {
    ApplyPageLayout(page);
    switch (page) {
    case 0: case 4: case 5: case 6: case 7: ResizeForPage(600, 400); break;
    case 1: ResizeForPage(HostSignInType() == SignInType::SingleSignOn ? 800 : 650, 520); break;
    case 2: ResizeForPage(650, 650); break;
    case 3: ResizeForPage(700, 450); break;
    default: break;  // 8 and 9 keep the size
    }
}

void CFTEWindowEx::ApplyPageLayout(int page) {
    Controls& c = c_;
    const bool webView = page >= 1 && page <= 3;
    Show(c.loginStart, page == FirstRunPage::Start);
    Show(c.loginLogo, page == FirstRunPage::Start);
    Show(c.loginBk, page == FirstRunPage::SignIn || page == FirstRunPage::PhoneSignIn);
    Show(c.waiting, page == FirstRunPage::Waiting || page == FirstRunPage::Error);
    Show(c.panelSso, page == FirstRunPage::SingleSignOn);
    Show(c.agePanel, page == FirstRunPage::Age);
    Show(c.birthWindow, page == FirstRunPage::Age);
    if (webDialog_ && webDialog_->IsWindow()) webDialog_->ShowWindow(webView ? SW_SHOW : SW_HIDE);
    Show(c.waitingGif, page == FirstRunPage::Waiting);
    // The waiting animation plays on the waiting page only.
    if (auto* animation = dynamic_cast<DuiLib::CGifAnimUI*>(c.waitingGif)) {
        if (page == FirstRunPage::Waiting) animation->PlayGif();
        else animation->StopGif();
    }
    Show(c.waitingInfo, page == FirstRunPage::Waiting);
    Show(c.errorInfo, page == FirstRunPage::Error);
    Show(c.waitingBack, page == FirstRunPage::Error);
    if (page == FirstRunPage::Waiting) Show(c.retry, false);
    if (page == FirstRunPage::Error) {
        Show(c.retry, true);
        SetText(c.retry, 20040);
    }
    if (page == FirstRunPage::Start) {
        for (DuiLib::CControlUI* control : {c.login3rd, c.orDivider, c.loginInput, c.loginBack}) Show(control, false);
    }
    if (page == FirstRunPage::SignIn || page == FirstRunPage::PhoneSignIn) ApplyInputPanel(page);
    if (page == FirstRunPage::SingleSignOn) {
        auto* signIn = dynamic_cast<IHostSignIn*>(GetHostAppAPIFromUI());
        browserOptionAllowed = signIn && signIn->IsOpenInBrowserOptionAllowed();
        Show(c.ssoBrowser, browserOptionAllowed);
        RefreshSsoDomainCombo(ssoRequestSuffix_, false);
        Cmm::CStringT<char> password;
        WideText user;
        if (signIn) signIn->GetRememberedCredentials(password, user);
        WipeNarrow(password);
        SetSsoPageMode(user.IsEmpty() ? 0 : 1, false);
        if (c.ssoEdit) c.ssoEdit->SetFocus();
    }
    if (page == FirstRunPage::Age) PlaceDatePicker();
    if (page == FirstRunPage::Age && datePicker_) {
        SYSTEMTIME range[2] = {};
        if (DateTime_GetRange(datePicker_, range) & GDTR_MAX) DateTime_SetSystemtime(datePicker_, GDT_VALID, &range[1]);
    }
}

void CFTEWindowEx::ApplyInputPanel(int page) {
    Controls& c = c_;
    Show(c.loginBack, true);
    Show(c.loginError, false);
    LayoutMethodButtons();
    auto* signIn = dynamic_cast<IHostSignIn*>(GetHostAppAPIFromUI());
    const HostSignInOptions* options = signIn ? signIn->GetSignInOptions() : nullptr;
    bool emailHidden = false;
    if (options && options->emailHidden) {
        emailHidden = true;
        Show(c.loginInput, false);
        Show(c.orDivider, false);
        Show(c.login3rd, false);
    } else if (options) {
        Show(c.loginInput, true);
        Show(c.orDivider, !methods.empty());
        Show(c.login3rd, !methods.empty());
    } else {
        for (DuiLib::CControlUI* control : {c.loginInput, c.orDivider, c.login3rd}) Show(control, true);
    }
    Show(c.frontDis, methods.empty() || emailHidden);
    Show(c.backDis, methods.empty() || emailHidden);
    if (page == FirstRunPage::SignIn) ApplyEmailInputLayout();
    else ApplyPhoneInputLayout();
    if (c.userName) c.userName->SetFocus();
    ResetInputBorders();
    UpdateSignInButton();
    if (page == FirstRunPage::PhoneSignIn) RunHook(Hooks::FirstRunPhoneInput, static_cast<CFTEWindowEx*>(this));
    if (page == FirstRunPage::SignIn && !chinaRegion) RefreshSignInDomainCombo(WideText(), false);
}

void CFTEWindowEx::ResizeForPage(int width, int height) {
    if (!IsWindow()) return;
    // The sizes are those of the pages, that is of the client area; the
    // system frame comes on top.
    RECT rect = {};
    GetWindowRectHdpi(&rect);
    RECT frame = {0, 0, width, height};
    DuiLib::CHighDpi::AdjustWindowRectExHdpi(&frame, GetStyle(), FALSE, GetExStyle(), this);
    rect.right = rect.left + (frame.right - frame.left);
    rect.bottom = rect.top + (frame.bottom - frame.top);
    DuiLib::CHighDpi::FitWindowRectHdpi(rect, this);
    SetWindowPosHdpi(rect, nullptr, SWP_NOZORDER);
}

void CFTEWindowEx::ShowStoredSignOutMessage(int flag) {
    const bool show = flag && !messageText.IsEmpty();
    if (show && c_.inactiveLogout) c_.inactiveLogout->SetText(messageText.c_str());
    if (!show && c_.inactiveLogout) c_.inactiveLogout->SetText(L"");
    Show(c_.inactiveLogout, show);
    Show(c_.spaceInactive, show);
    if (c_.spaceRememberMe) {
        c_.spaceRememberMe->SetVisible(true);
        c_.spaceRememberMe->SetFixedHeight(show ? 2 : 8);
    }
    messageText.Empty();
}

void CFTEWindowEx::ShowWaitingText() {
    if (c_.waitingInfo) c_.waitingInfo->SetText(LoadResString(waitingTextId).c_str());
}

void CFTEWindowEx::ShowWaitingPage(int textId) {
    waitingTextId = textId;
    SwitchToPage(FirstRunPage::Waiting);
    ShowWaitingText();
}

int CFTEWindowEx::WaitingTextOfHostType() {
    const int type = HostSignInType();
    if (type == SignInType::Facebook) return 4025;
    if (type == SignInType::Google) return 4028;
    return IsRunningSignInType(type) ? 5002 : 0;
}

void CFTEWindowEx::ShowErrorPageDefault() { ShowErrorPageById(IsRunningSignInType(HostSignInType()) ? 20046 : 0); }

void CFTEWindowEx::ShowErrorPageById(int id) {
    errorTextId = id;
    ShowErrorPageText(id ? LoadResString(id) : WideText());
}

void CFTEWindowEx::ShowErrorPageText(const WideText& text) {
    auto* label = dynamic_cast<DuiLib::CLabelUI*>(c_.errorInfo);
    if (!label) return;
    label->SetText(text.c_str());
    const RECT padding = label->GetTextPadding();
    const int height = GetLabelTextHeight(label, 600 - padding.left - padding.right);
    if (height < 67) {
        label->SetFixedHeight(height);
        label->SetToolTip(L"");
    } else {
        label->SetFixedHeight(66);
        label->SetToolTip(text.c_str());
    }
}

void CFTEWindowEx::ShowSignInError(const WideText& text) {
    if (!c_.loginError) return;
    c_.loginError->SetText(text.c_str());
    c_.loginError->SetVisible(true);
    if (c_.userName && c_.userName->IsFocused()) {
        pendingAnnouncement_ = text;
        if (announceTimer_) Cmm::KillThreadTimer(announceTimer_);
        announceTimer_ = Cmm::SetThreadTimer(5000, this);
    } else {
        AnnounceText(text.c_str());
    }
}

void CFTEWindowEx::AddCrashProperty(const wchar_t* name, const wchar_t* label) {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    WideText value;
    value.Format(L"%04u%02u%02u_%02u%02u%02u%s", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                 now.wSecond, label);
    AddCrashReportProperty(name, value.c_str());
}

void CFTEWindowEx::OnControlNotify(DuiLib::TNotifyUI& msg) {
    const bool focusBefore = c_.password && c_.password->IsFocused();
    const WideText name = msg.pSender ? WideText(msg.pSender->GetName().GetData()) : WideText();
    if (msg.sType == L"click" && msg.pSender) {
        OnClick(msg.pSender);
    } else if (msg.sType == L"textchanged") {
        if (msg.pSender == c_.ssoEdit) UpdateContinueButton();
        else if (msg.pSender == c_.userName || msg.pSender == c_.password || msg.pSender == c_.code) {
            if (msg.pSender == c_.password && passwordFocused) passwordTyped = true;
            UpdateSignInButton();
            if (msg.pSender == c_.password) UpdateCapsLockIndicator(kCapsLockChange);
        }
    } else if (msg.sType == L"itemselect") {
        if (msg.pSender == c_.ssoCombo || msg.pSender == c_.signInCombo) {
            CCustomizableItemComboUI* other = msg.pSender == c_.ssoCombo ? c_.signInCombo : c_.ssoCombo;
            auto* self = static_cast<CCustomizableItemComboUI*>(msg.pSender);
            if (self == c_.ssoCombo) ApplySsoComboLook();
            else FitSignInCombo();
            const int cur = self->GetCurSel();
            DuiLib::CControlUI* item = cur >= 0 ? self->GetItemAt(cur) : nullptr;
            if (other && item) {
                for (int i = 0; i < other->GetCount(); ++i) {
                    if (other->GetItemAt(i)->GetTag() == item->GetTag()) {
                        other->SelectItemAndMark(i);
                        break;
                    }
                }
            }
            if (c_.radioGov && c_.radioQumo) {
                (item && item->GetTag() == 2 ? c_.radioGov : c_.radioQumo)->Selected(true, false);
            }
            SynchroniseDomainType(true);
        }
    } else if (msg.sType == L"selectchanged") {
        auto* radio = dynamic_cast<DuiLib::COptionUI*>(msg.pSender);
        if (radio && radio->IsSelected() && (radio == c_.radioQumo || radio == c_.radioGov) && c_.ssoCombo) {
            const UINT_PTR tag = radio == c_.radioGov ? 2 : 0;
            int index = c_.ssoCombo->GetCount() > 0 ? 0 : -1;
            for (int i = 0; i < c_.ssoCombo->GetCount(); ++i) {
                if (c_.ssoCombo->GetItemAt(i)->GetTag() == tag) {
                    index = i;
                    break;
                }
            }
            if (index >= 0) c_.ssoCombo->SelectItem(index, false, false);
        }
    } else if (msg.sType == L"setfocus") {
        UpdateCapsLockIndicator(kCapsLockFocus, msg.pSender);
    } else if (msg.sType == L"dpi_changed") {
        BuildPickerFont();
        if (datePicker_ && pickerFont_) ::SendMessageW(datePicker_, WM_SETFONT, reinterpret_cast<WPARAM>(pickerFont_), TRUE);
    }
    StepInputMethod();
    const bool focusAfter = c_.password && c_.password->IsFocused();
    if (msg.sType == L"high_contrast_mode_changed" && focusBefore == focusAfter) {
        const bool highContrast = GetPaintManager() && GetPaintManager()->IsHighContrast();
        SetText(c_.forgotPassword, highContrast ? 20133 : 20044);
        SetText(c_.getCompanyDomain, highContrast ? 20134 : 20049);
        SetText(c_.manualDomain, highContrast ? 20135 : 20050);
    }
}

void CFTEWindowEx::OnClick(DuiLib::CControlUI* control) {
    Controls& c = c_;
    if (control == c.joinMeeting) {
        AddCrashProperty(L"UI_Join", L" Join");
        OnJoin();
    } else if (control == c.startLogin) {
        AddCrashProperty(L"UI_Host", L" Host");
        OnSignIn();
    } else if (control == c.emailLogin) {
        AddCrashProperty(L"LoginWithEmail", L" LoginWithEmail");
        ShowStoredSignOutMessage(0);
        if (currentPage == FirstRunPage::PhoneSignIn) SignInWithPhoneInput();
        else SignInWithEmailInput();
        if (auto* signIn = dynamic_cast<IHostSignIn*>(GetHostAppAPIFromUI())) signIn->ReportSignInAction(6, L"");
    } else if (control == c.loginBack) {
        AddCrashProperty(L"UI_Start", L" Start");
        SwitchToPage(FirstRunPage::Start);
    } else if (control == c.google || control == c.facebook || control == c.sso) {
        OnMethodButton(control);
    } else if (control == c.waitingBack) {
        AddCrashProperty(L"UI_Goback", L" GoBack");
        SwitchToPage(PageOfRecord());
    } else if (control == c.retry) {
        const WideText text = control->GetText().GetData();
        if (text == LoadResString(6240)) {
            updateRequested = true;
            if (CHVPTUI* ui = GetHVPTUI()) ui->StartUpdateFlow();
        } else if (text == LoadResString(6016)) {
            SwitchToPage(PageOfRecord());
        } else {
            RetrySignIn();
        }
    } else if (control == c.ssoBack) {
        SwitchToPage(PageOfRecord());
    } else if (control == c.ssoContinue) {
        AddCrashProperty(L"UI_SSOContinue", L" SSOContinue");
        ContinueSso();
    } else if (control == c.ageContinue) {
        ConfirmAge();
    } else if (control == c.ageCancel) {
        CancelAge();
    }
}

void CFTEWindowEx::OnJoin() {
    if (c_.joinMeeting) c_.joinMeeting->SetEnabled(false);
    if (auto* signIn = dynamic_cast<IHostSignIn*>(GetHostAppAPIFromUI()))
        signIn->ReportEntryPoint(2, L"From Login window button");
    if (CHVPTUI* ui = GetHVPTUI()) ui->StartInstantMeeting();
}

void CFTEWindowEx::OnSignIn() {
    bool handled = false;
    RunHook(Hooks::FirstRunSignIn, static_cast<CFTEWindowEx*>(this), &handled);
    if (!handled) {
        const int page = PageOfRecord() == 8 ? 8 : 4;
        SwitchToPage(page);
        if (page == FirstRunPage::SignIn) FillRememberedCredentials(true);
    }
    UpdateSignInButton();
}

void CFTEWindowEx::BuildPickerFont() {
    if (pickerFont_) DeleteObject(pickerFont_);
    const int height = MulDiv(24, static_cast<int>(GetScaleFactor() ? GetScaleFactor() : 100), 100);
    pickerFont_ = CreateFontW(-height, 0, 0, 0, 400, FALSE, FALSE, FALSE, 1, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, DEFAULT_PITCH, GetDefaultUIFontFace().c_str());
}

void CFTEWindowEx::CreateDatePicker() {
    if (datePicker_ && ::IsWindow(datePicker_)) return;
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_DATE_CLASSES};
    InitCommonControlsEx(&init);
    datePicker_ = CreateWindowExW(0, DATETIMEPICK_CLASSW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_RIGHTALIGN, 0,
                                  0, 0, 0, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(50000)), nullptr,
                                  nullptr);
    if (!datePicker_) return;
    if (pickerFont_) ::SendMessageW(datePicker_, WM_SETFONT, reinterpret_cast<WPARAM>(pickerFont_), TRUE);
    ::SendMessageW(datePicker_, kSetMonthCalStyle, 0, MCS_NOTODAY);
    SYSTEMTIME range[2] = {};
    GetLocalTime(&range[1]);
    range[0].wYear = static_cast<WORD>(range[1].wYear - 120);
    range[0].wMonth = 1;
    range[0].wDay = 1;
    DateTime_SetRange(datePicker_, GDTR_MIN | GDTR_MAX, range);
    if (c_.birthCalendar) {
        c_.birthCalendar->SetVisible(false);
        const std::pair<const wchar_t*, int> attributes[] = {
            {L"icon_prefix_day", 64062}, {L"icon_prefix_year", 64057}, {L"icon_prefix_month", 64058},
            {L"icon_next_tooltip", 64060}, {L"icon_prev_tooltip", 64059}, {L"icon_today_tooltip", 64061}};
        for (const auto& attribute : attributes)
            c_.birthCalendar->SetAttribute(attribute.first, std::to_wstring(attribute.second).c_str());
    }
    if (auto* host = dynamic_cast<DuiLib::CWinObjectUI*>(c_.birthWindow)) host->SetHostedWindow(datePicker_);
    Show(c_.birthWindow, true);
}

Cmm::CStringT<wchar_t> CFTEWindowEx::FormatBirthDate(const SYSTEMTIME& date) {
    WideText text;
    text.Format(L"%d-%s%d-%s%d", date.wYear, date.wMonth < 10 ? L"0" : L"", date.wMonth, date.wDay < 10 ? L"0" : L"",
                date.wDay);
    return text;
}
