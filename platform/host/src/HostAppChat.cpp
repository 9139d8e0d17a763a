#include "host/HostApp.h"

// The host application's chat services and meeting control.

namespace {
std::wstring Num(int64_t n) { return std::to_wstring(n); }
}  // namespace

IHVInvitationParser* HostApp::GetInvitationParser() {
    Record("GetInvitationParser");
    return Available<IHVInvitationParser>(HostService::InvitationParser, &m_invitationParser);
}

IHVCallHistory* HostApp::GetCallHistory() {
    Record("GetCallHistory");
    return Available<IHVCallHistory>(HostService::CallHistory, &m_callHistory);
}

IHVFileTransferService* HostApp::GetFileTransferService() {
    Record("GetFileTransferService");
    return Available<IHVFileTransferService>(HostService::FileTransferService, &m_fileTransfer);
}

IHVServiceValue* HostApp::GetServiceB() {
    Record("GetServiceB");
    return Available<IHVServiceValue>(HostService::ServiceB, &m_fileTransfer);
}

int HostApp::GetAppValueA() {
    Record("GetAppValueA");
    return m_script.appValueA;
}

IHVWebAddressProvider* HostApp::GetWebAddressProvider() {
    Record("GetWebAddressProvider");
    return Available<IHVWebAddressProvider>(HostService::WebAddressProvider, &m_fileTransfer);
}

ns_im_crawler::ILinkCrawler* HostApp::GetLinkCrawler() {
    Record("GetLinkCrawler");
    return Available<ns_im_crawler::ILinkCrawler>(HostService::LinkCrawler, &m_crawler);
}

int HostApp::CanHostMeeting() {
    Record("MeetingControl.CanHostMeeting");
    return m_script.canHostMeeting;
}

int HostApp::GetMeetingStatus() {
    Record("MeetingControl.GetMeetingStatus");
    return m_script.meetingStatus;
}

int HostApp::AcceptsLink(const Cmm::CStringT<wchar_t>& text, int flag) {
    Record("MeetingControl.AcceptsLink", std::wstring(text.c_str()) + L"," + std::to_wstring(flag));
    Cmm::CStringT<wchar_t> copy(text);
    const std::wstring lower = copy.MakeLower().c_str();
    if (lower.empty()) return 0;
    if (lower.find(L"/j/") != std::wstring::npos) return 1;
    for (const std::wstring& link : m_script.acceptedLinks)
        if (lower == link) return 1;
    return 0;
}

int HostApp::GetMeetingType() {
    Record("MeetingControl.GetMeetingType");
    return m_script.meetingType;
}

int64_t HostApp::GetMeetingNumber() {
    Record("MeetingControl.GetMeetingNumber");
    return m_script.meetingNumber;
}

INT_PTR HostApp::JoinMeeting(const Cmm::CStringT<wchar_t>& text) {
    Record("MeetingControl.JoinMeeting", text.c_str());
    return m_script.joinMeetingAnswer;
}

INT_PTR HostApp::ShareToMeeting(const Cmm::CStringT<wchar_t>& text, int option) {
    Record("MeetingControl.ShareToMeeting", std::wstring(text.c_str()) + L"," + Num(option));
    return m_script.shareToMeetingAnswer;
}

int HostApp::StartMeeting(int kind, const std::vector<Cmm::CStringT<wchar_t>>& members, const Cmm::CStringT<wchar_t>& a,
                          int b, int c, const Cmm::CStringT<wchar_t>& title, const Cmm::CStringT<wchar_t>& d) {
    std::wstring list;
    for (const auto& m : members) list += (list.empty() ? L"" : L";") + std::wstring(m.c_str());
    Record("MeetingControl.StartMeeting", Num(kind) + L"," + list + L"," + a.c_str() + L"," + Num(b) + L"," + Num(c) +
                                              L"," + title.c_str() + L"," + d.c_str());
    return m_script.startInstantAnswer;
}

void HostApp::SetPref(int key, const Cmm::CStringT<wchar_t>& value) {
    Record("MeetingPrefs.SetPref", Num(key) + L"," + value.c_str());
}
