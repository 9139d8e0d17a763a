// The sign-in operations of the first-run window: options, credentials,
// e-mail, phone, external accounts and single sign-on. Every operation that
// acts is recorded in the call log (plain queries are not); the answers come
// from the sign-in script.
#include "Cmm/CmmConvert.h"
#include "host/HostApp.h"
#include "sinks/SignInCodes.h"

namespace {

std::wstring Num(int64_t value) { return Cmm::Int64ToString(value).c_str(); }
std::wstring Join(std::initializer_list<std::wstring> parts) {
    std::wstring out;
    for (const std::wstring& part : parts) {
        if (!out.empty()) out += L",";
        out += part;
    }
    return out;
}
// Passwords and codes never reach the log: only how long they are.
std::wstring Secret(const Cmm::CStringT<char>& text) { return L"<" + Num(text.GetLength()) + L" bytes>"; }

}  // namespace

const HostSignInOptions* HostApp::GetSignInOptions() {
    return m_signIn.hasOptions ? &m_signIn.options : nullptr;
}

void HostApp::GetRememberedCredentials(Cmm::CStringT<char>& password, Cmm::CStringT<wchar_t>& userName) {
    password = m_signIn.rememberedPassword;
    userName = m_signIn.rememberedUser;
}

bool HostApp::IsFirstRunWindowSuppressed() {
    return m_signIn.firstRunSuppressed;
}

bool HostApp::IsOpenInBrowserOptionAllowed() {
    return m_signIn.browserOptionAllowed;
}

IHostMeetingHelper* HostApp::GetMeetingHelper() {
    if (!m_signIn.hasMeetingHelper) return nullptr;
    return Available<IHostMeetingHelper>(HostService::MeetingHelper, &m_meetingHelper);
}
IHostMeetingState* HostApp::GetMeetingStateObject() { return m_signIn.hasMeetingState ? &m_signInObjects : nullptr; }
IHostWebSignIn* HostApp::GetWebSignInHelper() { return m_signIn.hasWebSignIn ? &m_signInObjects : nullptr; }

void HostApp::CancelSignIn() { Record("CancelSignIn"); }

void HostApp::ReportSignInAction(int action, const Cmm::CStringT<wchar_t>& text) {
    Record("ReportSignInAction", Join({Num(action), text.c_str()}));
}

void HostApp::ReportEntryPoint(int entry, const Cmm::CStringT<wchar_t>& text) {
    Record("ReportEntryPoint", Join({Num(entry), text.c_str()}));
}

Cmm::CStringT<wchar_t> HostApp::GetAvailableUpdateVersion() {
    Record("GetAvailableUpdateVersion");
    return m_signIn.updateVersion;
}

bool HostApp::IsUpdateForced() {
    Record("IsUpdateForced");
    return m_signIn.updateForced;
}

int HostApp::SignInWithEmail(const Cmm::CStringT<wchar_t>& userName, const Cmm::CStringT<char>& password,
                             int remember) {
    // The password itself goes to the script's last-sign-in field for tests
    // that check what arrived, never to the log.
    lastPassword = password;
    Record("SignInWithEmail", Join({userName.c_str(), Secret(password), Num(remember)}));
    if (m_signIn.emailAnswer == 0 && m_signIn.onSignInStarted) m_signIn.onSignInStarted(SignInType::Email);
    return m_signIn.emailAnswer;
}

int HostApp::SignInWithPhone(const PhoneSignInRecord& record) {
    lastPassword = record.password;
    Record("SignInWithPhone", Join({record.mobileNumber.c_str(), record.countryCode.c_str(),
                                    Secret(record.verificationCode), Secret(record.password), Num(record.remember)}));
    return m_signIn.phoneAnswer;
}

int HostApp::RequestVerificationCode(const Cmm::CStringT<wchar_t>& countryCode,
                                     const Cmm::CStringT<wchar_t>& mobileNumber) {
    Record("RequestVerificationCode", Join({countryCode.c_str(), mobileNumber.c_str()}));
    return m_signIn.codeAnswer;
}

