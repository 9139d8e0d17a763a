#pragma once
#include "CStackLayoutUI.h"

namespace DuiLib {

// Stacks children left to right; children without a fixed width share the
// rest. A separator (sepwidth) makes an edge draggable to resize the layout.
class CHorizontalLayoutUI : public CStackLayoutUI {
public:
    CHorizontalLayoutUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // Separator width in logical units; negative: at the left edge.
    void SetSepWidth(int iWidth) { SetSepSize(iWidth); }
    int GetSepWidth() const { return GetSepSize(); }
    // Horizontal alignment of fixed-width children (DT_LEFT, DT_CENTER, DT_RIGHT).
    void SetAlign(UINT uAlign) { SetChildAlign(uAlign); }
};

} // namespace DuiLib
