#include "capture/Magnifier.h"

dvk_magnifier::~dvk_magnifier() {
    Stop();
}

bool dvk_magnifier::Start(const RECT&, bool) {
    if (started_) return true;
    library_ = LoadLibraryW(L"Magnification.dll");
    typedef BOOL(WINAPI * InitFn)();
    InitFn init = library_ ? reinterpret_cast<InitFn>(GetProcAddress(library_, "MagInitialize")) : nullptr;
    if (!init || !init()) {
        if (library_) FreeLibrary(library_);
        library_ = nullptr;
        return false;
    }
    started_ = true;
    return true;
}

void dvk_magnifier::Stop() {
    if (library_) {
        typedef BOOL(WINAPI * UninitFn)();
        UninitFn uninit = reinterpret_cast<UninitFn>(GetProcAddress(library_, "MagUninitialize"));
        if (started_ && uninit) uninit();
        FreeLibrary(library_);
    }
    library_ = nullptr;
    started_ = false;
}

void dvk_magnifier::SetExcludedWindows(const std::vector<HWND>& windows) {
    excluded_ = windows;
}

int dvk_magnifier::Capture(const RECT&, unsigned char*, int) {
    return started_ ? kNotStarted : kNotStarted;
}
