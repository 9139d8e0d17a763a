#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

// The main frame's state: the page shown and the one before it, the layout
// (1 wide, 0 narrow), the last window rectangle of each layout and two
// persisted values nothing reads yet. UI thread only.
class IPTMainFrameDataModel {
public:
    virtual ~IPTMainFrameDataModel() = default;
    // Stores the mode and sends 275 (synchronously) when it changes.
    virtual void SetLayoutMode(int mode) = 0;
    virtual int GetLayoutMode() = 0;
    // Stores the page, keeping the old one as the previous page, and sends
    // 274 (synchronously) when it changes.
    virtual void SetCurrentPage(int page) = 0;
    virtual int GetCurrentPage() = 0;
    virtual int GetPreviousPage() = 0;
    // Device pixels, screen coordinates; non-zero `wide` picks the wide
    // layout's rectangle.
    virtual void SetFrameRect(const RECT& rect, int wide) = 0;
    // False when that rectangle is empty.
    virtual bool GetFrameRect(RECT& rect, int wide) = 0;
    virtual void LoadSettings() = 0;
    virtual void SaveSettings() = 0;
    virtual void SetText(const Cmm::CStringT<wchar_t>& text) = 0;
    virtual Cmm::CStringT<wchar_t> GetText() = 0;
    virtual void SetRestrictedApplied(int flag) = 0;
    virtual int GetRestrictedApplied() = 0;
};
