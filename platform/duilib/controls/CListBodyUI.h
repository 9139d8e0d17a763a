#pragma once
// The scrolling body of a list: a vertical layout of rows with the scroll
// operations. A row that has to bring itself into view takes its parent as
// a list body; CListUI is one.
#include "CVerticalLayoutUI.h"

namespace DuiLib {

class CListBodyUI : public CVerticalLayoutUI {
public:
    LPCTSTR GetClass() const override;
    // "ListBody" answers the body itself.
    LPVOID GetInterface(LPCTSTR pstrName) override;

    // Scrolls by `dy` pixels (negative: up), within the scroll range.
    void ScrollBy(int dy);
};

}  // namespace DuiLib
