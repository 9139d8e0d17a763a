// The host's incoming-call operations: each is recorded with the call's
// meeting number and caller.
#include "Cmm/CmmConvert.h"
#include "host/HostApp.h"

namespace {
std::wstring CallText(const IncomingCallRecord& call, const Cmm::CStringT<wchar_t>& text) {
    return std::wstring(Cmm::Int64ToString(call.meetingNumber).c_str()) + L"," + call.callerId.c_str() + L"," +
           text.c_str();
}
}  // namespace

int64_t HostApp::GetCurrentMeetingNumber() {
    Record("GetCurrentMeetingNumber");
    return m_script.meetingNumber;
}

int HostApp::AcceptMeetingCall(const IncomingCallRecord& call, const Cmm::CStringT<wchar_t>& text, int flag) {
    Record("AcceptMeetingCall", CallText(call, text) + L"," + std::to_wstring(flag));
    return 1;
}

int HostApp::DeclineMeetingCall(const IncomingCallRecord& call, const Cmm::CStringT<wchar_t>& text) {
    Record("DeclineMeetingCall", CallText(call, text));
    return 1;
}

int HostApp::IsMeetingLeaveBlocked() {
    Record("IsMeetingLeaveBlocked");
    return m_script.leaveBlocked;
}

void HostApp::SetDeviceCallState(int state) { Record("SetDeviceCallState", std::to_wstring(state)); }

void HostApp::ReportIncomingCallEvent(int event, const Cmm::CStringT<wchar_t>& text) {
    Record("ReportIncomingCallEvent", std::to_wstring(event) + L"," + text.c_str());
}
