#include "SystemHelpers.h"

#include <cstring>
#include <cwchar>

char* WideToMultiByte(const wchar_t* text) {
    if (!text) return nullptr;
    int chars = (int)wcslen(text);
    int size = chars * 4 + 1;
    char* buf = new char[size]();
    if (chars > 0) WideCharToMultiByte(CP_ACP, 0, text, chars, buf, size - 1, nullptr, nullptr);
    return buf;
}

wchar_t* MultiByteToWideString(const char* text) {
    if (!text) return nullptr;
    int bytes = (int)strlen(text);
    wchar_t* buf = new wchar_t[bytes + 1]();
    if (bytes > 0) MultiByteToWideChar(CP_ACP, 0, text, bytes, buf, bytes);
    return buf;
}

int Utf8FromWide(const wchar_t* text, char** out) {
    if (!text || !*text || !out) return 0;
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return 0;
    char* buf = new char[size]();
    WideCharToMultiByte(CP_UTF8, 0, text, -1, buf, size, nullptr, nullptr);
    *out = buf;
    return size - 1;
}

int WideFromUtf8(const char* text, wchar_t** out) {
    if (!text || !*text || !out) return 0;
    int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (size <= 0) return 0;
    wchar_t* buf = new wchar_t[size]();
    MultiByteToWideChar(CP_UTF8, 0, text, -1, buf, size);
    *out = buf;
    return size - 1;
}

namespace {

bool QueryVersion(OSVERSIONINFOEXW* info) {
    ZeroMemory(info, sizeof(*info));
    info->dwOSVersionInfoSize = sizeof(*info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(info))) return true;
    info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    return GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(info)) != FALSE;
#pragma GCC diagnostic pop
}

// VerifyVersionInfo for "at least major.minor, service pack 0".
BOOL AtLeast(DWORD major, DWORD minor, DWORD* error) {
    OSVERSIONINFOEXW want = {};
    want.dwOSVersionInfoSize = sizeof(want);
    want.dwMajorVersion = major;
    want.dwMinorVersion = minor;
    want.wServicePackMajor = 0;
    DWORDLONG mask = 0;
    mask = VerSetConditionMask(mask, VER_MAJORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    BOOL ok = VerifyVersionInfoW(&want, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, mask);
    if (error) *error = ok ? 0 : GetLastError();
    return ok;
}

}  // namespace

bool IsPreVistaSystem() {
    OSVERSIONINFOEXW info;
    if (!QueryVersion(&info)) return false;
    return info.dwPlatformId != VER_PLATFORM_WIN32_NT || info.dwMajorVersion < 6;
}

bool IsOlderThanVista() {
    DWORD error = 0;
    return !AtLeast(6, 0, &error) && error == ERROR_OLD_WIN_VERSION;
}

bool IsWin7OrLater() {
    return AtLeast(6, 1, nullptr) != FALSE;
}

bool IsWin7OrLaterRtl() {
    typedef LONG(WINAPI * RtlGetVersionFn)(OSVERSIONINFOW*);
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll) return false;
    auto fn = reinterpret_cast<RtlGetVersionFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    if (!fn) return false;
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    if (fn(&info) != 0) return false;
    return info.dwMajorVersion > 6 || (info.dwMajorVersion == 6 && info.dwMinorVersion >= 1);
}

bool GetWindowsVersion(DWORD* major, DWORD* minor, DWORD* platformId) {
    OSVERSIONINFOEXW info;
    if (!QueryVersion(&info)) return false;
    if (major) *major = info.dwMajorVersion;
    if (minor) *minor = info.dwMinorVersion;
    if (platformId) *platformId = info.dwPlatformId;
    return true;
}

bool IsDiskFull() {
    return GetLastError() == ERROR_DISK_FULL;
}
