#pragma once
// One column title of a list header: state images (normal, hot under the
// mouse, pushed while pressed), a separator image along one edge
// ("sepimage", "sepwidth": positive at the right edge, negative at the
// left), the title's text; a click reports "headerclick".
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
    void PaintStatusImage(HDC hDC) override;
    void PaintText(HDC hDC) override;

    void SetTextColor(DWORD c) { m_dwTextColor = c; Invalidate(); }
    void SetFont(int index) { m_iFont = index; Invalidate(); }
    void SetTextStyle(UINT style) { m_uTextStyle = style; Invalidate(); }
    UINT GetTextStyle() const { return m_uTextStyle; }
    void SetNormalImage(LPCTSTR s) { m_sNormalImage = s; Invalidate(); }
    void SetHotImage(LPCTSTR s) { m_sHotImage = s; Invalidate(); }
    void SetPushedImage(LPCTSTR s) { m_sPushedImage = s; Invalidate(); }
    void SetSepImage(LPCTSTR s) { m_sSepImage = s; Invalidate(); }
    // Width of the separator in logical units; negative puts it at the left.
    void SetSepWidth(int width) { m_iSepWidth = width; Invalidate(); }
    int GetSepWidth() const { return m_iSepWidth; }
    // The separator's rectangle (pixels); empty without a width.
    RECT GetThumbRect() const;
    UINT GetButtonState() const { return m_uButtonState; }

private:
    DWORD m_dwTextColor = 0xFF000000;
    int m_iFont = -1;
    UINT m_uTextStyle = DT_VCENTER | DT_CENTER | DT_SINGLELINE;
    UINT m_uButtonState = 0;
    int m_iSepWidth = 4;
    CDuiString m_sNormalImage, m_sHotImage, m_sPushedImage, m_sSepImage;
};

}  // namespace DuiLib