int HostApp::StartSignInOfType(int type) {
    Record("StartSignInOfType", Num(type));
    if (m_signIn.startOfTypeAnswer == 0 && m_signIn.onSignInStarted) m_signIn.onSignInStarted(type);
    return m_signIn.startOfTypeAnswer;
}

void HostApp::ApplySampleSignIn() {
    const HostSampleData::SignIn& s = m_data.signIn;
    if (!s.present) return;
    m_script.loginState = s.type;
    m_signIn.rememberedUser = s.rememberedEmail;
    m_signIn.rememberedPassword = s.rememberedPassword;
    m_script.showConditionA = s.showConditionA;
    m_script.signedIn = s.signedIn;
    m_script.messengerEnabled = s.chatEnabled;
    m_messenger.mode = s.chatMode;
    m_messenger.chat.unreadSystemNotifications = s.unreadSystemNotifications;
    m_meetingHelper.listRequestPending = s.meetingListRequestPending;
}

int HostApp::RetryLastSignIn() {
    Record("RetryLastSignIn");
    return m_signIn.retryAnswer;
}

int HostApp::SubmitAgeConfirmation(int cancelled, int type, const Cmm::CStringT<wchar_t>& birthDate) {
    Record("SubmitAgeConfirmation", Join({Num(cancelled), Num(type), birthDate.c_str()}));
    return m_signIn.ageAnswer;
}

int HostApp::StartFacebookSignIn(int a, int b) {
    Record("StartFacebookSignIn", Join({Num(a), Num(b)}));
    return m_signIn.facebookAnswer;
}

int HostApp::StartGoogleSignIn(int a, int b) {
    Record("StartGoogleSignIn", Join({Num(a), Num(b)}));
    return m_signIn.googleAnswer;
}

int HostApp::CompleteFacebookSignIn(const Cmm::CStringT<char>& token, const Cmm::CStringT<wchar_t>& text, int value,
                                    int flag) {
    Record("CompleteFacebookSignIn", Join({Secret(token), text.c_str(), Num(value), Num(flag)}));
    return m_signIn.completeAnswer;
}

int HostApp::CompleteGoogleSignIn(const GoogleSignInRecord& record, int flag) {
    Record("CompleteGoogleSignIn", Join({record.code.c_str(), record.state.c_str(), Num(flag)}));
    return m_signIn.completeAnswer;
}

int HostApp::CompleteGoogleSignInRecord(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& detail,
                                        int flag) {
    Record("CompleteGoogleSignInRecord", Join({text.c_str(), detail.c_str(), Num(flag)}));
    return m_signIn.completeAnswer;
}

int HostApp::CompleteProviderSignIn(const ProviderSignInRecord& record) {
    Record("CompleteProviderSignIn",
           Join({record.code.c_str(), record.second.c_str(), Secret(record.token), Num(record.value)}));
    return m_signIn.completeAnswer;
}

void HostApp::GetSsoDomainList(std::vector<Cmm::CStringT<wchar_t>>& domains) {
    domains = m_signIn.ssoDomains;
}

void HostApp::GetStoredSsoDomain(Cmm::CStringT<wchar_t>& address, int& type, Cmm::CStringT<wchar_t>& prefix,
                                 Cmm::CStringT<wchar_t>& suffix, int& fixed) {
    address = m_signIn.storedSsoAddress;
    type = m_signIn.storedSsoType;
    prefix = m_signIn.storedSsoPrefix;
    suffix = m_signIn.storedSsoSuffix;
    fixed = m_signIn.ssoFixed;
}

void HostApp::SetSsoDomain(const Cmm::CStringT<wchar_t>& address, int type) {
    Record("SetSsoDomain", Join({address.c_str(), Num(type)}));
    m_signIn.storedSsoAddress = address;
    m_signIn.storedSsoType = type;
}

