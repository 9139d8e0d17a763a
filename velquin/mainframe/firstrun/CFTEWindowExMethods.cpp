// Sign-in methods, external accounts and single sign-on on the first-run
// window.
#include "container/CHVWndContainer.h"
#include "notification/SinkPayloads.h"
#include "custom/CustomizationHooks.h"
#include "entry/CrashReportProperty.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/firstrun/CLoginFBDlg.h"
#include "mainframe/firstrun/SignInControls.h"
#include "mainframe/firstrun/SignInSettings.h"
#include "registry/PTUIAccessors.h"
#include "search/CCustomizableItemComboUI.h"
#include "search/TComboListItemUI.h"
#include "services/MainUIServices.h"
#include "sinks/MessengerRecords.h"
#include "sinks/SignInCodes.h"
#include "sinks/SinkRecords.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"
#include "Cmm/CmmCommandLine.h"
#include "Cmm/CmmConvert.h"
#include "Cmm/QumoAppPropData.h"


namespace {

using WideText = Cmm::CStringT<wchar_t>;

IHostSignIn* SignIn() { return dynamic_cast<IHostSignIn*>(GetHostAppAPIFromUI()); }

struct Provider {
    int hostType;
    int method;
    const wchar_t* applicationId;
};
const Provider kProviders[3] = {{21, 6, kProviderAppIdA}, {22, 7, kProviderAppIdB}, {23, 8, kProviderAppIdC}};

// An address or domain text without a leading "https://" or "http://" (any
// case), trimmed.
WideText StripScheme(WideText text) {
    text.Trim();
    WideText lower = text;
    lower.MakeLower();
    for (const wchar_t* scheme : {L"https://", L"http://"}) {
        const int length = static_cast<int>(wcslen(scheme));
        if (lower.Left(length) == scheme) return text.Mid(length).Trim();
    }
    return text;
}

// The host part of an address or domain text, lower case.
WideText HostPart(const WideText& address) {
    WideText text = StripScheme(address);
    text.MakeLower();
    for (const wchar_t* stop : {L"/", L":", L"?", L"#"}) {
        const int at = text.FindIndex(stop);
        if (at >= 0) text = text.Left(at);
    }
    return text;
}

bool BackgroundSwitchOn() {
    const Cmm::CommandLine* line = Cmm::CommandLine::ForCurrentProcess();
    return line && line->GetSwitchValue("background") == L"true";
}

}  // namespace

bool IsGovDomain(const WideText& text) {
    if (text.IsEmpty()) return false;
    WideText gov = kGovCloudDomain;
    gov.MakeLower();
    const WideText host = HostPart(text);
    if (host == gov) return true;
    const WideText tail = L"." + gov;
    return host.GetLength() > tail.GetLength() && host.Right(tail.GetLength()) == tail;
}

WideText BuildSsoSignOnAddress(const WideText& address, const WideText& clientId) {
    WideText target = StripScheme(address);
    WideText result = L"https://" + target + L"/sso/login?client=desktop";
    if (!clientId.IsEmpty()) result += L"&qm-cid=" + clientId;
    return result;
}

void CFTEWindowEx::BuildSignInMethodList() {
    methods.clear();
    chinaRegion = GetUserGeoID(GEOCLASS_NATION) == 45;
    IHostSignIn* signIn = SignIn();
    const HostSignInOptions* options = signIn ? signIn->GetSignInOptions() : nullptr;
    phoneDisabled = options && options->phoneDisabled;
    if (options && !options->ssoDisabled) methods.push_back({kLoginSso, L"SSO.svg", LoadResString(2584)});
}

