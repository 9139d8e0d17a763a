#pragma once
#include <windows.h>

#include <vector>

#include "support/ThreadObject.h"

// The Magnification API entry points the magnifier uses (bound by name
// from the system's Magnification.dll; tests give their own).
struct MagnificationApi {
    typedef BOOL(CALLBACK* ScalingCallback)(HWND, void*, const void*, void*, const void*, RECT, RECT, HRGN);
    BOOL(WINAPI* MagInitialize)() = nullptr;
    BOOL(WINAPI* MagUninitialize)() = nullptr;
    BOOL(WINAPI* MagSetColorEffect)(HWND, void*) = nullptr;
    BOOL(WINAPI* MagSetWindowSource)(HWND, RECT) = nullptr;
    BOOL(WINAPI* MagSetWindowTransform)(HWND, void*) = nullptr;
    BOOL(WINAPI* MagSetWindowFilterList)(HWND, DWORD, int, HWND*) = nullptr;
    BOOL(WINAPI* MagSetImageScalingCallback)(HWND, ScalingCallback) = nullptr;
};

// The header of an image the magnifier hands to its scaling callback.
struct MagImageHeader {
    UINT width;
    UINT height;
    GUID format;
    UINT stride;
    UINT offset;
    SIZE_T cbSize;
};

// Capture through the Magnification API, which can leave chosen windows
// out of the picture. Runs its own "mag window thread" with a hidden host
// window and the magnifier control; images reach the caller's buffer
// through the control's scaling callback or, in hook mode, through a hook
// on Direct3D 9's StretchRect that takes the image the control is about to
// draw (MagnifierHooks). Where the API is missing, Start fails and the
// capturers copy the screen with GDI instead.
class dvk_magnifier {
public:
    // Capture results beyond 0 (copied).
    enum { kNotCopied = 20, kNotStarted = 21, kTooLarge = 22, kGaveUp = 31, kNoWindows = 32, kBlack = 33 };

    dvk_magnifier() = default;
    virtual ~dvk_magnifier();
    dvk_magnifier(const dvk_magnifier&) = delete;
    dvk_magnifier& operator=(const dvk_magnifier&) = delete;

    // Starts over `area` (screen coordinates); true when ready (at once
    // when it already runs).
    virtual bool Start(const RECT& area, bool hookMode);
    virtual bool Stop();
    // Windows left out of the image; false for an empty list or failure.
    virtual bool SetExcludedWindows(const std::vector<HWND>& windows);
    // Renders `rect` into `destination` (rows of `stride` bytes, 0 = width
    // x 4); 0 copied, else a result code.
    virtual int Capture(const RECT& rect, unsigned char* destination, int stride);

    // Tests: the API to use instead of the system's (null: load the DLL).
    static void SetApiForTests(const MagnificationApi* api);
    // Copies one rendered image into the pending request.
    void CopyImage(UINT width, UINT height, UINT stride, const unsigned char* source);
    HWND Control() const { return control_; }

private:
    static unsigned __stdcall ThreadMain(void* self);
    static LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static BOOL CALLBACK ScalingCallback(HWND control, void* bits, const void* header, void*, const void*, RECT, RECT,
                                         HRGN);
    bool LoadApi();
    bool SetUp();
    bool CreateWindows();
    void DestroyWindows();
    bool SetUpHookMode();
    void CleanUp();
    // The StretchRect hook delivers this magnifier's images.
    bool StretchRectHooked() const;

    MagnificationApi api_;
    HMODULE library_ = nullptr;
    HWND host_ = nullptr;
    HWND control_ = nullptr;
    ThreadObjectRef thread_;
    HANDLE initEvent_ = nullptr;
    RECT start_ = {};
    bool hookMode_ = false;
    int width_ = 0, height_ = 0, rowBytes_ = 0;
    unsigned char* buffer_ = nullptr;
    int bufferStride_ = 0;
    volatile bool called_ = false, copied_ = false;
};
