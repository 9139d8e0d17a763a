#include "CallerReport.h"

#include <tlhelp32.h>

#include "InstallerLog.h"

DWORD ParentProcessId(DWORD pid) {
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32W e = {};
    e.dwSize = sizeof(e);
    DWORD parent = 0;
    for (BOOL ok = Process32FirstW(snap, &e); ok; ok = Process32NextW(snap, &e)) {
        if (e.th32ProcessID == pid) {
            parent = e.th32ParentProcessID;
            break;
        }
    }
    CloseHandle(snap);
    return parent;
}

bool IsWindowOfParentProcess(HWND window) {
    if (!window || !IsWindow(window)) return false;
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // The starting process does not change: looked up once (a process
    // snapshot per progress report would cost more than the report).
    static const DWORD parent = ParentProcessId(GetCurrentProcessId());
    return owner != 0 && owner == parent;
}

bool SendCallerReport(HWND window, ULONG_PTR kind, const void* data, DWORD size) {
    if (!IsWindowOfParentProcess(window)) {
        LogLine(LOG_WARNING) << "[CInstallerManager::SendCallerReport] window refused, kind:" << (long long)kind;
        return false;
    }
    COPYDATASTRUCT cds = {};
    cds.dwData = kind;
    cds.cbData = size;
    cds.lpData = const_cast<void*>(data);
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_ABORTIFHUNG, 5000,
                               &result) != 0;
}
