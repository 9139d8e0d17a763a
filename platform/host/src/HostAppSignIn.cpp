// Sign-in prompts the host raises and the answers the module gives: the
// consent handler, the login disclaimer, the join option and feedback.
#include "Cmm/CmmConvert.h"
#include "host/HostApp.h"

void HostApp::ConsentHandler::OnConsentAgreed() {
    m_log->Record("OnConsentAgreed");
}

void HostApp::ConsentHandler::OnConsentDeclined() {
    m_log->Record("OnConsentDeclined");
}

IHostConsentHandler* HostApp::GetConsentHandler() {
    Record("GetConsentHandler");
    return m_consentAvailable ? &m_consent : nullptr;
}

int HostApp::DeclineLoginDisclaimer() {
    Record("DeclineLoginDisclaimer");
    return 1;
}

int HostApp::CancelJoinOption() {
    Record("CancelJoinOption");
    return 1;
}

int HostApp::SubmitFeedback(const Cmm::CStringT<wchar_t>& message, int kind,
                            const std::map<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>>& values) {
    // "message,kind,name=value,..." in the map's order.
    std::wstring args = message.c_str();
    args += L"," + std::wstring(Cmm::Int64ToString(kind).c_str());
    for (const auto& value : values) args += L"," + std::wstring(value.first.c_str()) + L"=" + value.second.c_str();
    Record("SubmitFeedback", args);
    return 1;
}

int HostApp::HasMeetingAudio() {
    Record("HasMeetingAudio");
    return meetingAudio.joined;
}

IHVMeetingAudio* HostApp::GetMeetingAudio() {
    Record("GetMeetingAudio");
    return meetingAudio.present ? &meetingAudio : nullptr;
}

int HostApp::IsHostNameOptionAvailable() {
    Record("IsHostNameOptionAvailable");
    return m_script.hostNameOptionAvailable;
}

int HostApp::IsRoomSystemCallEnabled() {
    Record("IsRoomSystemCallEnabled");
    return m_script.roomCallEnabled;
}

IHostConnection* HostApp::GetConnectionObject() {
    Record("GetConnectionObject");
    return &m_connection;
}
