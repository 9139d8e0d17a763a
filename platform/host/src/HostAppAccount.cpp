// The proxy sign-in answer and the account object.
#include <string>

#include "host/HostApp.h"

void HostApp::SetProxyCredentials(const Cmm::CStringT<wchar_t>& host, int port, const Cmm::CStringT<wchar_t>& user,
                                  const Cmm::CStringT<wchar_t>& password, bool cancelled) {
    // The password stays out of the log: only its length shows there.
    lastProxyPassword = password;
    Record("SetProxyCredentials", std::wstring(host.c_str()) + L"," + std::to_wstring(port) + L"," + user.c_str() +
                                      L",<" + std::to_wstring(password.GetLength()) + L" chars>," +
                                      (cancelled ? L"1" : L"0"));
}

IHostAccount* HostApp::GetAccountObject() { return m_script.hasAccountObject ? &m_account : nullptr; }
