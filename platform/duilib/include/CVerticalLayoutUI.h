#pragma once
#include "CStackLayoutUI.h"

namespace DuiLib {

// Stacks children top to bottom; children without a fixed height share the rest.
class CVerticalLayoutUI : public CStackLayoutUI {
public:
    CVerticalLayoutUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // Separator: a draggable band at the bottom (or top when negative) edge.
    void SetSepHeight(int iHeight) { SetSepSize(iHeight); }
    int GetSepHeight() const { return GetSepSize(); }
};

} // namespace DuiLib
