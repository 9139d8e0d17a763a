#pragma once
#include <windows.h>

// Crash reporting as start-up uses it; the program supplies it (it lives in
// the crash library the program imports).
struct CrashReportHooks {
    int (*install)() = nullptr;    // 0 when the handler is installed
    void (*uninstall)() = nullptr;
    // Report properties and error reports asked for without a crash (the
    // capturers' scan-list and column failures); null when not offered.
    int(WINAPI* addProperty)(const wchar_t* name, const wchar_t* value) = nullptr;
    void (*errorReport)() = nullptr;
};

// The whole life of the capture host on the main thread: settings, crash
// reporting, facts, main window, control thread and message loop. Returns
// the process exit code, always 0x80004005.
int HostMain(const CrashReportHooks& crash);
