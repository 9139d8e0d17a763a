#pragma once
#include "CContainerUI.h"
#include "CSeparatorDrag.h"

namespace DuiLib {

// Stacks children top to bottom; children without a fixed height share the rest.
class CVerticalLayoutUI : public CContainerUI {
public:
    CVerticalLayoutUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void DoEvent(TEventUI& event) override;
    UINT GetControlFlags() const override;
    // Separator: a draggable band at the bottom (or top when negative) edge.
    void SetSepHeight(int iHeight) { m_iSepHeight = iHeight; }
    int GetSepHeight() const { return m_iSepHeight; }
    void SetSepImmMode(bool b) { m_bImmMode = b; }
    RECT GetThumbRect(bool bUseNew = false) const;
private:
    int m_iSepHeight = 0;
    bool m_bImmMode = false;
    CSeparatorDrag m_sep;
};

} // namespace DuiLib
