#pragma once
#include <windows.h>

#include <vector>

// Each module (DLL or program) that includes this gets its own module
// objects, as with a statically linked class library.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace ATL {

// The module's own instance and its resource instance (where windows find
// icons, layouts and strings). The resource instance can be switched at run
// time to a separate resource DLL; the switch is an atomic exchange.
class CAtlBaseModule {
public:
    CAtlBaseModule() {
        m_hInst = reinterpret_cast<HINSTANCE>(&__ImageBase);
        m_hInstResource = m_hInst;
        m_bInitFailed = InitializeCriticalSectionAndSpinCount(&m_csResource, 0) ? false : true;
    }
    ~CAtlBaseModule() {
        if (!m_bInitFailed) DeleteCriticalSection(&m_csResource);
    }
    CAtlBaseModule(const CAtlBaseModule&) = delete;
    CAtlBaseModule& operator=(const CAtlBaseModule&) = delete;

    HINSTANCE GetModuleInstance() const { return m_hInst; }
    HINSTANCE GetResourceInstance() const {
        return reinterpret_cast<HINSTANCE>(
            InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(const_cast<HINSTANCE*>(&m_hInstResource)),
                                              nullptr, nullptr));
    }
    // Installs a resource instance (null allowed); returns the previous one.
    HINSTANCE SetResourceInstance(HINSTANCE instance) {
        return reinterpret_cast<HINSTANCE>(
            InterlockedExchangePointer(reinterpret_cast<void* volatile*>(&m_hInstResource), instance));
    }
    // Whether the module object's lock could not be set up.
    bool InitFailed() const { return m_bInitFailed; }

    HINSTANCE m_hInst;
    HINSTANCE m_hInstResource;
    CRITICAL_SECTION m_csResource;
    bool m_bInitFailed;
};

// Hands the object that is creating a window to that window's first
// message, per thread.
class CAtlWinModule {
public:
    void AddCreateWndData(void* object) {
        Slot() = object;
    }
    void* ExtractCreateWndData() {
        void* p = Slot();
        Slot() = nullptr;
        return p;
    }

private:
    static void*& Slot() {
        static thread_local void* creating = nullptr;
        return creating;
    }
};

inline CAtlBaseModule _AtlBaseModule;
inline CAtlWinModule _AtlWinModule;

}  // namespace ATL
