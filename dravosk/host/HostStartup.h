#pragma once
#include <windows.h>

// Crash reporting as start-up uses it; the program supplies it (it lives in
// the crash library the program imports).
struct CrashReportHooks {
    int (*install)() = nullptr;    // 0 when the handler is installed
    void (*uninstall)() = nullptr;
};

// The whole life of the capture host on the main thread: settings, crash
// reporting, facts, main window, control thread and message loop. Returns
// the process exit code, always 0x80004005.
int HostMain(const CrashReportHooks& crash);