IHostSsoDomainTypeSink* HostApp::GetSsoDomainTypeSink() { return &m_signInObjects; }

bool HostApp::IsDomainChoiceAllowed() { return m_signIn.domainChoiceAllowed; }

int HostApp::PrepareSsoSignIn() {
    Record("PrepareSsoSignIn");
    if (m_signIn.prepareSsoAnswer == 0 && m_signIn.onSignInStarted) m_signIn.onSignInStarted(SignInType::SingleSignOn);
    return m_signIn.prepareSsoAnswer;
}

void HostApp::LookUpSsoByEmail(const Cmm::CStringT<wchar_t>& email, Cmm::CStringT<wchar_t>& lookupId, int type) {
    lookupId = m_signIn.ssoLookupId;
    Record("LookUpSsoByEmail", Join({email.c_str(), lookupId.c_str(), Num(type)}));
    if (m_signIn.onSsoLookup) m_signIn.onSsoLookup(email.c_str(), lookupId.c_str());
}

int HostApp::CompleteSsoSignIn(const Cmm::CStringT<wchar_t>& a, const Cmm::CStringT<wchar_t>& b,
                               const Cmm::CStringT<wchar_t>& c, const Cmm::CStringT<wchar_t>& d) {
    Record("CompleteSsoSignIn", Join({a.c_str(), b.c_str(), c.c_str(), d.c_str()}));
    return m_signIn.completeAnswer;
}

Cmm::CStringT<wchar_t> HostApp::GetSsoClientId() { return m_signIn.ssoClientId; }

// The web sign-in object: a plain child window stands in for the browser.
void HostApp::SignInObjects::AttachBrowser(HWND container) {
    m_log->Record("WebSignIn.AttachBrowser");
    if (m_browser || !IsWindow(container)) return;
    m_browser = CreateWindowExW(0, L"STATIC", L"browser", WS_CHILD, 0, 0, 0, 0, container, nullptr, nullptr, nullptr);
}

void HostApp::SignInObjects::LayoutBrowser(HWND container) {
    m_log->Record("WebSignIn.LayoutBrowser");
    RECT client = {};
    if (m_browser && GetClientRect(container, &client))
        MoveWindow(m_browser, 0, 0, client.right, client.bottom, FALSE);
}

void HostApp::SignInObjects::CloseBrowser() {
    if (m_browser && IsWindow(m_browser)) DestroyWindow(m_browser);
    if (m_browser) m_log->Record("WebSignIn.CloseBrowser");
    m_browser = nullptr;
}

bool HostApp::SignInObjects::StartBrowser() {
    m_log->Record("WebSignIn.StartBrowser");
    return m_browser && m_script->browserStarts;
}

void HostApp::SignInObjects::ShowBrowser(int show) {
    m_log->Record("WebSignIn.ShowBrowser", Num(show));
    if (m_browser) ShowWindow(m_browser, show ? SW_SHOW : SW_HIDE);
}

bool HostApp::SignInObjects::GetFacebookSignInUrl(Cmm::CStringT<wchar_t>& address, int) {
    address = m_script->facebookUrl;
    return !address.IsEmpty();
}

bool HostApp::SignInObjects::GetGoogleSignInUrl(Cmm::CStringT<wchar_t>& address, int) {
    address = m_script->googleUrl;
    return !address.IsEmpty();
}

bool HostApp::SignInObjects::GetThirdPartySignInUrl(int type, Cmm::CStringT<wchar_t>& address,
                                                    const Cmm::CStringT<wchar_t>& applicationId) {
    m_log->Record("WebSignIn.GetThirdPartySignInUrl", Join({Num(type), applicationId.c_str()}));
    address = m_script->providerUrl;
    return !address.IsEmpty();
}

void HostApp::SignInObjects::SetSsoDomainType(int type) { m_log->Record("SetSsoDomainType", Num(type)); }
