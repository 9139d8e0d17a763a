#include "search/CIndicatorUI.h"

#include <algorithm>
#include <cwchar>

namespace {

// "#AARRGGBB" or "0xAARRGGBB", as the toolkit writes colours.
DWORD ParseIndicatorColour(LPCTSTR value) {
    if (*value == L'#') ++value;
    return static_cast<DWORD>(wcstoul(value, nullptr, 16));
}

bool IsEmptyRect(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

}  // namespace

LPVOID CIndicatorUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"Indicator") == 0) return this;
    return CControlUI::GetInterface(pstrName);
}

void CIndicatorUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (wcscmp(pstrName, L"indicatorcolor") == 0) SetIndicatorColor(ParseIndicatorColour(pstrValue));
    else CControlUI::SetAttribute(pstrName, pstrValue);
}

void CIndicatorUI::SetIndicatorColor(DWORD color) {
    if (color_ == color) return;
    color_ = color;
    Invalidate();
}

RECT CIndicatorUI::BarRect(const RECT& control, const RECT& option) {
    return RECT{std::max(control.left, option.left), control.top, std::min(control.right, option.right),
                control.bottom};
}

void CIndicatorUI::DoPaint(HDC hDC, const RECT& rcPaint) {
    CControlUI::DoPaint(hDC, rcPaint);
    if (option_) lastOption_ = option_->GetPos();
    if (IsEmptyRect(lastOption_)) return;
    RECT bar = BarRect(GetPos(), lastOption_);
    RECT clipped = {};
    if (!::IntersectRect(&clipped, &bar, &rcPaint)) return;
    // The bar is opaque whatever the colour's alpha.
    DuiLib::CRenderEngine::DrawColor(hDC, clipped, color_ | 0xFF000000);
}
