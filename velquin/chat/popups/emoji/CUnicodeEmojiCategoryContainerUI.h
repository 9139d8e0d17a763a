#pragma once

#include "CEditStyleLayoutUI.h"

// The flowing grid of one category's cells: 1 pixel between cells, 2
// between lines, as high as its lines. Placed again where it stands with the
// same cells and nothing inside changed, it leaves its cells where they are:
// a picker shown again lays out thousands of cells otherwise.
class CUnicodeEmojiCategoryContainerUI : public DuiLib::CEditStyleLayoutUI {
public:
    CUnicodeEmojiCategoryContainerUI();
    LPCTSTR GetClass() const override { return L"UnicodeEmojiCategoryContainerUI"; }
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;

private:
    // What the last layout placed: the cells (their number and ends) at the
    // scale factor of the time.
    struct Placed {
        int count = -1;
        DuiLib::CControlUI* first = nullptr;
        DuiLib::CControlUI* last = nullptr;
        UINT scale = 0;
        bool operator==(const Placed& other) const {
            return count == other.count && first == other.first && last == other.last && scale == other.scale;
        }
    };
    Placed Current() const;

    Placed placed_;
};