void CFTEWindowEx::LayoutMethodButtons() {
    if (!c_.sso || !c_.google || !c_.facebook || !c_.topSpace || !c_.bottomSpace) return;
    DuiLib::CControlUI* buttons[3] = {c_.sso, c_.google, c_.facebook};
    for (size_t i = 0; i < 3; ++i) {
        const bool shown = i < methods.size();
        buttons[i]->SetVisible(shown);
        if (!shown) continue;
        if (auto* button = dynamic_cast<CButtonUIWithMiddleDot*>(buttons[i])) button->type = methods[i].type;
        buttons[i]->SetText(methods[i].text.c_str());
        WideText image;
        image.Format(L"res='%s' restype='QPIMGRES' dest='8,8,24,24' highcontrast_coloradaptive='true'",
                     methods[i].icon.c_str());
        buttons[i]->SetForeImage(image.c_str());
        FitMethodButtonTooltip(dynamic_cast<DuiLib::CButtonUI*>(buttons[i]));
    }
    c_.topSpace->SetVisible(methods.size() == 1);
    c_.bottomSpace->SetVisible(methods.size() == 1);
}

void CFTEWindowEx::OnMethodButton(DuiLib::CControlUI* control) {
    if (IsDoubleClickTooFast()) return;
    auto* button = dynamic_cast<CButtonUIWithMiddleDot*>(control);
    RunSignInMethod(button ? button->type : -1);
}

void CFTEWindowEx::RunSignInMethod(int type) {
    static const struct {
        const wchar_t* name;
        const wchar_t* label;
    } kProperties[] = {{L"UI_LoginWithSSO", L" LoginWithSSO"},       {L"UI_LoginWithGG", L" LoginWithGG"},
                       {L"UI_LoginWithFB", L" LoginWithFB"},         {L"UI_LoginWithWechat", L" LoginWithWechat"},
                       {L"UI_LoginWithQQ", L" LoginWithQQ"},         {L"UI_LoginWithAlipay", L" LoginWithAlipay"}};
    if (type < 0 || type > 5) return;
    AddCrashProperty(kProperties[type].name, kProperties[type].label);
    IHostSignIn* signIn = SignIn();
    switch (type) {
    case kLoginSso: SwitchToPage(FirstRunPage::SingleSignOn); return;
    case kLoginGoogle: StartGoogle(); break;
    case kLoginFacebook: StartFacebook(); break;
    default: StartProvider(type - kLoginProviderA); break;
    }
    if (signIn) signIn->ReportSignInAction(type == kLoginGoogle ? 4 : 2, L"");
}

void CFTEWindowEx::StartFacebook() {
    IHostSignIn* signIn = SignIn();
    if (!signIn) return;
    methodInProgress = 0;
    const int result = signIn->StartFacebookSignIn(0, 0);
    if (result == 0) return ShowWaitingPage(4025);
    if (ShowHostResultDialog(result, false)) return SwitchToPage(PageOfRecord());
    WideText address;
    IHostWebSignIn* web = signIn->GetWebSignInHelper();
    if (web && web->GetFacebookSignInUrl(address, 1) && !address.IsEmpty()) GetHostAppAPIFromUI()->OpenWebPage(5, address);
}

void CFTEWindowEx::StartGoogle() {
    IHostSignIn* signIn = SignIn();
    if (!signIn) return;
    methodInProgress = 1;
    const int result = signIn->StartGoogleSignIn(0, 0);
    if (result == 0) return ShowWaitingPage(4028);
    if (ShowHostResultDialog(result, false)) return SwitchToPage(PageOfRecord());
    WideText address;
    IHostWebSignIn* web = signIn->GetWebSignInHelper();
    if (web && web->GetGoogleSignInUrl(address, 1) && !address.IsEmpty()) GetHostAppAPIFromUI()->OpenWebPage(5, address);
}

void CFTEWindowEx::StartProvider(int index) {
    IHostSignIn* signIn = SignIn();
    if (!signIn || index < 0 || index > 2) return;
    const Provider& provider = kProviders[index];
    methodInProgress = provider.method;
    const int result = signIn->StartSignInOfType(provider.hostType);
    if (result == 0) return ShowWaitingPage(5002);
    if (ShowHostResultDialog(result, false)) return SwitchToPage(PageOfRecord());
    WideText address;
    IHostWebSignIn* web = signIn->GetWebSignInHelper();
    if (web && web->GetThirdPartySignInUrl(provider.hostType, address, provider.applicationId) && !address.IsEmpty())
        GetHostAppAPIFromUI()->OpenWebPage(5, address);
}

