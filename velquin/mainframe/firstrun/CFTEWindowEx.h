#pragma once

#include <memory>
#include <vector>

#include "bases/CPTUIEventHandlerBase.h"
#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

class CLoginFBDlg;
class CCustomizableItemComboUI;
class IHostSignIn;
class IHVPTAppAPI;
struct HostSignInOptions;
namespace DuiLib {
class CRichEditUI;
class COptionUI;
class CButtonUI;
}

// The first-run window's sign-in methods: 0 single sign-on, 1 Google,
// 2 Facebook, 3-5 the three further providers, 6 further methods.
enum LoginUIButtonType { kLoginSso = 0, kLoginGoogle, kLoginFacebook, kLoginProviderA, kLoginProviderB,
                         kLoginProviderC, kLoginMore };

// One entry of the window's sign-in method list.
struct SignInMethodEntry {
    int type = -1;
    Cmm::CStringT<wchar_t> icon;
    Cmm::CStringT<wchar_t> text;
};

// True when `text` names the government-cloud domain or one of its
// sub-domains, label by label (empty: false).
bool IsGovDomain(const Cmm::CStringT<wchar_t>& text);
// The single-sign-on address for `address`: "/sso/login?client=desktop"
// appended, "https://" put in front unless it already starts with it (an
// "http://" start becomes "https://"), and "&qm-cid=<id>" for a client id.
Cmm::CStringT<wchar_t> BuildSsoSignOnAddress(const Cmm::CStringT<wchar_t>& address,
                                             const Cmm::CStringT<wchar_t>& clientId);

// True when `text` is an e-mail address as the sign-in boxes take it.
bool IsSignInEmail(const Cmm::CStringT<wchar_t>& text);

// The application property ("PT" section) that remembers whether single
// sign-on last opened in the default browser ("1") or not ("0").
constexpr const wchar_t* kSsoInBrowserProperty = L"com.qumo.account.sso.login.open.in.default.browser";

// Overwrites a narrow copy of a secret and empties it.
void WipeNarrow(Cmm::CStringT<char>& text);

// The first-run window's pages (SwitchToPage); each shows its own panels
// at its own window size.
namespace FirstRunPage {
constexpr int Start = 0;
constexpr int WebView = 1;        // the sign-in web page
constexpr int WebViewSquare = 2;  // the web page at 650 x 650
constexpr int WebViewWide = 3;    // the web page at 700 x 450
constexpr int SignIn = 4;         // e-mail sign-in and the method buttons
constexpr int Waiting = 5;
constexpr int Error = 6;
constexpr int SingleSignOn = 7;
constexpr int PhoneSignIn = 8;
constexpr int Age = 9;            // the age confirmation
}  // namespace FirstRunPage

