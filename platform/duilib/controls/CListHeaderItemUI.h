#pragma once
// One column title of a list header. It presses like a button (state
// images "normalimage", "hotimage", "pushedimage"; the label's text
// attributes) but takes no focus, and a click reports "headerclick". A
// separator image runs along one edge ("sepimage"; "sepwidth": positive at
// the right edge, negative at the left).
#include "CButtonUI.h"

namespace DuiLib {

class CListHeaderItemUI : public CButtonUI {
public:
    CListHeaderItemUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override { return 0; }
    bool Activate() override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void PaintStatusImage(HDC hDC) override;

    void SetSepImage(LPCTSTR s) { m_sSepImage = s; Invalidate(); }
    // Width of the separator in logical units; negative puts it at the left.
    void SetSepWidth(int width) { m_iSepWidth = width; Invalidate(); }
    int GetSepWidth() const { return m_iSepWidth; }
    // The separator's rectangle (pixels); empty without a width.
    RECT GetThumbRect() const;

private:
    int m_iSepWidth = 4;
    CDuiString m_sSepImage;
};

}  // namespace DuiLib
