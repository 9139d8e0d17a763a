#pragma once
// A horizontal tab bar ("HorizontalTabBar") of option items
// ("TabBarSimpleItem"): one item is selected at a time, and the bar moves
// the selection to the next or previous item that can take it.
#include "UIlib.h"

namespace DuiLib {

// An option that is an item of a tab bar.
class CTabBarSimpleItemUI : public COptionUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

class CHorizontalTabBarUI : public CHorizontalLayoutUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

    // The selected item (an "Option" of the bar), or null.
    COptionUI* GetSelectedItem() const;
    int GetSelectedIndex() const;
    // Selects the next (or previous) visible, enabled option after the
    // selected one; with `wrap` the search goes round once. The item now
    // selected, or null when there was none to take.
    COptionUI* SwitchToNextTabItem(bool forward, bool wrap);
    // The bar goes round at its ends ("wraparound").
    bool IsWrapAround() const { return m_bWrapAround; }
    void SetWrapAround(bool wrap) { m_bWrapAround = wrap; }

protected:
    bool m_bWrapAround = false;
};

}  // namespace DuiLib