// The first-run sign-in and join window: class "QPFTEWndClass", layout 360.
// One window holds every page (start, web view, sign-in, waiting, error,
// single sign-on, phone, age); switching pages shows and hides groups of
// controls and resizes the window. It collects input, calls the host's
// sign-in operations and reacts to the host's notifications. The window
// container makes it (hook 11 point 116); the object deletes itself when its
// window gets its final message.
class CFTEWindowEx : public CQUIWindowBaseImpl,
                     public INotifcationHandler,
                     public Cmm::CTimerProc,
                     public CPTUIEventHandlerBase {
public:
    // Subscribes to the first-run window's codes and builds the method list.
    CFTEWindowEx();
    ~CFTEWindowEx() override;

    UINT GetSkinResId() override { return 360; }
    // Custom controls of layout 360 ("ButtonUIWithMiddleDot",
    // "CustomizeLabelModeRichEditUI", "TCombo"); null for any other name.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

    // Switches to page 0-9 (page 0 is the start page): hook 2 point 46 may
    // take the switch; otherwise the page is stored, shown and sized.
    virtual void SwitchToPage(int page);
    // A single-sign-on request handed over by the main UI object: domain,
    // host sign-in type, suffix, text and whether to apply the type.
    virtual void PrefillSsoRequest(const Cmm::CStringT<wchar_t>& domain, int type,
                                    const Cmm::CStringT<wchar_t>& suffix, const Cmm::CStringT<wchar_t>& text,
                                    int apply);
    // Puts the id the host asks to sign in with into the user-name box.
    virtual void SetInputPanelId(const Cmm::CStringT<wchar_t>& id);
    // The window's own show operation: hidden while the host suppresses the
    // first-run window, else the domain combos are refreshed first.
    virtual void ShowWindowCommand(int command);
    // True when the error page offers the update (its retry button reads the
    // update text).
    virtual bool IsInputTextDefault();
    // Shows (flag 1) or clears (0) the stored sign-out message
    // (`messageText`); the message is emptied either way.
    virtual void ShowMessage(int flag) { ShowStoredSignOutMessage(flag); }
    void ShowStoredSignOutMessage(int flag);

    // Displays shared by the flows.
    void ShowSignInError(const Cmm::CStringT<wchar_t>& text);
    void ShowErrorPageText(const Cmm::CStringT<wchar_t>& text);
    void ShowErrorPageById(int id);
    void ShowWaitingText();
    void ShowWaitingPage(int textId);
    void ShowErrorPageDefault();
    // The waiting text of the host's sign-in type: 4025 Facebook, 4028
    // Google, 5002 the other sign-in types, 0 (no text) without one.
    int WaitingTextOfHostType();

    // The layout's control notifications go to the pages' handler.
    void OnNotify(DuiLib::TNotifyUI& msg) override { OnControlNotify(msg); }

    // INotifcationHandler
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    // Cmm::CTimerProc
    void OnTimer(HWND window, UINT message, UINT_PTR id, DWORD time) override;

    // The page shown; hook 2 point 46 sets it for the customized window.
    int currentPage = 0;
    // A sign-in step is pending.
    int busy = 0;
    Cmm::CStringT<wchar_t> messageText;
    // The user typed into the password box.
    bool passwordTyped = false;
    bool passwordFocused = false;
    // Which flow started last (0 Facebook, 1 Google, 2 e-mail, 3 single
    // sign-on, 4 e-mail box with a mobile number, 5 phone, 6-8 providers).
    int methodInProgress = -1;
    int waitingTextId = 5002;
    int errorTextId = 0;
    bool updateRequested = false;
    int ssoEmailMode = 0;
    Cmm::CStringT<wchar_t> ssoLookupId;
    Cmm::CStringT<wchar_t> lastSsoText;
    bool browserOptionAllowed = false;
    bool chinaRegion = false;
    bool phoneDisabled = false;
    std::vector<SignInMethodEntry> methods;

    // CPTUIEventHandlerBase: event 3 (a choice in the further-methods menu)
    // runs the method `type`; the message operation stays the base's (0).
    void OnViewEvent(int event, int32_t id, INT_PTR type, BOOL* handled) override {
        (void)id, (void)handled;
        if (event == 3) RunSignInMethod(static_cast<int>(type));
    }

    // Flows (public so the container, the hooks and tests can drive them).
    void BuildSignInMethodList();
    void RunSignInMethod(int type);
    void StartFacebook();
    void StartGoogle();
    void StartProvider(int index);
    void OpenWebSignInView();
    void FillRememberedCredentials(bool checkRememberMe);
    void UpdateSignInButton();
    void SignInWithEmailInput();
    void SignInWithPhoneInput();
    void RequestCode();
    void OnSignInResult(int code, INT_PTR second);
    bool ShowHostResultDialog(int code, bool prepend);
    // The host's answer to a sign-in the window asked it to start: 0 shows
    // the waiting page, 6005 under the single-sign-on condition the single
    // sign-on page, and a code the result dialog takes that dialog. False
    // for any other code, which the caller shows its own way.
    bool TakeStartAnswer(int result);
    void RetrySignIn();
    void ResumeLastSignIn(int page);
    void ResumeSignInOfType(int type);
    void ConfirmAge();
    void CancelAge();
    void SetSsoPageMode(int mode, bool notMatching);
    void ContinueSso();
    void StartSsoSignIn(bool useStored, bool allowBackground);
    void UpdateContinueButton();
    void RefreshSignInDomainCombo(const Cmm::CStringT<wchar_t>& suffix, bool reload);
    void RefreshSsoDomainCombo(const Cmm::CStringT<wchar_t>& suffix, bool reload);
    // The page that "back" returns to: the tag of "panel_loginbk", else 4.
    int PageOfRecord();
    // The age page's birth date as the host takes it ("2001-02-03").
    static Cmm::CStringT<wchar_t> FormatBirthDate(const SYSTEMTIME& date);

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPFTEWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND window) override;
    void InitControls() override;

    // The handlers of the window's messages and notifications. `handled`
    // left false sends the message on to the paint manager and the default.
    virtual void OnDestroyMessage(bool& handled);
    virtual void OnSizeMessage(WPARAM wParam, LPARAM lParam);
    virtual void OnCloseMessage(bool& handled);
    virtual void OnShown();
    virtual void OnKeyDown(WPARAM key, bool& handled);
    virtual void OnRestore();
    virtual void OnApplicationMessage(WPARAM page);
    virtual void OnLinkMessage(WPARAM control, LPARAM index);
    // Shows the panels of a page and sizes the window.
    virtual void ShowPagePanels(int page);
    // Refreshes the embedded browser window when there is one.
    virtual void RefreshBrowser();
    // The handler of a subscribed code.
    virtual void OnCode(NotifyCode code, UINT_PTR data, INT_PTR value);
    virtual void OnControlNotify(DuiLib::TNotifyUI& msg);