void CFTEWindowEx::OpenWebSignInView() {
    if (!IsWindow() || !webDialog_) return;
    if (webDialog_->IsWindow()) webDialog_->DestroyWindow();
    RECT empty = {};
    webDialog_->Create(m_hWnd, empty, nullptr, CLoginFBDlg::kStyle, 0);
    if (webDialog_->IsWindow()) {
        RECT client = {};
        GetClientRect(&client);
        webDialog_->SetWindowPos(nullptr, &client, SWP_NOZORDER | SWP_NOACTIVATE);
        webDialog_->ShowWindow(SW_HIDE);
    }
    if (webDialog_->AttachBrowser()) {
        webDialog_->ShowBrowser();
    } else {
        SwitchToPage(FirstRunPage::Error);
        ShowErrorPageDefault();
    }
}

void CFTEWindowEx::OnExternalResult(NotifyCode code, UINT_PTR data) {
    IHostSignIn* signIn = SignIn();
    const int type = HostSignInType();
    auto failed = [this](int result) {
        if (result == 0) return false;
        if (!ShowHostResultDialog(result, false)) {
            SwitchToPage(FirstRunPage::Error);
            ShowErrorPageDefault();
        }
        return true;
    };
    switch (code) {
    case NotifyCode::FacebookSignInRequested: {
        IHostMeetingState* state = signIn ? signIn->GetMeetingStateObject() : nullptr;
        if (state && !state->IsMeetingStarting() && !state->IsMeetingRunning()) {
            BringWindowToTop(m_hWnd);
            StartFacebook();
        }
        break;
    }
    case NotifyCode::SignInBrowserResult:
        if (data) {
            SwitchToPage(FirstRunPage::Error);
            ShowErrorPageDefault();
        } else {
            SwitchToPage(FirstRunPage::WebView);
            if (webDialog_ && webDialog_->IsWindow()) {
                webDialog_->RefreshBrowserPosition();
                webDialog_->ShowWindow(SW_SHOW);
            }
        }
        break;
    case NotifyCode::UserDataLoaded: {
        SwitchToPage(PageOfRecord());
        if (webDialog_ && webDialog_->IsWindow()) webDialog_->RelayoutBrowser();
        CHVWndContainer& container = CHVWndContainer::GetInstance();
        container.SetTopWindowState(1);
        container.HideFirstRunWindow();
        if (CMainFrameController* frame = GetMainFrameController()) frame->OpenMainFrame();
        break;
    }
    case NotifyCode::SignInBrowserReload:
        if (currentPage != FirstRunPage::Start && currentPage != FirstRunPage::SignIn) SwitchToPage(FirstRunPage::SignIn);
        RefreshBrowser();
        break;
    case NotifyCode::FacebookSignInAnswer: {
        const auto* record = ReadRecord<NotifyCode::FacebookSignInAnswer>(data, 0);
        if (!signIn || !record || (type != SignInType::Facebook && type != SignInType::None)) break;
        if (record->first) {
            SwitchToPage(FirstRunPage::Error);
            ShowErrorPageById(10730);
            break;
        }
        if (!failed(signIn->CompleteFacebookSignIn(A2BT(record->text.c_str()), record->id, record->second, 0)))
            ShowWaitingPage(4025);
        break;
    }
    case NotifyCode::GoogleSignInAnswer: case NotifyCode::GoogleSignInCodeAnswer: {
        if (!signIn || !data || (type != SignInType::Google && type != SignInType::None)) break;
        int result = 0;
        if (code == NotifyCode::GoogleSignInAnswer) {
            const auto* record = ReadRecord<NotifyCode::GoogleSignInAnswer>(data, 0);
            if (record->value) {
                SwitchToPage(FirstRunPage::Error);
                ShowErrorPageById(10730);
                break;
            }
            result = signIn->CompleteGoogleSignInRecord(record->text, record->detail, 0);
        } else {
            const auto* record = ReadRecord<NotifyCode::GoogleSignInCodeAnswer>(data, 0);
            if (record->value) {
                SwitchToPage(FirstRunPage::Error);
                ShowErrorPageById(10730);
                break;
            }
            GoogleSignInRecord google;
            google.code = record->id;
            google.state = record->text;
            result = signIn->CompleteGoogleSignIn(google, 0);
        }
        if (!failed(result)) ShowWaitingPage(4028);
        break;
    }
    case NotifyCode::BrowserSignInWaiting:
        if (type == SignInType::Google) {
            ShowWaitingPage(4028);
            if (webDialog_ && webDialog_->IsWindow()) webDialog_->ShowWindow(SW_HIDE);
        }
        break;
    default: break;
    }
}

