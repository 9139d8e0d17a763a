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

// A tab-bar item with a count bubble and an unread dot ("BubbleOption").
// The bubble shows its text just after the item's centred text (inside the
// area its owner sets; the text moves left where the bubble needs the room),
// drawn on its background image when it has one,
// else as a red rounded box; the dot is a small red circle.
class CBubbleOptionUI : public CTabBarSimpleItemUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintText(HDC hDC) override;

    void SetBubbleText(LPCTSTR text);
    LPCTSTR GetBubbleText() const { return m_sBubbleText; }
    void ShowDot(bool show);
    bool IsDotVisible() const { return m_bDot; }
    void SetBubbleBkImage(LPCTSTR image);
    LPCTSTR GetBubbleBkImage() const { return m_sBubbleBkImage; }
    // Offsets from the item's top-left corner, device pixels. The bubble
    // keeps its own size, sits just after the centred text inside its area
    // and is cut to it; an empty area means the whole item. The dot (its own
    // size) has its top-left corner at the point; a negative point means
    // (half width + 3, 6).
    void SetBubbleRect(const RECT& rc);
    void SetDotPos(POINT pt);
    // Text screen readers add after the item's name.
    void SetAccessibleSuffix(LPCTSTR text) { m_sAccSuffix = text; }
    LPCTSTR GetAccessibleSuffix() const { return m_sAccSuffix; }
    // Where the bubble is drawn now (empty without text), and where the dot
    // would be drawn; both in the window's client coordinates.
    RECT GetBubblePos() const;
    RECT GetDotPos() const;

protected:
    // The bubble's place, and how far left of the centre the text is drawn
    // to leave it room.
    RECT PlaceBubble(int& textShift) const;

    CDuiString m_sBubbleText;
    CDuiString m_sBubbleBkImage;
    CDuiString m_sAccSuffix;
    bool m_bDot = false;
    RECT m_rcBubble = {};
    POINT m_ptDot = {-1, -1};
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
