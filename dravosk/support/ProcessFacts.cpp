#include "ProcessFacts.h"

#include <cwchar>

#include "support/DwmThemeApi.h"
#include "support/SystemUtils.h"
#include "support/WindowUtils.h"
#include "support/WmiConnection.h"

ProcessFacts& GetProcessFacts() {
    static ProcessFacts facts;
    return facts;
}

void CollectProcessFacts() {
    ProcessFacts& f = GetProcessFacts();
    f.pid = GetCurrentProcessId();
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (wchar_t* slash = wcsrchr(path, L'\\')) *slash = 0;
    wcsncpy(f.exeFolder, path, 255);
    // Bind the DWM functions first, or composition would always read as off.
    LoadDwmAndThemeApi();
    f.compositionAtStart = IsCompositionEnabled() != FALSE;
    f.remoteSession = GetSystemMetrics(SM_REMOTESESSION) != 0;
    f.localSystem = IsLocalSystem();
    MachineFacts* machine = GetMachineFacts();
    if (machine && !machine->factsRead) {
        WmiConnection wmi;
        if (wmi.Connect() == 0) {
            wmi.QueryComputerSystem(machine);
            machine->factsRead = true;
        }
        CountProcessors(machine);
    }
    if (machine && machine->factsRead) {
        f.vmKind = machine->vmKind;
        SetProcessVmKind(machine->vmKind);
    }
    if (!f.dwmProcess) f.dwmProcess = OpenDwmProcess(&f.dwmPid);
}
