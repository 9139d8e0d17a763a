#include "mainframe/main/MainFrameSystem.h"

#include <shobjidl.h>
#include <wtsapi32.h>

#include "utils/WindowsVersion.h"

namespace {

// WTSINFOEXW's level-1 record as the session query answers it (class 25).
constexpr int kSessionInfoEx = 25;
constexpr LONG kSessionFlagLocked = 0;

class RealMainFrameSystem : public IMainFrameSystem {
public:
    bool InitTaskbar(HWND window) override {
        if (!IsWindows7OrGreater()) return false;
        if (!taskbar_) {
            ITaskbarList3* list = nullptr;
            if (FAILED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                          reinterpret_cast<void**>(&list))) ||
                !list)
                return false;
            if (FAILED(list->HrInit())) {
                list->Release();
                return false;
            }
            taskbar_ = list;
        }
        owner_ = window;
        return true;
    }
    void ReleaseTaskbar(HWND window) override {
        if (window != owner_ || !taskbar_) return;
        taskbar_->Release();
        taskbar_ = nullptr;
        owner_ = nullptr;
    }
    void SetOverlayIcon(HWND window, HICON icon, const wchar_t* description) override {
        if (taskbar_ && window == owner_) taskbar_->SetOverlayIcon(window, icon, description);
    }
    void FlashTaskbar(HWND window, DWORD flags, UINT count) override {
        FLASHWINFO info = {sizeof(info), window, flags, count, 0};
        ::FlashWindowEx(&info);
    }
    bool GetSystemDriveFreeBytes(uint64_t& bytes) override {
        wchar_t folder[MAX_PATH] = {};
        if (::GetSystemDirectoryW(folder, MAX_PATH) < 2) return false;
        const wchar_t drive[] = {folder[0], folder[1], L'\\', 0};
        ULARGE_INTEGER available = {}, total = {}, free = {};
        if (!::GetDiskFreeSpaceExW(drive, &available, &total, &free)) return false;
        bytes = free.QuadPart;
        return true;
    }
    DWORD GetIdleMilliseconds() override {
        LASTINPUTINFO info = {sizeof(info), 0};
        if (!::GetLastInputInfo(&info)) return 0;
        return IdleMillisecondsBetween(::GetTickCount(), info.dwTime);
    }
    bool IsSessionLocked() override {
        if (!IsWindows10OrGreater()) return false;
        HMODULE library = ::LoadLibraryExW(L"wtsapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!library) return false;
        using QueryFn = BOOL(WINAPI*)(HANDLE, DWORD, int, LPWSTR*, DWORD*);
        using FreeFn = void(WINAPI*)(PVOID);
        auto query = reinterpret_cast<QueryFn>(::GetProcAddress(library, "WTSQuerySessionInformationW"));
        auto release = reinterpret_cast<FreeFn>(::GetProcAddress(library, "WTSFreeMemory"));
        bool locked = false;
        LPWSTR buffer = nullptr;
        DWORD size = 0;
        if (query && release &&
            query(WTS_CURRENT_SERVER_HANDLE, ::WTSGetActiveConsoleSessionId(), kSessionInfoEx, &buffer, &size) &&
            buffer) {
            // Level (DWORD), then the level-1 record: session id, state, flags.
            if (size >= sizeof(DWORD) * 4) {
                const DWORD* words = reinterpret_cast<const DWORD*>(buffer);
                const DWORD level = words[0];
                const LONG flags = static_cast<LONG>(words[3]);
                locked = level != 1 || flags == kSessionFlagLocked;
            }
            release(buffer);
        }
        ::FreeLibrary(library);
        return locked;
    }
    bool IsNetworkAlive() override {
        HMODULE library = ::LoadLibraryExW(L"sensapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!library) return true;
        using AliveFn = BOOL(WINAPI*)(LPDWORD);
        auto alive = reinterpret_cast<AliveFn>(::GetProcAddress(library, "IsNetworkAlive"));
        DWORD kind = 0;
        const bool result = alive ? alive(&kind) != FALSE : true;
        ::FreeLibrary(library);
        return result;
    }

private:
    ITaskbarList3* taskbar_ = nullptr;
    HWND owner_ = nullptr;
};

RealMainFrameSystem& RealSystem() {
    static RealMainFrameSystem system;
    return system;
}

IMainFrameSystem* g_system = nullptr;

}  // namespace

IMainFrameSystem& GetMainFrameSystem() { return g_system ? *g_system : RealSystem(); }

IMainFrameSystem* SetMainFrameSystem(IMainFrameSystem* system) {
    IMainFrameSystem* previous = g_system;
    g_system = system;
    return previous;
}

DWORD IdleMillisecondsBetween(DWORD now, DWORD lastInput) {
    if (now >= lastInput) return now - lastInput;
    const DWORD ahead = lastInput - now;
    return ahead < 0x7FFFFFFFu ? 0 : static_cast<DWORD>(now - lastInput) - 1;
}
