#pragma once

#include "UIlib.h"

// A tab bar ("HorizontalBtnTabBar") whose items may also be plain buttons
// or check items: Left and Right move between items, Enter and Space (and
// Down on a drop-down) press the selected item once the bar has had the
// keyboard focus, and tabbing in selects a visible item.
class CHorizontalBtnTabBarUI : public DuiLib::CHorizontalTabBarUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoEvent(DuiLib::TEventUI& event) override;
    bool HasHadKeyboardFocus() const { return keyboardFocusSeen_; }

private:
    bool keyboardFocusSeen_ = false;
};

// A tab-bar item ("TabBarButtonItem") that looks like a plain button (no
// selected look) and reports itself as a button.
class CTabBarButtonItemUI : public DuiLib::CTabBarSimpleItemUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void PaintStatusImage(HDC hDC) override;
    void PaintText(HDC hDC) override;
    DuiLib::CAccProxy* GetAccProxyObject() override;
};

// A check item of a tab bar ("TabBarCheckItem"); its owner sets `checked`.
class CTabBarCheckboxItemUI : public CTabBarButtonItemUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    DuiLib::CAccProxy* GetAccProxyObject() override;
    bool checked = false;
};

// A check item's screen-reader object: checked exactly when the item's flag is.
class CAccTarBarCheckboxitemProxy : public DuiLib::CAccCheckBoxProxy {
public:
    using CAccCheckBoxProxy::CAccCheckBoxProxy;
    DWORD GetControlStatus() const override;
};
