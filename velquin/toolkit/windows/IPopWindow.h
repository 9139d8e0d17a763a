#pragma once

#include <windows.h>

#include "atl/Atl.h"

// A popup that its owner feeds with the owner's key presses, so the owner
// keeps the keyboard focus while the popup reacts (moves a highlight,
// closes).
class IPopWindow {
public:
    virtual ~IPopWindow() {}
    // Called for WM_KEYDOWN of the owner. The popup sets `*handled` to
    // non-zero when the owner must not handle the key itself. Returns 0.
    virtual LRESULT OnOwnerKeyDown(UINT message, WPARAM key, LPARAM lParam, int* handled) = 0;
};

// Message-map mix-in of a window that owns an IPopWindow: WM_KEYDOWN goes
// to the popup first and counts as handled when the popup says so; every
// other message, and other message maps, pass on.
class IPopWindowOwner : public ATL::CMessageMap {
public:
    // The owned popup (not owned here; null: none).
    void SetPopWindow(IPopWindow* popup) { popWindow_ = popup; }
    IPopWindow* GetPopWindow() const { return popWindow_; }

    BOOL ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId) override {
        if (mapId != 0 || message != WM_KEYDOWN || !popWindow_) return FALSE;
        int handled = 0;
        result = popWindow_->OnOwnerKeyDown(message, wParam, lParam, &handled);
        return handled ? TRUE : FALSE;
    }

private:
    IPopWindow* popWindow_ = nullptr;
};