void CFTEWindowEx::OnProviderResult(UINT_PTR data) {
    // Error flags: kind and c; code a, second b, token e, value d.
    const auto* record = ReadRecord<NotifyCode::ProviderSignInResult>(data, 0);
    IHostSignIn* signIn = SignIn();
    const int type = HostSignInType();
    const bool byProvider = type >= SignInType::FirstProvider && type <= SignInType::ThirdProvider;
    if (!record || !signIn || !(byProvider || type == SignInType::None)) return;
    if (record->kind || record->c) {
        SwitchToPage(FirstRunPage::Error);
        ShowErrorPageById(10730);
        return;
    }
    ProviderSignInRecord provider;
    provider.code = record->a;
    provider.second = record->b;
    provider.token = A2BT(record->e.c_str());
    provider.value = record->d;
    const int result = signIn->CompleteProviderSignIn(provider);
    WipeNarrow(provider.token);
    if (result == 0) ShowWaitingPage(5002);
    else if (!ShowHostResultDialog(result, false)) {
        SwitchToPage(FirstRunPage::Error);
        ShowErrorPageDefault();
    }
}

void CFTEWindowEx::OnSignInAgain(const WideText& userName, int type) {
    CHVWndContainer::GetInstance().ShowCurrentTopWindow();
    IHostSignIn* signIn = SignIn();
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    if (type == SignInType::Phone || type == SignInType::Email) {
        SwitchToPage(InputPage());
        if (!userName.IsEmpty() && c_.userName) {
            c_.userName->SetText(userName.c_str());
            if (methodInProgress == 5 && c_.code) c_.code->SetFocus();
            else if (c_.password) c_.password->SetFocus();
        }
        return;
    }
    const HostSignInOptions* options = signIn ? signIn->GetSignInOptions() : nullptr;
    IHostWebSignIn* web = signIn ? signIn->GetWebSignInHelper() : nullptr;
    WideText address;
    if (type == SignInType::Facebook || type == SignInType::Google) {
        SwitchToPage(PageOfRecord());
        if (!web || !options || !host) return;
        const bool got = type == SignInType::Google ? (!options->googleDisabled && web->GetGoogleSignInUrl(address, 1))
                                   : (!options->facebookDisabled && web->GetFacebookSignInUrl(address, 1));
        if (got && !address.IsEmpty()) host->OpenWebPage(5, address);
    } else if (type >= 21 && type <= 23) {
        SwitchToPage(PageOfRecord());
        if (web && host && web->GetThirdPartySignInUrl(type, address, L"") && !address.IsEmpty())
            host->OpenWebPage(5, address);
    } else if (type == SignInType::SingleSignOn) {
        SwitchToPage(PageOfRecord());
        if (options && !options->ssoDisabled) SwitchToPage(FirstRunPage::SingleSignOn);
    }
}

// Single sign-on.

bool CFTEWindowEx::DomainChoiceOffered() {
    IHostSignIn* signIn = SignIn();
    if (!signIn || !signIn->IsDomainChoiceAllowed()) return false;
    WideText address, prefix, suffix;
    int type = 0, fixed = 0;
    signIn->GetStoredSsoDomain(address, type, prefix, suffix, fixed);
    return fixed == 0;
}

