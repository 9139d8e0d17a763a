#pragma once
#include "CControlUI.h"

namespace DuiLib {

class CContainerUI;

// A scroll bar owned by a container (or free standing): range, position,
// line size; arrow buttons, track paging and thumb dragging.
class CScrollBarUI : public CControlUI {
public:
    CScrollBarUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override { return 0; }

    CContainerUI* GetOwner() const { return m_pOwner; }
    void SetOwner(CContainerUI* pOwner) { m_pOwner = pOwner; }
    bool IsHorizontal() const { return m_bHorizontal; }
    void SetHorizontal(bool b = true);
    int GetScrollRange() const { return m_nRange; }
    void SetScrollRange(int nRange);
    int GetScrollPos() const { return m_nScrollPos; }
    // Clamps to [0, range]; tells the owner (or sends "scroll").
    void SetScrollPos(int nPos);
    int GetLineSize() const { return m_nLineSize; }
    void SetLineSize(int n) { m_nLineSize = n > 0 ? n : 1; }
    int GetPageSize() const;

    RECT GetThumbRect() const { return m_rcThumb; }
    RECT GetButton1Rect() const { return m_rcButton1; }
    RECT GetButton2Rect() const { return m_rcButton2; }
    DWORD GetThumbColor() const { return m_dwThumbColor; }
    void SetThumbColor(DWORD c) { m_dwThumbColor = c; Invalidate(); }

    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;

private:
    void Scroll(int delta);
    CContainerUI* m_pOwner = nullptr;
    bool m_bHorizontal = false;
    bool m_bShowButtons = true;
    int m_nRange = 100;
    int m_nScrollPos = 0;
    int m_nLineSize = 8;
    RECT m_rcThumb = {0, 0, 0, 0};
    RECT m_rcButton1 = {0, 0, 0, 0};
    RECT m_rcButton2 = {0, 0, 0, 0};
    POINT m_ptLastMouse = {0, 0};
    int m_nLastScrollPos = 0;
    bool m_bThumbDrag = false;
    DWORD m_dwThumbColor = 0xFFB0B0B0;
    DWORD m_dwRailColor = 0xFFF0F0F0;
    friend class CScrollBarAttributes;
};

} // namespace DuiLib
