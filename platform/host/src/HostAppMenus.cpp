// The avatar menu's account answers: from the script, each change recorded.
#include <string>

#include "host/HostApp.h"

namespace {
std::wstring MenuNum(int64_t v) { return std::to_wstring(v); }
}  // namespace

int HostApp::HasSecondAccountFlag() { return m_script.secondAccountFlag; }
int HostApp::GetLoginType() { return m_script.loginType; }
Cmm::CStringT<wchar_t> HostApp::GetAccountLoginName() { return m_script.accountLoginName; }
Cmm::CStringT<wchar_t> HostApp::GetAccountEmail() { return m_data.user.email; }
int HostApp::GetHelpPolicyState() { return m_script.helpPolicyState; }
int HostApp::GetOptOutFlags() { return m_script.optOutFlags; }
int HostApp::IsOptOutAllowed() { return m_script.optOutAllowed; }

int HostApp::SetOptOutOption(int kind, int reserved, int state, int a, int b) {
    Record("SetOptOutOption",
           MenuNum(kind) + L"," + MenuNum(reserved) + L"," + MenuNum(state) + L"," + MenuNum(a) + L"," + MenuNum(b));
    if (m_script.optOutAnswer == 0) m_script.optOutFlags = (m_script.optOutFlags & ~1) | (state ? 1 : 0);
    return m_script.optOutAnswer;
}