WideText CFTEWindowEx::DefaultSuffix() {
    IHostSignIn* signIn = SignIn();
    if (!signIn) return defaultSuffix_;
    WideText address, prefix, suffix;
    int type = 0, fixed = 0;
    signIn->GetStoredSsoDomain(address, type, prefix, suffix, fixed);
    if (type == 0 && !suffix.IsEmpty()) return defaultSuffix_ = suffix;
    std::vector<WideText> domains;
    signIn->GetSsoDomainList(domains);
    for (const WideText& domain : domains) {
        if (!domain.IsEmpty() && !IsGovDomain(domain)) return defaultSuffix_ = domain;
    }
    return defaultSuffix_;
}

WideText CFTEWindowEx::CompanyPrefix() {
    IHostSignIn* signIn = SignIn();
    if (!signIn) return WideText();
    WideText address, prefix, suffix;
    int type = 0, fixed = 0;
    signIn->GetStoredSsoDomain(address, type, prefix, suffix, fixed);
    if (type == 0 || type == 2) return prefix;
    WideText rest = StripScheme(address);
    const WideText tail = DefaultSuffix();
    WideText lower = rest, lowerTail = tail;
    lower.MakeLower();
    lowerTail.MakeLower();
    if (!tail.IsEmpty() && lower.GetLength() >= lowerTail.GetLength() &&
        lower.Right(lowerTail.GetLength()) == lowerTail)
        rest = rest.Left(rest.GetLength() - tail.GetLength());
    return rest.Trim();
}

int CFTEWindowEx::SelectedDomainType() {
    CCustomizableItemComboUI* combo = currentPage == FirstRunPage::SingleSignOn ? c_.ssoCombo : c_.signInCombo;
    const int cur = combo ? combo->GetCurSel() : -1;
    return cur >= 0 ? static_cast<int>(combo->GetItemAt(cur)->GetTag()) : 0;
}

WideText CFTEWindowEx::SelectedSuffix() {
    CCustomizableItemComboUI* combo = currentPage == FirstRunPage::SingleSignOn ? c_.ssoCombo : c_.signInCombo;
    const WideText text = combo ? WideText(combo->GetText().GetData()) : WideText();
    return text.IsEmpty() ? DefaultSuffix() : text;
}

void CFTEWindowEx::SynchroniseDomainType(bool withSink) {
    IHostSignIn* signIn = SignIn();
    if (!signIn) return;
    WideText address, prefix, suffix;
    int type = 0, fixed = 0;
    signIn->GetStoredSsoDomain(address, type, prefix, suffix, fixed);
    const int selected = SelectedDomainType();
    if (selected != type) signIn->SetSsoDomain(CompanyPrefix() + SelectedSuffix(), selected);
    if (!withSink) return;
    if (IHostSsoDomainTypeSink* sink = signIn->GetSsoDomainTypeSink()) sink->SetSsoDomainType(selected);
}

void CFTEWindowEx::FillDomainCombo(CCustomizableItemComboUI* combo, const WideText& suffix) {
    IHostSignIn* signIn = SignIn();
    if (!combo || !signIn) return;
    const int wanted = suffix.IsEmpty() ? 100 : (IsGovDomain(suffix) ? 2 : 0);
    combo->RemoveAll();
    std::vector<WideText> domains;
    signIn->GetSsoDomainList(domains);
    int remembered = -1;
    for (const WideText& domain : domains) {
        if (domain.IsEmpty()) continue;
        auto* item = new TComboListItemUI(GetPaintManager(), domain.c_str());
        const int tag = IsGovDomain(domain) ? 2 : 0;
        item->SetTag(static_cast<UINT_PTR>(tag));
        combo->Add(item);
        if (remembered < 0 && tag == wanted) remembered = combo->GetCount() - 1;
        if (combo == c_.ssoCombo && c_.radioGov && c_.radioQumo)
            (tag == 2 ? c_.radioGov : c_.radioQumo)->SetText(domain.c_str());
    }
    WideText address, prefix, stored;
    int type = 0, fixed = 0;
    signIn->GetStoredSsoDomain(address, type, prefix, stored, fixed);
    if (remembered >= 0) {
        combo->SelectItemAndMark(remembered);
        if (wanted != type) SynchroniseDomainType(true);
    } else if (combo->GetCount() > 0) {
        int index = 0;
        for (int i = 0; i < combo->GetCount(); ++i) {
            if (static_cast<int>(combo->GetItemAt(i)->GetTag()) == type) {
                index = i;
                break;
            }
        }
        combo->SelectItemAndMark(index);
    }
    if (combo == c_.ssoCombo && c_.radioGov && c_.radioQumo) {
        const int cur = combo->GetCurSel();
        const bool gov = cur >= 0 && combo->GetItemAt(cur)->GetTag() == 2;
        (gov ? c_.radioGov : c_.radioQumo)->Selected(true, false);
    }
    if (combo == c_.signInCombo) combo->SetVisible(DomainChoiceOffered());
}

