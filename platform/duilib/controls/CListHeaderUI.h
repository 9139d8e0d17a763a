#pragma once
// The column titles above a list's rows; its items give the columns.
#include "CHorizontalLayoutUI.h"

namespace DuiLib {

class CListHeaderUI : public CHorizontalLayoutUI {
public:
    CListHeaderUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // Height: the fixed one, else the tallest title (24 by default).
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
};

}  // namespace DuiLib
