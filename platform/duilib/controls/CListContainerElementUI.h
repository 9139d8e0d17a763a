#pragma once
// A list row that holds other controls (laid out side by side), with the
// selection, hover and activation of every list row.
#include "CListItemCore.h"

namespace DuiLib {

class CListContainerElementUI : public CListElementBase<CHorizontalLayoutUI> {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DrawItemText(HDC hDC, const RECT& rcItem) override { (void)hDC; (void)rcItem; }

    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void PaintBkColor(HDC hDC) override;
};

}  // namespace DuiLib
