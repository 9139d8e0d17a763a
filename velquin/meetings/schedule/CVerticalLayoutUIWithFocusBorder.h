#pragma once

#include "UIlib.h"

// A vertical layout that draws the focus frame while its border size is
// above 0 (the country picker's frame around its search box).
class CVerticalLayoutUIWithFocusBorder : public DuiLib::CVerticalLayoutUI {
public:
    static constexpr const wchar_t* kClassName = L"VerticalLayoutUIWithFocusBorder";
    LPCTSTR GetClass() const override { return L"VerticalLayoutUIWithFocusBorderUI"; }
    void PaintBorder(HDC hDC) override;
};
