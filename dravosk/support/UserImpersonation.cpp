#include "UserImpersonation.h"

#include <wtsapi32.h>

#include "support/SystemUtils.h"

bool UserImpersonation::Begin() {
    if (impersonating_ || !IsLocalSystem()) return false;
    HANDLE token = nullptr;
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    HMODULE wts = LoadLibraryW(L"wtsapi32.dll");
    typedef BOOL(WINAPI * QueryFn)(ULONG, PHANDLE);
    QueryFn query = wts ? reinterpret_cast<QueryFn>(reinterpret_cast<void*>(GetProcAddress(wts, "WTSQueryUserToken")))
                        : nullptr;
    if (!query || !query(session, &token)) {
        token = nullptr;
        DWORD shellPid = GetWindowProcessId(GetShellWindow());
        HANDLE shell = shellPid ? OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, shellPid) : nullptr;
        if (shell) {
            OpenProcessToken(shell, TOKEN_QUERY | TOKEN_DUPLICATE, &token);
            CloseHandle(shell);
        }
    }
    if (wts) FreeLibrary(wts);
    if (!token) return false;
    impersonating_ = ImpersonateLoggedOnUser(token) != FALSE;
    CloseHandle(token);
    return impersonating_;
}

void UserImpersonation::End() {
    if (impersonating_) RevertToSelf();
    impersonating_ = false;
}

namespace {
HKEY OpenUserRoot(bool impersonating, REGSAM access) {
    HKEY root = HKEY_CURRENT_USER;
    if (impersonating && RegOpenCurrentUser(access, &root) != ERROR_SUCCESS) root = HKEY_CURRENT_USER;
    return root;
}
}  // namespace

bool ReadUserRegistryValue(const wchar_t* subKey, const wchar_t* name, DWORD* value) {
    UserImpersonation user;
    HKEY root = OpenUserRoot(user.Begin(), KEY_READ);
    DWORD size = sizeof(DWORD);
    bool ok = RegGetValueW(root, subKey, name, RRF_RT_REG_DWORD, nullptr, value, &size) == ERROR_SUCCESS;
    if (root != HKEY_CURRENT_USER) RegCloseKey(root);
    return ok;
}

bool WriteUserRegistryValue(const wchar_t* subKey, const wchar_t* name, DWORD value) {
    UserImpersonation user;
    HKEY root = OpenUserRoot(user.Begin(), KEY_WRITE);
    HKEY key = nullptr;
    bool ok = RegCreateKeyExW(root, subKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS;
    if (ok) {
        ok = RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)) ==
             ERROR_SUCCESS;
        RegCloseKey(key);
    }
    if (root != HKEY_CURRENT_USER) RegCloseKey(root);
    return ok;
}
