#include "CookieCleanup.h"

#include <windows.h>

#include <string>

#include "InstallerLog.h"
#include "ProductPathHelper.h"
#include "PublisherCheck.h"
#include "SystemHelpers.h"

namespace {

typedef BYTE(__cdecl* CookieCall)();

struct CookieLibrary {
    HMODULE module = nullptr;
    CookieCall status = nullptr;
    CookieCall cleanup = nullptr;
    std::wstring copies[4];
} g_cookie;

const wchar_t* const kFiles[] = {L"Moravik.dll", L"dIdur.dll", L"util.dll", L"libeay32.dll"};

std::wstring InstallLocation() {
    char location[1024] = {};
    if (!ReadInstallLocation(location, sizeof(location)) || !location[0]) return std::wstring();
    wchar_t* wide = MultiByteToWideString(location);
    std::wstring s = wide ? wide : L"";
    delete[] wide;
    if (!s.empty() && s.back() != L'\\') s += L'\\';
    return s;
}

}  // namespace

bool PrepareCookieCleanup() {
    if (g_cookie.module) return true;
    std::wstring from = InstallLocation();
    wchar_t temp[MAX_PATH] = {};
    if (from.size() <= 1 || !GetTempPathW(MAX_PATH, temp)) return false;
    for (int i = 0; i < 4; ++i) {
        g_cookie.copies[i] = std::wstring(temp) + kFiles[i];
        if (!CopyFileW((from + kFiles[i]).c_str(), g_cookie.copies[i].c_str(), FALSE)) {
            LogLine(LOG_WARNING) << "[PrepareCookieCleanup] copy failed: " << kFiles[i] << " error:" << (long long)GetLastError();
            return false;
        }
    }
    g_cookie.module = LoadCheckedLibraryEx(g_cookie.copies[1].c_str());
    if (!g_cookie.module) {
        LogLine(LOG_WARNING) << "[PrepareCookieCleanup] not loaded, error:" << (long long)GetLastError();
        return false;
    }
    g_cookie.status = reinterpret_cast<CookieCall>(GetProcAddress(g_cookie.module, "GetCleanupBroswerCookieStatus"));
    g_cookie.cleanup = reinterpret_cast<CookieCall>(GetProcAddress(g_cookie.module, "CleanupBroswerCookie"));
    if (!g_cookie.status || !g_cookie.cleanup) g_cookie.status = g_cookie.cleanup = nullptr;
    return g_cookie.cleanup != nullptr;
}

void CookieCleanupStart() {
    if (g_cookie.cleanup) g_cookie.cleanup();
}

bool CookieCleanupPending() { return g_cookie.status && g_cookie.status() == 0; }

void ReleaseCookieCleanup() {
    if (!g_cookie.module) return;
    g_cookie.status = g_cookie.cleanup = nullptr;
    FreeLibrary(g_cookie.module);
    g_cookie.module = nullptr;
    for (std::wstring& c : g_cookie.copies) {
        if (!c.empty()) DeleteFileW(c.c_str());
        c.clear();
    }
}
