#include "WmiConnection.h"

#include <wbemidl.h>

#include "support/MachineFacts.h"

int WmiConnection::Connect() {
    if (services_) return 0;
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(hr)) return 1;
    initialised_ = true;
    hr = CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_IMP_LEVEL_IMPERSONATE,
                              nullptr, EOAC_NONE, nullptr);
    if (FAILED(hr) && hr != RPC_E_TOO_LATE) {
        Close();
        return 1;
    }
    hr = CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                          reinterpret_cast<void**>(&locator_));
    BSTR ns = SysAllocString(L"ROOT\\CIMV2");
    if (SUCCEEDED(hr)) hr = locator_->ConnectServer(ns, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &services_);
    SysFreeString(ns);
    if (SUCCEEDED(hr))
        hr = CoSetProxyBlanket(services_, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                               RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    if (FAILED(hr)) {
        Close();
        return 1;
    }
    return 0;
}

bool WmiConnection::QueryComputerSystem(MachineFacts* facts) {
    if (!services_) return false;
    IEnumWbemClassObject* list = nullptr;
    BSTR lang = SysAllocString(L"WQL");
    BSTR query = SysAllocString(L"SELECT * FROM Win32_ComputerSystem");
    HRESULT hr = services_->ExecQuery(lang, query, WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr,
                                      &list);
    SysFreeString(lang);
    SysFreeString(query);
    if (FAILED(hr) || !list) return false;
    for (;;) {
        IWbemClassObject* object = nullptr;
        ULONG got = 0;
        if (list->Next(500, 1, &object, &got) != WBEM_S_NO_ERROR || got == 0 || !object) break;
        ReadComputerSystem(object, facts);
        object->Release();
    }
    list->Release();
    return true;
}

void WmiConnection::Close() {
    if (services_) services_->Release();
    if (locator_) locator_->Release();
    services_ = nullptr;
    locator_ = nullptr;
    if (initialised_) CoUninitialize();
    initialised_ = false;
}
