// The host application's answers to the meeting, account, tip and add-in
// operations: each records the call and answers from the script or the
// sample data.
#include "Cmm/CmmConvert.h"
#include "host/HostApp.h"

namespace {
std::wstring Num(int64_t v) { return Cmm::Int64ToString(v).c_str(); }
std::wstring Join(const std::vector<Cmm::CStringT<wchar_t>>& list) {
    std::wstring out;
    for (const auto& item : list) out += (out.empty() ? L"" : L";") + std::wstring(item.c_str());
    return out;
}
std::wstring Widen(const std::string& bytes) { return std::wstring(bytes.begin(), bytes.end()); }
}  // namespace

IHVMeetingInterface* HostApp::GetMeetingInterface() {
    return Available<IHVMeetingInterface>(HostService::MeetingInterface, &m_meetingInterface);
}
IHVWebSettings* HostApp::GetWebSettings() { return Available<IHVWebSettings>(HostService::WebSettings, &m_webSettings); }
IHVTipState* HostApp::GetTipState() { return Available<IHVTipState>(HostService::TipState, &m_tipState); }

int HostApp::AllowsStartMeeting() { return m_script.allowsStartMeeting; }

int HostApp::StartMeetingByNumber(int64_t number) {
    Record("StartMeetingByNumber", Num(number));
    return m_script.startByNumberAnswer;
}

int HostApp::StartMeetingWithTopic(const std::vector<Cmm::CStringT<wchar_t>>& participants,
                                   const std::vector<Cmm::CStringT<wchar_t>>& options,
                                   const Cmm::CStringT<wchar_t>& topic, int startType) {
    Record("StartMeetingWithTopic", Join(participants) + L"|" + Join(options) + L"|" + topic.c_str() + L"|" + Num(startType));
    return m_script.startAnswer;
}

int HostApp::StartContactMeeting(const Cmm::CStringT<wchar_t>& contactId, int a, int b, int c) {
    Record("StartContactMeeting", std::wstring(contactId.c_str()) + L"," + Num(a) + L"," + Num(b) + L"," + Num(c));
    return m_script.startAnswer;
}

int HostApp::OpenMeetingLink(const Cmm::CStringT<wchar_t>& link, int flag) {
    Record("OpenMeetingLink", std::wstring(link.c_str()) + L"," + Num(flag));
    return m_script.openLinkAnswer;
}

int HostApp::SyncCalendarNow() {
    Record("SyncCalendarNow");
    return m_script.syncCalendarAnswer;
}

Cmm::CStringT<wchar_t> HostApp::GetAccountText(int variant) {
    Record("GetAccountText", Num(variant));
    return variant == 1 ? m_data.host.accountText : m_data.user.email;
}

int HostApp::RequestAccountText(int flag) {
    Record("RequestAccountText", Num(flag));
    return m_script.accountTextAnswer;
}

int HostApp::NeedsAccountConfirmation() { return m_script.needsAccountConfirmation; }
int HostApp::IsFirstRunRequested() { return m_script.firstRunRequested; }

int HostApp::SignOut(int flag, int reason) {
    Record("SignOut", Num(flag) + L"," + Num(reason));
    m_script.signedIn = 0;
    return 1;
}

int HostApp::IsSignedIn() { return m_script.signedIn; }

int HostApp::QueryAccountOption(int arg) {
    Record("QueryAccountOption", Num(arg));
    return m_script.accountOption;
}

int HostApp::QueryAccountOptionEx() {
    Record("QueryAccountOptionEx");
    return m_script.accountOptionEx;
}

int HostApp::GetDeviceListValue() { return m_script.deviceListValue; }

int HostApp::SignOutOtherDevices() {
    Record("SignOutOtherDevices");
    return m_script.signOutOthersAnswer;
}

int HostApp::IsTipAllowed() { return m_script.tipAllowed; }

int HostApp::SendToAddin(int kind, const std::string& text, const std::string& second) {
    Record("SendToAddin", Num(kind) + L"," + Widen(text) + L"," + Widen(second));
    return 1;
}

int HostApp::IsTaiwanChinese() { return m_script.taiwanChinese; }

IHVMeetingSettings* HostApp::GetMeetingSettings() {
    return Available<IHVMeetingSettings>(HostService::MeetingSettings, &m_meetingSettings);
}
int HostApp::IsPaidAccount() { return m_data.user.details.meetingOptions.paidAccount; }
int HostApp::IsHostInChinaAvailable() { return m_data.user.details.meetingOptions.hostInChinaAvailable; }
int HostApp::IsGoogleCalendarDisabled() { return m_data.user.details.meetingOptions.googleCalendarDisabled; }
int HostApp::GetRegionNamingFlag() { return m_data.user.details.meetingOptions.regionNaming; }
int HostApp::GetMeetingNumberFormat() { return m_data.user.details.meetingOptions.meetingNumberFormat; }
int HostApp::RequestScheduleForList(Cmm::CStringT<wchar_t>& out) { return m_meetings.RequestScheduleForList(out); }

BreakoutInfo* HostApp::GetBreakoutInfo() {
    Record("GetBreakoutInfo");
    return m_breakout.present ? &m_breakout : nullptr;
}
