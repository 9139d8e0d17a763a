#pragma once
// A progress bar: the part of the bar up to the value is painted with the
// fore colour, and shows that share of the fore image (laid over the whole
// bar, clipped to the part); the label's text is drawn over it.
#include "CLabelUI.h"

namespace DuiLib {

class CProgressUI : public CLabelUI {
public:
    CProgressUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    bool IsHorizontal() const { return m_bHorizontal; }
    void SetHorizontal(bool bHorizontal = true);
    int GetMinValue() const { return m_nMin; }
    void SetMinValue(int nMin);
    int GetMaxValue() const { return m_nMax; }
    void SetMaxValue(int nMax);
    int GetValue() const { return m_nValue; }
    // Clamped to [min, max].
    virtual void SetValue(int nValue);
    DWORD GetForeColor() const { return m_dwForeColor; }
    void SetForeColor(DWORD c) { m_dwForeColor = c; Invalidate(); }
    // The filled part of the bar, in window coordinates.
    RECT GetProgressRect() const;

    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintStatusImage(HDC hDC) override;
    void PaintForeImage(HDC hDC) override;

protected:
    bool m_bHorizontal = true;
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nValue = 0;
    DWORD m_dwForeColor = 0;
};

}  // namespace DuiLib
