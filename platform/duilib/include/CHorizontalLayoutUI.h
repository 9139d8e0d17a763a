#pragma once
#include "CContainerUI.h"
#include "CSeparatorDrag.h"

namespace DuiLib {

// Stacks children left to right; children without a fixed width share the
// rest. A separator (sepwidth) makes an edge draggable to resize the layout.
class CHorizontalLayoutUI : public CContainerUI {
public:
    CHorizontalLayoutUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void DoEvent(TEventUI& event) override;
    UINT GetControlFlags() const override;
    // Separator width in logical units; negative: at the left edge.
    void SetSepWidth(int iWidth) { m_iSepWidth = iWidth; }
    int GetSepWidth() const { return m_iSepWidth; }
    void SetSepImmMode(bool b) { m_bImmMode = b; }
    bool IsSepImmMode() const { return m_bImmMode; }
    RECT GetThumbRect(bool bUseNew = false) const;
    // Horizontal alignment of fixed-width children (DT_LEFT, DT_CENTER, DT_RIGHT).
    void SetAlign(UINT uAlign) { SetChildAlign(uAlign); }
private:
    int m_iSepWidth = 0;
    bool m_bImmMode = true;
    CSeparatorDrag m_sep;
};

} // namespace DuiLib
