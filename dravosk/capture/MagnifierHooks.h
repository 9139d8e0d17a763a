#pragma once
#include <windows.h>

class dvk_magnifier;

// The process's inline hooks into the magnifier's rendering (one owner at a
// time): record A on Direct3D 9's StretchRect, which catches the image the
// magnifier control is about to draw and hands it to the owner instead;
// record B on the "Magnifier" window class procedure (Windows 8.1 only),
// which runs that procedure inside an access-violation guard. All calls
// come from the owner's "mag window thread".
class MagnifierHooks {
public:
    static MagnifierHooks& Get();

    dvk_magnifier* Owner() const { return owner_; }
    void SetOwner(dvk_magnifier* owner) { owner_ = owner; }
    // Hooks the "Magnifier" class procedure; false when it cannot.
    bool InstallWindowProcHook();
    // Hooks StretchRect, found through a Direct3D 9 device made on
    // `window` (the owner's live host window); false when it cannot.
    bool InstallStretchRectHook(HWND window);
    bool StretchRectHooked() const { return stretchRect_.enabled; }
    // Disables, then removes, record A.
    void RemoveStretchRectHook();
    // Disables, then removes, record B.
    void RemoveWindowProcHook();

private:
    struct Record {
        void* target = nullptr;
        void* trampoline = nullptr;
        bool enabled = false;
    };
    static bool Place(Record* record, void* target, void* detour);
    static void Remove(Record* record);
    static LRESULT CALLBACK WindowProcDetour(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static HRESULT STDMETHODCALLTYPE StretchRectDetour(void* device, void* source, const RECT* sourceRect,
                                                       void* destination, const RECT* destinationRect, int filter);

    Record stretchRect_, windowProc_;
    dvk_magnifier* volatile owner_ = nullptr;
};
