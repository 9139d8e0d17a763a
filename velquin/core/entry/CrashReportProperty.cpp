#include "entry/CrashReportProperty.h"

#include <windows.h>

int AddCrashReportProperty(const wchar_t* name, const wchar_t* value) {
    // The crash-report library of this system takes (name, value): a third
    // argument would unbalance the stack of a 32-bit stdcall export.
    using AddProperty = int(WINAPI*)(const wchar_t*, const wchar_t*);
    HMODULE crashLibrary = GetModuleHandleW(L"Crostel.dll");
    if (!crashLibrary) return -1;
    auto add = reinterpret_cast<AddProperty>(
        reinterpret_cast<void*>(GetProcAddress(crashLibrary, "crAddPropertyW")));
    return add ? add(name, value) : -1;
}
