#include "CrashReport.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "Crostel.h"
#include "support/SystemUtils.h"

namespace {
std::wstring AppData() {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, path))) return std::wstring();
    return path;
}

// Creates <app data>\Kovrano\logs and proves it writable; empty on failure.
std::wstring PrepareLogDirectory() {
    std::wstring base = AppData();
    if (base.empty()) return std::wstring();
    std::wstring folder = base + L"\\Kovrano";
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += L"\\logs";
    CreateDirectoryW(folder.c_str(), nullptr);
    wchar_t probe[MAX_PATH] = {};
    if (!GetTempFileNameW(folder.c_str(), L"qumotest", 0, probe)) return std::wstring();
    DeleteFileW(probe);
    return folder;
}
}  // namespace

bool IsCrashHandlerDisabled() {
    std::wstring ini = AppData() + L"\\Qumo\\data\\Qumoapp.ini";
    if (GetFileAttributesW(ini.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    wchar_t value[8] = {};
    GetPrivateProfileStringW(L"KovranoChat", L"com.qumo.test.disable_crash_handler", L"", value, 8, ini.c_str());
    return CompareStringNoCase(value, L"yes");
}

int InstallCrashReport() {
    if (IsCrashHandlerDisabled()) return -1;
    std::wstring folder = PrepareLogDirectory();
    if (folder.empty()) return -1;
    CrostelInstallInfoW info = {};
    info.cb = sizeof(info);
    info.appName = L"Qumoapp";
    info.appVersion = L"1.0.0.0";
    info.emailSubject = L"Qumoapp Meeting Error Report";
    info.emailTo = L"crash-reports@hivora.example";
    info.privacyPolicyUrl = L"https://hivora.example/privacy";
    info.reportFolder = folder.c_str();
    info.priorityHttp = 3;
    info.prioritySmtp = 2;
    info.priorityMapi = 1;
    info.flags = 0x1807FFF;
    info.minidumpType = GetOsVersionCode() != 0 && GetOsVersionCode() < 60 ? 5 : 0xE1B75;
    return crInstallW(&info);
}

void UninstallCrashReport() {
    crUninstall();
}