void CFTEWindowEx::RefreshSignInDomainCombo(const WideText& suffix, bool reload) {
    if (chinaRegion || !GetPaintManager()) return;
    if (!c_.signInCombo) {
        c_.signInCombo = dynamic_cast<CCustomizableItemComboUI*>(GetPaintManager()->FindControl(L"signin_combo_domains"));
        if (!c_.signInCombo) return;
        if (DuiLib::CAccProxy* acc = c_.signInCombo->GetAccProxyObject())
            acc->SetAccPrefixName(LoadResString(20284).c_str());
        BindSizeDelegates(true);
    } else if (!reload) {
        return;
    }
    FillDomainCombo(c_.signInCombo, suffix);
    FitSignInCombo();
}

void CFTEWindowEx::RefreshSsoDomainCombo(const WideText& suffix, bool reload) {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!pm) return;
    const bool known = c_.searchDomain && c_.radioQumo && c_.radioGov && c_.ssoCombo;
    if (known && !reload) return;
    if (!known) {
        c_.searchDomain = pm->FindControl(L"ver_search_domain");
        c_.radioQumo = dynamic_cast<DuiLib::COptionUI*>(pm->FindControl(L"radio_qumo"));
        c_.radioGov = dynamic_cast<DuiLib::COptionUI*>(pm->FindControl(L"radio_gov"));
        c_.ssoCombo = dynamic_cast<CCustomizableItemComboUI*>(pm->FindControl(L"sso_combo_domains"));
        BindSizeDelegates(true);
    }
    if (!c_.searchDomain || !c_.radioQumo || !c_.radioGov || !c_.ssoCombo) return;
    FillDomainCombo(c_.ssoCombo, suffix);
    ApplySsoComboLook();
}

