#include "entry/ModuleWindows.h"

#include <cwchar>
#include <vector>

namespace {

struct ImageRange {
    UINT_PTR begin = 0;
    UINT_PTR end = 0;
    HMODULE module = nullptr;
};

ImageRange RangeOf(HMODULE module) {
    ImageRange range;
    range.module = module;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return range;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const BYTE*>(module) + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return range;
    range.begin = reinterpret_cast<UINT_PTR>(module);
    range.end = range.begin + nt->OptionalHeader.SizeOfImage;
    return range;
}

bool BelongsTo(HWND window, const ImageRange& range) {
    const auto instance = reinterpret_cast<HMODULE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    if (instance && instance == range.module) return true;
    // Read in both character sets: a procedure installed for the other set
    // is reported as a thunk, never as the module's address.
    for (const UINT_PTR proc : {static_cast<UINT_PTR>(GetWindowLongPtrW(window, GWLP_WNDPROC)),
                                static_cast<UINT_PTR>(GetWindowLongPtrA(window, GWLP_WNDPROC))}) {
        if (proc >= range.begin && proc < range.end) return true;
    }
    return false;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The calling thread's top-level and message-only windows of the module.
std::vector<HWND> ModuleWindowsOfThread(HMODULE module) {
    const ImageRange range = RangeOf(module);
    std::vector<HWND> all;
    EnumThreadWindows(GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&all));
    const DWORD thread = GetCurrentThreadId();
    for (HWND child = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); child;
         child = FindWindowExW(HWND_MESSAGE, child, nullptr, nullptr)) {
        if (GetWindowThreadProcessId(child, nullptr) == thread) all.push_back(child);
    }
    std::vector<HWND> mine;
    if (!range.begin) return mine;
    for (HWND window : all) {
        if (BelongsTo(window, range)) mine.push_back(window);
    }
    return mine;
}

}  // namespace

int CountModuleWindows(HMODULE module) {
    return static_cast<int>(ModuleWindowsOfThread(module).size());
}

int DestroyModuleWindows(HMODULE module) {
    int destroyed = 0;
    // Destroying one window may take others (owned windows) with it, so each
    // handle is checked again before it goes.
    for (HWND window : ModuleWindowsOfThread(module)) {
        if (IsWindow(window) && DestroyWindow(window)) ++destroyed;
    }
    if (destroyed) {
        wchar_t line[96];
        swprintf(line, 96, L"TermModule - destroyed %d window(s) still open\n", destroyed);
        OutputDebugStringW(line);
    }
    return destroyed;
}
