#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

// 0 none, 1 Microsoft, 2 VMware, 3 Xen, 4 VirtualBox, 5 Parallels, 6 other.
typedef int32_t VmKind;

struct IWbemClassObject;

// Facts about the machine gathered once at start-up.
struct MachineFacts {
    MachineFacts();  // times filled, everything else 0
    ~MachineFacts();

    FILETIME created = {};
    FILETIME kernelTime = {};
    FILETIME userTime = {};
    int32_t cores = 0;
    int32_t logicalProcessors = 0;
    VmKind vmKind = 0;
    bool surface = false;
    bool factsRead = false;
    IWbemClassObject* wmiObject = nullptr;  // released with the record
};

// Reads "Manufacturer" and "Model" of a Win32_ComputerSystem object.
void ReadComputerSystem(IWbemClassObject* object, MachineFacts* facts);
// The decision of ReadComputerSystem from the two texts (testable without WMI).
VmKind ClassifyMachine(const std::wstring& manufacturer, const std::wstring& model, bool* surface);
// From the processor's hypervisor signature; 0 without a hypervisor.
VmKind CpuHypervisorKind();
VmKind HypervisorKindFromVendor(const char vendor[12]);
// Fills cores and logical processors; always false.
bool CountProcessors(MachineFacts* facts);

// The global facts record of start-up. CreateMachineFacts makes it on the
// first call only (returns false on later calls); DeleteMachineFacts deletes
// it only when called on the creating thread.
bool CreateMachineFacts();
MachineFacts* GetMachineFacts();
void DeleteMachineFacts(DWORD threadId);
// Process-wide virtual-machine kind copied by start-up.
VmKind GetProcessVmKind();
void SetProcessVmKind(VmKind kind);

// Capture-method mask for a capture type and a requested mask.
uint32_t ChooseCaptureMethods(int type, int32_t requested);
// The same decision with the platform facts given (for tests).
uint32_t ChooseCaptureMethodsFor(int type, int32_t requested, int osCode, bool composited, VmKind vm);
uint32_t LastCaptureMethods();
