#pragma once
#include <windows.h>

#include "support/MachineFacts.h"

// Process-wide facts written once on the main thread before the control
// thread starts (the watched pids by the control thread before the endpoint
// exists); read by any thread afterwards without a lock.
struct ProcessFacts {
    DWORD pid = 0;
    wchar_t exeFolder[256] = {};
    bool compositionAtStart = false;
    bool remoteSession = false;
    bool localSystem = false;
    VmKind vmKind = 0;
    HANDLE dwmProcess = nullptr;
    DWORD dwmPid = 0;
    DWORD clientPid = 0;
    DWORD clientParentPid = 0;
};

ProcessFacts& GetProcessFacts();
// Fills the facts (WMI machine detection runs once per process).
void CollectProcessFacts();
