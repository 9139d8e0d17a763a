#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

// A popup list that hangs under an edit and follows its text.
class IMenuWindow {
public:
    virtual ~IMenuWindow() = default;
    // Shows the popup for `text` (nothing when it already shows that text).
    virtual void ShowForText(const Cmm::CStringT<wchar_t>& text) = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() = 0;
    virtual bool IsCursorInside() = 0;
    // A key pressed in the edit while the popup is up.
    virtual void OnKeyDown(UINT vk) = 0;
    virtual void DismissUnlessCursorInside() = 0;
    // Takes the focus off the edit, then hides.
    virtual void Dismiss() = 0;
    // Off while the owner changes the edit's text itself.
    virtual void EnableTextTracking(bool enable) = 0;
    virtual bool IsTextTrackingEnabled() = 0;
    // Gets the rows ready for `text`; true when the popup may show at once.
    virtual bool PrepareForText(const Cmm::CStringT<wchar_t>& text) = 0;
    virtual void OnShownChanged(bool shown) = 0;
};