void CFTEWindowEx::SetSsoPageMode(int mode, bool notMatching) {
    Controls& c = c_;
    IHostSignIn* signIn = SignIn();
    if (!signIn || !c.ssoTitle || !c.ssoEdit || !c.getCompanyDomain || !c.manualDomain || !c.changeHeight) return;
    Cmm::CStringT<char> password;
    WideText user;
    signIn->GetRememberedCredentials(password, user);
    WipeNarrow(password);
    WideText address, prefix, suffix;
    int type = 0, fixed = 0;
    signIn->GetStoredSsoDomain(address, type, prefix, suffix, fixed);
    if (mode == 1 && fixed) mode = 0;
    const bool offered = DomainChoiceOffered();
    if (mode == 0) {
        c.ssoTitle->SetText(LoadResString(20047).c_str());
        c.manualDomain->SetVisible(false);
        c.getCompanyDomain->SetVisible(!fixed);
        if (c.ssoCombo) c.ssoCombo->SetVisible(true);
        if (c.ssoBrowser) c.ssoBrowser->SetVisible(browserOptionAllowed);
        c.ssoEdit->SetText(CompanyPrefix().c_str());
        c.ssoEdit->SetPromptText(LoadResString(20041).c_str());
        c.ssoEdit->SetFloatLabel(LoadResString(33280).c_str());
        c.ssoEdit->SetEnabled(!fixed);
        if (c.searchDomain) c.searchDomain->SetVisible(false);
        ApplySsoComboLook();
        RunHook(Hooks::FirstRunSsoPage, static_cast<CFTEWindowEx*>(this));
        ssoEmailMode = 0;
    } else {
        c.ssoTitle->SetText(LoadResString(20048).c_str());
        c.manualDomain->SetVisible(true);
        c.getCompanyDomain->SetVisible(false);
        if (c.ssoCombo) c.ssoCombo->SetVisible(false);
        if (c.ssoBrowser) c.ssoBrowser->SetVisible(false);
        c.ssoEdit->SetText((lastSsoText.IsEmpty() ? user : lastSsoText).c_str());
        c.ssoEdit->SetPromptText(LoadResString(20042).c_str());
        c.ssoEdit->SetFloatLabel(LoadResString(33281).c_str());
        c.ssoEdit->SetEnabled(true);
        if (c.searchDomain) c.searchDomain->SetVisible(offered);
        ssoEmailMode = 1;
    }
    const bool searchVisible = c.searchDomain && c.searchDomain->IsVisible();
    if (c.notMatching) c.notMatching->SetVisible(notMatching);
    c.changeHeight->SetFixedHeight(searchVisible ? 8 : (notMatching ? 24 : 48));
    if (c.searchDomain) c.searchDomain->SetPadding(RECT{0, notMatching ? 0 : 8, 0, 0});
    c.ssoEdit->SetBorderColor(notMatching ? 0xFFE02828 : 0xFF909096);
    c.ssoEdit->SetFocusBorderColor(notMatching ? 0xFFE02828 : 0xFF0E71EB);
    if (browserOptionAllowed && !notMatching && !searchVisible) c.changeHeight->SetFixedHeight(18);
    c.ssoEdit->SetFocus();
    UpdateContinueButton();
}

void CFTEWindowEx::UpdateContinueButton() {
    if (!c_.ssoContinue || !c_.ssoEdit) return;
    WideText text = WideText(c_.ssoEdit->GetText().GetData()).Trim();
    if (ssoEmailMode == 1) {
        c_.ssoContinue->SetEnabled(IsSignInEmail(text));
    } else {
        c_.ssoContinue->SetEnabled(!StripScheme(text).IsEmpty());
    }
}

void CFTEWindowEx::ContinueSso() {
    if (ssoEmailMode != 1) return StartSsoSignIn(false, false);
    IHostSignIn* signIn = SignIn();
    if (!signIn || !c_.ssoEdit) return;
    methodInProgress = 3;
    const WideText text = c_.ssoEdit->GetText().GetData();
    if (text.IsEmpty()) return;
    SynchroniseDomainType(false);
    lastSsoText = text;
    signIn->LookUpSsoByEmail(text, ssoLookupId, SelectedDomainType());
    ShowWaitingPage(5002);
}

void CFTEWindowEx::StartSsoSignIn(bool useStored, bool allowBackground) {
    IHostSignIn* signIn = SignIn();
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    if (!signIn || !host) return;
    methodInProgress = 3;
    const int prepared = signIn->PrepareSsoSignIn();
    if (prepared == 0) return ShowWaitingPage(5002);
    if ((allowBackground && BackgroundSwitchOn()) ||
        ShowHostResultDialog(prepared, false)) {
        ApplyPageLayout(7);
        return;
    }
    WideText address, prefix, suffix;
    int type = 0, fixed = 0;
    signIn->GetStoredSsoDomain(address, type, prefix, suffix, fixed);
    if (!useStored) {
        const WideText typed = c_.ssoEdit ? WideText(c_.ssoEdit->GetText().GetData()).Trim() : WideText();
        if (!typed.IsEmpty()) address = typed + SelectedSuffix();
    }
    RunHook(Hooks::FirstRunSsoDomain, static_cast<CFTEWindowEx*>(this), &address);
    signIn->SetSsoDomain(address, SelectedDomainType());
    if (address.IsEmpty()) return SwitchToPage(FirstRunPage::SingleSignOn);
    const bool browser = (c_.ssoBrowser && c_.ssoBrowser->IsSelected()) || !browserOptionAllowed;
    if (browser) {
        host->OpenWebPage(5, BuildSsoSignOnAddress(address, signIn->GetSsoClientId()));
    } else {
        ShowWaitingPage(WaitingTextOfHostType());
        OpenWebSignInView();
    }
    if (browserOptionAllowed) {
        if (IQumoAppPropData* store = Cmm::GetQumoAppPropData())
            store->WriteValue(kSsoInBrowserProperty, browser ? L"1" : L"0", L"PT", 0);
    }
}

