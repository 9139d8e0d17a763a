// Stand-in for the maker's data library: the browser-cookie clean-up. The
// clean-up reports "done" only after the status has been asked a number of
// times (HKCU\Software\DidurStandIn\PendingPolls, default 0), and counts its
// calls there, so tests can watch the uninstall road wait for it.
#include <windows.h>

namespace {
const wchar_t kKey[] = L"Software\\DidurStandIn";

DWORD Read(const wchar_t* name) {
    DWORD v = 0, size = sizeof(v);
    RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_REG_DWORD, nullptr, &v, &size);
    return v;
}

void Write(const wchar_t* name, DWORD v) {
    HKEY k = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr) != ERROR_SUCCESS) return;
    RegSetValueExW(k, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof(v));
    RegCloseKey(k);
}
}  // namespace

extern "C" __declspec(dllexport) BYTE __cdecl CleanupBroswerCookie() {
    Write(L"CleanupCalls", Read(L"CleanupCalls") + 1);
    return 1;
}

extern "C" __declspec(dllexport) BYTE __cdecl GetCleanupBroswerCookieStatus() {
    DWORD polls = Read(L"StatusPolls") + 1;
    Write(L"StatusPolls", polls);
    return polls > Read(L"PendingPolls") ? 1 : 0;
}
