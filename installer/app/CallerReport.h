#pragma once
#include <windows.h>

// Reports of a silent run to the window of the program that started it.
enum CallerReportKind : ULONG_PTR {
    COPYDATA_PROGRESS = 10,
    COPYDATA_CLIENT_PATH = 15,
    COPYDATA_ERROR = 20,
};

// True when `window` exists and belongs to the process that started this
// one: another program's window never receives the installer's reports.
bool IsWindowOfParentProcess(HWND window);
// The id of the process that started `pid`; 0 when unknown.
DWORD ParentProcessId(DWORD pid);
// Sends one WM_COPYDATA report (waiting at most 5 s for the window); false
// when the window is refused or does not answer.
bool SendCallerReport(HWND window, ULONG_PTR kind, const void* data, DWORD size);
