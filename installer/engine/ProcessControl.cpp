// Process search and termination of the product folders and processes set.
#include <tlhelp32.h>

#include <cwchar>
#include <string>
#include <vector>

#include "ErrorRecords.h"
#include "InstallerClock.h"
#include "InstallerLog.h"
#include "ProductPathHelper.h"

namespace {

const DWORD kInstallError = 13000;

struct RunningProcess {
    DWORD pid;
    std::wstring name;  // the program file's base name
};

// Every process with its program's base name, from one snapshot (a look at
// each process's modules would cost several calls per process).
bool ListProcesses(std::vector<RunningProcess>* out) {
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32W e = {};
    e.dwSize = sizeof(e);
    for (BOOL ok = Process32FirstW(snap, &e); ok; ok = Process32NextW(snap, &e)) out->push_back({e.th32ProcessID, e.szExeFile});
    CloseHandle(snap);
    return true;
}

// The full path of a process's program, empty when unavailable.
std::wstring ImagePath(DWORD pid) {
    std::wstring path;
    HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!p) return path;
    wchar_t buf[MAX_PATH * 2] = {};
    DWORD size = MAX_PATH * 2;
    if (QueryFullProcessImageNameW(p, 0, buf, &size)) path.assign(buf, size);
    CloseHandle(p);
    return path;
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

namespace {

// Ends every listed process named `exeName` (exact, case-sensitive); false
// when one of them could not be ended.
bool EndProcessesNamed(const std::vector<RunningProcess>& processes, const wchar_t* exeName) {
    bool ok = true;
    for (const RunningProcess& p : processes) {
        if (p.pid == 0 || p.pid == GetCurrentProcessId()) continue;
        if (wcsncmp(p.name.c_str(), exeName, 259) != 0) continue;
        if (!EndProcess(p.pid)) {
            LogLine(LOG_WARNING) << "[CInstallerManager::TerminateApp] failed to kill processes, PID: " << p.pid
                                 << " error code:" << GetLastError();
            ok = false;
        }
    }
    return ok;
}

bool ListOrWarn(std::vector<RunningProcess>* processes, const char* origin) {
    if (ListProcesses(processes)) return true;
    LogLine(LOG_WARNING) << origin << " failed to enum processes, error code:" << GetLastError();
    return false;
}

}  // namespace

bool TerminateApp(const wchar_t* exeName) {
    std::vector<RunningProcess> processes;
    if (!ListOrWarn(&processes, "[CInstallerManager::TerminateApp]")) return true;
    return EndProcessesNamed(processes, exeName);
}

bool TerminateMakerPrograms() {
    // One look at the processes serves all the names, in their order.
    std::vector<RunningProcess> processes;
    if (!ListOrWarn(&processes, "[CInstallerManager::TerminateApp]")) return true;
    bool client = EndProcessesNamed(processes, L"Kovrano.exe");
    for (const wchar_t* name : {L"qDevHelper.exe", L"Corvane.exe", L"Crostel.exe", L"KovranoMeetingsLauncher.exe"})
        EndProcessesNamed(processes, name);
    return client;
}

bool TerminateConfApp(const wchar_t* exeName) {
    DWORD start = InstallerClock()->TickCount();
    // Looked for at once, then every 500 ms: a client already gone costs no wait.
    for (bool first = true;; first = false) {
        if (!first) InstallerClock()->Sleep(500);
        std::vector<RunningProcess> processes;
        if (!ListOrWarn(&processes, "[CInstallerManager::TerminateConfApp]")) return true;
        bool found = false;
        for (const RunningProcess& p : processes) found = found || p.name == exeName;
        if (!found) return true;
        if (InstallerClock()->TickCount() - start >= 15000) {
            ErrorOccur(L"", kInstallError, 3, "[TerminateConfApp] Fail", GetLastError());
            return false;
        }
    }
}

bool FindRunningInstance(CStdString* folder, const wchar_t* exeName) {
    *folder = L"";
    std::vector<RunningProcess> processes;
    if (!ListOrWarn(&processes, "[FindRunningInstance]")) return false;
    size_t n = wcslen(exeName);
    for (const RunningProcess& p : processes) {
        if (p.name.size() < n || p.name.compare(0, n, exeName) != 0) continue;
        std::wstring full = ImagePath(p.pid);
        if (full.empty()) continue;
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