private:
    // The named controls, all null before the layout and after WM_DESTROY.
    struct Controls {
        DuiLib::CControlUI *loginBk = nullptr, *loginBack = nullptr, *versionInfo = nullptr,
                           *versionOnStart = nullptr, *loginStart = nullptr, *joinMeeting = nullptr,
                           *logo = nullptr, *startLogin = nullptr, *frontDis = nullptr, *backDis = nullptr,
                           *login3rd = nullptr, *orDivider = nullptr, *divLine = nullptr, *google = nullptr,
                           *facebook = nullptr, *sso = nullptr, *topSpace = nullptr, *bottomSpace = nullptr,
                           *errorSpace = nullptr, *loginLogo = nullptr, *companyName = nullptr,
                           *loginInput = nullptr, *loginTitle = nullptr, *signUp = nullptr,
                           *inactiveLogout = nullptr, *spaceRememberMe = nullptr, *spaceInactive = nullptr,
                           *loginRow = nullptr, *emailLogin = nullptr, *forgotPassword = nullptr,
                           *capsLock = nullptr, *loginError = nullptr, *panelSso = nullptr, *ssoTitle = nullptr,
                           *ssoBack = nullptr, *ssoContinue = nullptr, *notMatching = nullptr,
                           *changeHeight = nullptr, *getCompanyDomain = nullptr, *manualDomain = nullptr,
                           *waiting = nullptr, *waitingGif = nullptr, *waitingInfo = nullptr,
                           *errorInfo = nullptr, *waitingBack = nullptr, *retry = nullptr, *agePanel = nullptr,
                           *ageTitle = nullptr, *birthWindow = nullptr, *birthCalendar = nullptr,
                           *ageContinue = nullptr, *ageCancel = nullptr, *phoneMessage = nullptr,
                           *phoneEmail = nullptr, *countryCode = nullptr, *sendCode = nullptr,
                           *privacy = nullptr, *privacyDiv = nullptr;
        DuiLib::CRichEditUI *userName = nullptr, *extension = nullptr, *password = nullptr, *code = nullptr,
                            *ssoEdit = nullptr;
        DuiLib::COptionUI *rememberMe = nullptr, *ssoBrowser = nullptr, *radioQumo = nullptr, *radioGov = nullptr;
        DuiLib::CControlUI* searchDomain = nullptr;
        CCustomizableItemComboUI *signInCombo = nullptr, *ssoCombo = nullptr;
    };

    void FindControls();
    void SetControlTexts();
    void OnInitWindow();
    void ApplyPageLayout(int page);
    void ApplyInputPanel(int page);
    void ApplyEmailInputLayout();
    void ApplyPhoneInputLayout();
    void LayoutMethodButtons();
    void SetErrorBorders(bool userName, bool password, bool code);
    void ResetInputBorders();
    void ResizeForPage(int width, int height);
    void OnClick(DuiLib::CControlUI* control);
    void OnMethodButton(DuiLib::CControlUI* control);
    void OnSignIn();
    void OnJoin();
    void OnCountdownTick();
    void OnSsoStartTimer();
    void ApplySsoComboLook();
    void FillDomainCombo(CCustomizableItemComboUI* combo, const Cmm::CStringT<wchar_t>& suffix);
    void SynchroniseDomainType(bool withSink);
    int SelectedDomainType();
    Cmm::CStringT<wchar_t> SelectedSuffix();
    Cmm::CStringT<wchar_t> CompanyPrefix();
    Cmm::CStringT<wchar_t> DefaultSuffix();
    bool DomainChoiceOffered();
    bool SsoOnlyCondition();
    void OnSsoLookupResult(UINT_PTR record);
    void OnSsoCompletion(UINT_PTR record);
    void OnProviderResult(UINT_PTR record);
    void OnExternalResult(NotifyCode code, UINT_PTR record);
    void OnSignInAgain(const Cmm::CStringT<wchar_t>& userName, int type);
    void OnKindNotice(int kind);
    void OnVerificationCodeResult(int code);
    // What made the caps-lock indicator update: the Caps Lock key, a focus
    // change (with the control that took the focus) or a change of the
    // password box.
    enum CapsLockCause { kCapsLockKey, kCapsLockFocus, kCapsLockChange };
    void UpdateCapsLockIndicator(CapsLockCause cause = kCapsLockKey, DuiLib::CControlUI* focused = nullptr);
    void StepInputMethod();
    // Size-change delegates (CFTEWindowExLayout.cpp), bound once the layout
    // is built and removed on WM_DESTROY.
    void BindSizeDelegates(bool bind);
    bool OnMethodButtonSize(void* control);
    bool OnInputLinkSize(void* control);
    bool OnLoginRowSize(void* control);
    bool OnTextFitSize(void* control);
    bool OnSsoComboSize(void* control);
    bool OnSignInComboSize(void* control);
    void FitMethodButtonTooltip(DuiLib::CButtonUI* button);
    void LayoutInputLink();
    void SetPasswordTextPadding();
    void FitLinkWidth(DuiLib::CControlUI* link);
    void LayoutRememberMeRow();
    void PlaceDatePicker();
    void FitSignInCombo();
    void CreateDatePicker();
    void BuildPickerFont();
    int InputPage() const { return methodInProgress == 5 ? 8 : 4; }
    int HostSignInType();
    bool MobileNumberValid(const Cmm::CStringT<wchar_t>& text) const;
    void AddCrashProperty(const wchar_t* name, const wchar_t* label);

    Controls c_;
    std::unique_ptr<CLoginFBDlg> webDialog_;
    int pageAtSizeMove_ = -1;
    // Set on WM_DESTROY: the codes that need the window do nothing after it.
    bool windowDestroyed_ = false;
    bool rememberMeInitialised_ = false;
    HWND datePicker_ = nullptr;
    HFONT pickerFont_ = nullptr;
    HIMC savedContext_ = nullptr;
    bool contextSaved_ = false;
    Cmm::CStringT<wchar_t> pendingAnnouncement_;
    Cmm::CStringT<wchar_t> defaultSuffix_;
    // The single-sign-on request of the main UI object.
    bool ssoRequestPending_ = false;
    int ssoRequestType_ = 102;
    Cmm::CStringT<wchar_t> ssoRequestDomain_, ssoRequestSuffix_, ssoRequestText_;
    UINT_PTR announceTimer_ = 0, countdownTimer_ = 0, ssoStartTimer_ = 0;
};
