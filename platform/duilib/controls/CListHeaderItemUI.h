#pragma once
// One column title of a list header; a click reports "headerclick".
#include "CControlUI.h"

namespace DuiLib {

class CListHeaderItemUI : public CControlUI {
public:
    CListHeaderItemUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override { return 0; }
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void PaintText(HDC hDC) override;

    void SetTextColor(DWORD c) { m_dwTextColor = c; }
    void SetFont(int index) { m_iFont = index; }
    void SetTextStyle(UINT style) { m_uTextStyle = style; }

private:
    DWORD m_dwTextColor = 0xFF000000;
    int m_iFont = -1;
    UINT m_uTextStyle = DT_VCENTER | DT_CENTER | DT_SINGLELINE;
};

}  // namespace DuiLib
