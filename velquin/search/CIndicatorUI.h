#pragma once

#include "UIlib.h"

// The bar under the selected tab of the search detail view: drawn across
// the selected option's width, at the control's own height.
// "indicatorcolor" sets its colour.
class CIndicatorUI : public DuiLib::CControlUI {
public:
    LPCTSTR GetClass() const override { return L"IndicatorUI"; }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;

    void SetIndicatorColor(DWORD color);
    DWORD GetIndicatorColor() const { return color_; }
    // The option the bar follows (borrowed; null hides the bar).
    void SetSelectedOption(DuiLib::COptionUI* option) { option_ = option; }
    DuiLib::COptionUI* GetSelectedOption() const { return option_; }
    // The bar's rectangle for the control's rectangle and the option's: the
    // control narrowed to the option's left and right edges.
    static RECT BarRect(const RECT& control, const RECT& option);

private:
    DWORD color_ = 0xFF000000;
    RECT lastOption_ = {0, 0, 0, 0};
    DuiLib::COptionUI* option_ = nullptr;
};
