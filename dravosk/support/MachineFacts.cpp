#include "MachineFacts.h"

#include <intrin.h>
#include <wbemidl.h>

#include <cstring>

#include "support/SystemUtils.h"
#include "support/WindowUtils.h"

namespace {
MachineFacts* g_facts = nullptr;
DWORD g_factsThread = 0;
LONG g_factsCounter = 0;
VmKind g_vmKind = 0;
LONG g_lastMask = 0;

std::wstring ReadText(IWbemClassObject* object, const wchar_t* name) {
    VARIANT v;
    VariantInit(&v);
    std::wstring text = L"unknown";
    if (object && SUCCEEDED(object->Get(name, 0, &v, nullptr, nullptr)) && v.vt == VT_BSTR && v.bstrVal)
        text = v.bstrVal;
    VariantClear(&v);
    return text;
}
}  // namespace

MachineFacts::MachineFacts() {
    GetSystemTimeAsFileTime(&created);
    FILETIME c, e;
    GetProcessTimes(GetCurrentProcess(), &c, &e, &kernelTime, &userTime);
}

MachineFacts::~MachineFacts() {
    if (wmiObject) wmiObject->Release();
}

VmKind ClassifyMachine(const std::wstring& manufacturer, const std::wstring& model, bool* surface) {
    bool microsoft = manufacturer.find(L"Microsoft") != std::wstring::npos;
    bool xen = manufacturer.find(L"Xen") != std::wstring::npos;
    if (surface) *surface = microsoft && model.find(L"Surface") != std::wstring::npos;
    if (microsoft) return 1;
    if (xen) return 3;
    if (model.find(L"VMware") != std::wstring::npos || model.find(L"VMWare") != std::wstring::npos) return 2;
    if (model.find(L"VirtualBox") != std::wstring::npos) return 4;
    return CpuHypervisorKind();
}

void ReadComputerSystem(IWbemClassObject* object, MachineFacts* facts) {
    if (!facts) return;
    bool surface = false;
    facts->vmKind = ClassifyMachine(ReadText(object, L"Manufacturer"), ReadText(object, L"Model"), &surface);
    if (surface) facts->surface = true;
}

VmKind HypervisorKindFromVendor(const char vendor[12]) {
    if (memcmp(vendor, "VMwareVMware", 12) == 0) return 2;
    if (memcmp(vendor, " lrpepyh  vr", 12) == 0) return 5;
    if (memcmp(vendor, "Microsoft Hv", 12) == 0) return 1;
    if (memcmp(vendor, "XenVMMXenVMM", 12) == 0) return 3;
    return 6;
}

VmKind CpuHypervisorKind() {
    int regs[4] = {};
    __cpuid(regs, 1);
    if (!(static_cast<unsigned>(regs[2]) & 0x80000000u)) return 0;
    __cpuid(regs, 0x40000000);
    char vendor[12];
    memcpy(vendor, &regs[1], 4);
    memcpy(vendor + 4, &regs[2], 4);
    memcpy(vendor + 8, &regs[3], 4);
    return HypervisorKindFromVendor(vendor);
}

bool CountProcessors(MachineFacts* facts) {
    typedef BOOL(WINAPI * InfoFn)(SYSTEM_LOGICAL_PROCESSOR_INFORMATION*, DWORD*);
    InfoFn info = reinterpret_cast<InfoFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetLogicalProcessorInformation")));
    if (!info || !facts) return false;
    DWORD bytes = 0;
    std::string buf;
    while (!info(reinterpret_cast<SYSTEM_LOGICAL_PROCESSOR_INFORMATION*>(&buf[0]), &bytes)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
        buf.assign(bytes, 0);
    }
    const SYSTEM_LOGICAL_PROCESSOR_INFORMATION* e =
        reinterpret_cast<const SYSTEM_LOGICAL_PROCESSOR_INFORMATION*>(buf.data());
    int32_t cores = 0, logical = 0;
    for (DWORD i = 0; i < bytes / sizeof(*e); ++i) {
        switch (e[i].Relationship) {
            case RelationProcessorCore:
                ++cores;
                logical += __builtin_popcountll(static_cast<unsigned long long>(e[i].ProcessorMask));
                break;
            case RelationNumaNode:
            case RelationCache:
            case RelationProcessorPackage:
                break;
            default:
                printf("\nError: Unsupported LOGICAL_PROCESSOR_RELATIONSHIP value.\n");
                break;
        }
    }
    facts->cores = cores;
    facts->logicalProcessors = logical;
    return false;
}

bool CreateMachineFacts() {
    if (InterlockedIncrement(&g_factsCounter) != 1) return false;
    g_facts = new MachineFacts();
    g_factsThread = GetCurrentThreadId();
    return true;
}

MachineFacts* GetMachineFacts() {
    return g_facts;
}

void DeleteMachineFacts(DWORD threadId) {
    if (!g_facts || threadId != g_factsThread) return;
    delete g_facts;
    g_facts = nullptr;
    g_factsThread = 0;
    InterlockedExchange(&g_factsCounter, 0);
}

VmKind GetProcessVmKind() {
    return g_vmKind;
}

void SetProcessVmKind(VmKind kind) {
    g_vmKind = kind;
}

uint32_t ChooseCaptureMethodsFor(int type, int32_t requested, int osCode, bool composited, VmKind vm) {
    uint32_t mask = static_cast<uint32_t>(requested);
    if (requested < 0) {
        InterlockedExchange(&g_lastMask, 0);
        mask &= 0x7FFFFFFFu;
    }
    switch (type) {
        case 1: mask = 0x14; break;
        case 2: mask = 0x22; break;
        case 3: mask = 0x23; break;
        case 4: mask = 0x01; break;
        default: break;
    }
    if ((mask & 0x1) && osCode < 62) mask = 0;
    if (mask == 0) mask = osCode >= 62 ? 0x23 : (osCode == 61 && composited) ? 0x22 : 0x14;
    if (osCode < 61 || (osCode == 61 && !composited)) mask = (mask & ~0xBu) | 0x4;
    if (vm == 4) mask &= ~0x1u;
    mask |= 0x4;
    InterlockedExchange(&g_lastMask, static_cast<LONG>(mask));
    return mask;
}

uint32_t ChooseCaptureMethods(int type, int32_t requested) {
    return ChooseCaptureMethodsFor(type, requested, GetOsVersionCode(), IsCompositionEnabled() != FALSE,
                                   GetProcessVmKind());
}

uint32_t LastCaptureMethods() {
    return static_cast<uint32_t>(g_lastMask);
}
