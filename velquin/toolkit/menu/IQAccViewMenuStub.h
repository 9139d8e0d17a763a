#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

// An item of an owner-drawn menu as the accessibility library sees it.
class IQAccViewMenuItemStub {
public:
    // The accessible name when set, else the item's text.
    virtual Cmm::CStringT<wchar_t> GetName() = 0;
    virtual bool IsDisabled() = 0;
    virtual bool IsSeparator() = 0;
    virtual bool IsHeader() = 0;
    virtual bool IsHovered() = 0;
    virtual bool IsChecked() = 0;
    virtual int GetUserFlag() = 0;
    virtual bool HasSubMenu() = 0;
    // A query the library may make; the module answers 0.
    virtual int QueryState(int what) = 0;
    virtual void SetAccessibleName(const wchar_t* name) = 0;
    // Whether the item is a control with an accessibility proxy of its own,
    // and that proxy through `proxy` when it is; none by default.
    virtual int GetOwnProxy(void** proxy) {
        if (proxy) *proxy = nullptr;
        return 0;
    }

protected:
    ~IQAccViewMenuItemStub() = default;
};

// An owner-drawn menu as the accessibility library sees it.
class IQAccViewMenuStub {
public:
    virtual int GetItemCount() = 0;
    // The item at `index`, null out of range.
    virtual IQAccViewMenuItemStub* GetItem(int index) = 0;
    virtual HWND GetWindow() = 0;
    // Index of the hovered item, -1 for none.
    virtual int GetHoveredIndex() = 0;
    // Screen rectangle of the window in pixels; empty without a window.
    virtual RECT GetWindowRect() = 0;
    // Screen rectangle of item `index` in pixels; empty out of range.
    virtual RECT GetItemScreenRect(int index) = 0;

protected:
    ~IQAccViewMenuStub() = default;
};