void CFTEWindowEx::OnSsoLookupResult(UINT_PTR data) {
    const auto* record = ReadRecord<NotifyCode::SsoLookupResult>(data, 0);
    if (!record || ssoLookupId.IsEmpty() || record->name != ssoLookupId) return;
    ssoLookupId.Empty();
    methodInProgress = 3;
    if (record->value == 0 && !record->text.IsEmpty()) {
        if (IHostSignIn* signIn = SignIn()) signIn->SetSsoDomain(record->text, SelectedDomainType());
        StartSsoSignIn(true, false);
        SwitchToPage(FirstRunPage::SingleSignOn);
    } else if (record->value == 0 || record->value == 2014) {
        SwitchToPage(FirstRunPage::SingleSignOn);
        SetSsoPageMode(1, true);
    } else {
        SwitchToPage(FirstRunPage::Error);
        ShowErrorPageById(20046);
    }
}

void CFTEWindowEx::OnSsoCompletion(UINT_PTR data) {
    const auto* record = ReadRecord<NotifyCode::SsoCompletion>(data, 0);
    IHostSignIn* signIn = SignIn();
    if (!record || !signIn) return;
    const int result = signIn->CompleteSsoSignIn(record->first, record->second, record->third, record->fourth);
    if (result == 0) {
        ShowWaitingPage(WaitingTextOfHostType());
    } else if (ShowHostResultDialog(result, false)) {
        ApplyPageLayout(7);
    } else {
        SwitchToPage(FirstRunPage::Error);
        ShowErrorPageDefault();
    }
}

void CFTEWindowEx::PrefillSsoRequest(const WideText& domain, int type, const WideText& suffix, const WideText& text,
                                      int apply) {
    if (chinaRegion) return;
    ssoRequestPending_ = type == SignInType::SingleSignOn;
    ssoRequestType_ = type;
    ssoRequestDomain_ = domain;
    ssoRequestSuffix_ = suffix;
    ssoRequestText_ = text;
    RefreshSignInDomainCombo(suffix, true);
    RefreshSsoDomainCombo(suffix, true);
    IHostSignIn* signIn = SignIn();
    if (apply && signIn) {
        // The stored type treats an empty suffix as the government cloud.
        const int storedType = suffix.IsEmpty() ? 2 : (IsGovDomain(suffix) ? 2 : 0);
        signIn->SetSsoDomain(type == SignInType::SingleSignOn ? text : CompanyPrefix() + SelectedSuffix(), storedType);
        if (IHostSsoDomainTypeSink* sink = signIn->GetSsoDomainTypeSink()) sink->SetSsoDomainType(storedType);
    }
    if (ssoRequestPending_) {
        if (ssoStartTimer_) Cmm::KillThreadTimer(ssoStartTimer_);
        ssoStartTimer_ = Cmm::SetThreadTimer(100, this);
    }
}

void CFTEWindowEx::OnSsoStartTimer() {
    Cmm::KillThreadTimer(ssoStartTimer_);
    ssoStartTimer_ = 0;
    if (ssoEmailMode == 1) SetSsoPageMode(0, false);
    if (c_.ssoEdit) c_.ssoEdit->SetText(ssoRequestDomain_.c_str());
    if (c_.ssoContinue) c_.ssoContinue->SetEnabled(false);
    StartSsoSignIn(false, false);
}
