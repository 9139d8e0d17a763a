#pragma once
#include "CContainerUI.h"

namespace DuiLib {

// Lays children on a grid: a fixed column count or a fixed item size.
class CTileLayoutUI : public CContainerUI {
public:
    CTileLayoutUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    // Space toggles the current tile (the selected CTileItemUI): it is
    // activated as by a click. Other events take the container's way.
    void DoEvent(TEventUI& event) override;
    // The selected tile among the children, or null.
    CControlUI* GetCurrentTile() const;
    SIZE GetItemSize(bool bScaled = false) const;
    void SetItemSize(SIZE szItem, bool bLogical = true);
    int GetColumns() const { return m_nColumns; }
    void SetColumns(int nCols);
protected:
    SIZE m_szItem = {0, 0};
    int m_nColumns = 1;
};

} // namespace DuiLib
