#include "utils/WindowsVersion.h"

#include <windows.h>

namespace {

const OSVERSIONINFOW& VersionInfo() {
    static const OSVERSIONINFOW info = [] {
        OSVERSIONINFOW v = {};
        v.dwOSVersionInfoSize = 276;
        GetVersionExW(&v);
        return v;
    }();
    return info;
}

}  // namespace

bool IsWindows10OrGreater() {
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    auto getVersion = ntdll ? reinterpret_cast<RtlGetVersionFn>(
                                  reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
                            : nullptr;
    if (!getVersion) return false;
    OSVERSIONINFOEXW info = {};
    info.dwOSVersionInfoSize = 284;
    return getVersion(&info) == 0 && info.dwMajorVersion >= 10;
}

bool IsWindows10OrGreaterCached() {
    static const bool cached = IsWindows10OrGreater();
    return cached;
}

bool IsWindowsVistaOrGreater() {
    return VersionInfo().dwMajorVersion > 5;
}

bool IsWindows7OrGreater() {
    if (IsWindows10OrGreaterCached()) return true;
    return VersionInfo().dwMajorVersion >= 6 && VersionInfo().dwMinorVersion >= 1;
}

bool IsWindows8OrGreater() {
    if (IsWindows10OrGreaterCached()) return true;
    return VersionInfo().dwMajorVersion >= 6 && VersionInfo().dwMinorVersion >= 2;
}

namespace {
Cmm::CStringT<wchar_t>& ExeDirectoryOverride() {
    static Cmm::CStringT<wchar_t> folder;
    return folder;
}
}  // namespace

void SetExeDirectoryForTest(const Cmm::CStringT<wchar_t>& folder) { ExeDirectoryOverride() = folder; }

Cmm::CStringT<wchar_t> GetExeDirectory() {
    if (!ExeDirectoryOverride().IsEmpty()) return ExeDirectoryOverride();
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    wchar_t drive[_MAX_DRIVE] = {}, folder[_MAX_DIR] = {};
    _wsplitpath_s(path, drive, _MAX_DRIVE, folder, _MAX_DIR, nullptr, 0, nullptr, 0);
    Cmm::CStringT<wchar_t> result(drive);
    result += folder;
    return result;
}

Cmm::CStringT<wchar_t> GetLocaleNameFromLangId(int id) {
    switch (id) {
    case 1031: return L"de-DE";
    case 1033: return L"en";
    case 1034:
    case 3082: return L"es-ES";
    case 1036: return L"fr-FR";
    case 1040: return L"it";
    case 1041: return L"jp";
    case 2052: return L"zh-CN";
    case 2057: return L"en-GB";
    case 2070: return L"pt";
    case 3076: return L"zh-TW";
    case 3081: return L"en-AU";
    case 3084: return L"fr-CA";
    default: break;
    }
    // The Latin-American Spanish ids run 2058, 4106, ... 21514 in steps of 1024.
    if (id >= 2058 && id <= 21514 && (id - 2058) % 1024 == 0) return L"es-AR";
    return L"en";
}
