#pragma once

#include "CEditStyleLayoutUI.h"

// The flowing grid of one category's cells: 1 pixel between cells, 2
// between lines, as high as its lines.
class CUnicodeEmojiCategoryContainerUI : public DuiLib::CEditStyleLayoutUI {
public:
    CUnicodeEmojiCategoryContainerUI();
    LPCTSTR GetClass() const override { return L"UnicodeEmojiCategoryContainerUI"; }
};
