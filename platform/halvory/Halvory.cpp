// Stand-in for the capture-share library: keeps the capture service's state
// under HKCU\Software\HalvoryStandIn so tests can watch what was asked.
#include <windows.h>

#include <string>

#include "HalvoryApi.h"

namespace {

const wchar_t kStateKey[] = L"Software\\HalvoryStandIn";
HMODULE g_self = nullptr;

std::wstring OwnFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(g_self, path, MAX_PATH);
    std::wstring s = path;
    size_t slash = s.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : s.substr(0, slash + 1);
}

bool Beside(const wchar_t* name) { return GetFileAttributesW((OwnFolder() + name).c_str()) != INVALID_FILE_ATTRIBUTES; }

void WriteState(const wchar_t* name, DWORD value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kStateKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(key);
}

DWORD ReadState(const wchar_t* name) {
    DWORD value = 0, size = sizeof(value);
    RegGetValueW(HKEY_CURRENT_USER, kStateKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size);
    return value;
}

class Service : public IDvkCaptureService {
public:
    int InstallService() override {
        // The service runs the engine programs that must sit beside the library.
        if (!Beside(L"Crostel.dll") || !Beside(L"Vesmark.exe")) return 5;
        WriteState(L"Installed", 1);
        WriteState(L"InstallCalls", ReadState(L"InstallCalls") + 1);
        return 0;
    }
    int UninstallService() override {
        WriteState(L"Installed", 0);
        WriteState(L"UninstallCalls", ReadState(L"UninstallCalls") + 1);
        return 0;
    }
    int CheckState(int* flags) override {
        if (!flags) return 1;
        *flags = ReadState(L"Installed") ? 0 : (DVK_CAN_INSTALL | DVK_SHOULD_INSTALL);
        return 0;
    }
};

class Helper : public IDvkHelper {
public:
    int GetServiceInstaller(IDvkCaptureService** service) override {
        if (!service) return 1;
        *service = &m_service;
        return 0;
    }

private:
    Service m_service;
};

Helper g_helper;

}  // namespace

extern "C" __declspec(dllexport) int __cdecl dvk_create_helper(IDvkHelper** helper) {
    if (!helper) return 1;
    *helper = &g_helper;
    return 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) g_self = instance;
    return TRUE;
}
