// Process search and termination of the product folders and processes set.
#include <psapi.h>

#include <cwchar>

#include "ErrorRecords.h"
#include "InstallerClock.h"
#include "InstallerLog.h"
#include "ProductPathHelper.h"

namespace {

const DWORD kInstallError = 13000;

bool EnumAll(DWORD* pids, DWORD* count) {
    DWORD bytes = 0;
    if (!EnumProcesses(pids, 1024 * sizeof(DWORD), &bytes)) return false;
    *count = bytes / sizeof(DWORD);
    return true;
}

// Base name of the process's first module, "<unknown>" when unavailable.
std::wstring BaseName(DWORD pid, std::wstring* fullPath = nullptr) {
    std::wstring name = L"<unknown>";
    HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!p) return name;
    HMODULE mod;
    DWORD needed;
    wchar_t buf[MAX_PATH] = {};
    if (EnumProcessModules(p, &mod, sizeof(mod), &needed) && GetModuleBaseNameW(p, mod, buf, MAX_PATH - 1)) {
        name = buf;
        if (fullPath && GetModuleFileNameExW(p, mod, buf, MAX_PATH - 1)) *fullPath = buf;
    }
    CloseHandle(p);
    return name;
}

bool EndProcess(DWORD pid) {
    CMainWindowIterator windows(pid);
    windows.Enumerate();
    while (HWND w = windows.Next()) {
        DWORD_PTR result;
        SendMessageTimeoutW(w, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG | SMTO_NOTIMEOUTIFNOTHUNG, 100, &result);
        PostMessageW(w, WM_CLOSE, 0, 0);
    }
    HANDLE p = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
    if (!p) {
        ErrorOccur(L"", kInstallError, 2, "[OpenProcess Failed]", GetLastError());
        return true;
    }
    bool ended = true;
    if (WaitForSingleObject(p, 2000) != WAIT_OBJECT_0 && !TerminateProcess(p, 0)) {
        ErrorOccur(L"", kInstallError, 2, "[TerminateProcess Failed]", GetLastError());
        ended = false;
    }
    CloseHandle(p);
    return ended;
}

}  // namespace

bool TerminateApp(const wchar_t* exeName) {
    DWORD pids[1024], count = 0;
    if (!EnumAll(pids, &count)) {
        LogLine(LOG_WARNING) << "[CInstallerManager::TerminateApp] failed to enum processes, error code:" << GetLastError();
        return true;
    }
    bool ok = true;
    for (DWORD i = 0; i < count; ++i) {
        if (pids[i] == 0 || pids[i] == GetCurrentProcessId()) continue;
        if (wcsncmp(BaseName(pids[i]).c_str(), exeName, 259) != 0) continue;
        if (!EndProcess(pids[i])) {
            LogLine(LOG_WARNING) << "[CInstallerManager::TerminateApp] failed to kill processes, PID: " << pids[i]
                                 << " error code:" << GetLastError();
            ok = false;
        }
    }
    return ok;
}

bool TerminateMakerPrograms() {
    bool client = TerminateApp(L"Kovrano.exe");
    for (const wchar_t* name : {L"qDevHelper.exe", L"Corvane.exe", L"Crostel.exe", L"KovranoMeetingsLauncher.exe"})
        TerminateApp(name);
    return client;
}

bool TerminateConfApp(const wchar_t* exeName) {
    DWORD start = InstallerClock()->TickCount();
    // Looked for at once, then every 500 ms: a client already gone costs no wait.
    for (bool first = true;; first = false) {
        if (!first) InstallerClock()->Sleep(500);
        DWORD pids[1024], count = 0;
        if (!EnumAll(pids, &count)) {
            LogLine(LOG_WARNING) << "[CInstallerManager::TerminateConfApp] failed to enum processes, error code:"
                                 << GetLastError();
            return true;
        }
        bool found = false;
        for (DWORD i = 0; i < count && !found; ++i) found = BaseName(pids[i]) == exeName;
        if (!found) return true;
        if (InstallerClock()->TickCount() - start >= 15000) {
            ErrorOccur(L"", kInstallError, 3, "[TerminateConfApp] Fail", GetLastError());
            return false;
        }
    }
}

bool FindRunningInstance(CStdString* folder, const wchar_t* exeName) {
    *folder = L"";
    DWORD pids[1024], count = 0;
    if (!EnumAll(pids, &count)) {
        LogLine(LOG_WARNING) << "[FindRunningInstance] failed to enum processes, error code:" << GetLastError();
        return false;
    }
    for (DWORD i = 0; i < count; ++i) {
        std::wstring full;
        std::wstring name = BaseName(pids[i], &full);
        size_t n = wcslen(exeName);
        if (name.size() < n || name.compare(0, n, exeName) != 0) continue;
        size_t cut = full.find_last_of(L'\\');
        if (cut == std::wstring::npos) cut = full.find_last_of(L'/');
        *folder = full.substr(0, cut == std::wstring::npos ? full.size() : cut).c_str();
        return true;
    }
    return false;
}

bool IsAppRunning(HANDLE process) {
    if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) {
        OutputDebugStringW(L"[CInstallerManager::IsAppRunning] Return TRUE");
        return true;
    }
    CloseHandle(process);
    OutputDebugStringW(L"[CInstallerManager::IsAppRunning] Return FALSE");
    return false;
}
