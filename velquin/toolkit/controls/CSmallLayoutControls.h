#pragma once

#include "UIlib.h"

// A text label that measures itself from its text ("TunedText"); a
// single-line one sizes itself to its text whenever the text changes.
class CTunedTextUI : public DuiLib::CTextUI {
public:
    LPCTSTR GetClass() const override { return L"TunedTextUI"; }
    UINT GetControlFlags() const override;
    // (0, 0) without a manager; the fixed size when both are set; otherwise
    // the laid-out text plus its padding. Pixels with `bScaled`.
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void SetText(LPCTSTR pstrText) override;
};

// A vertical layout painted on a three-slice balloon image whose tail keeps
// its size ("UpTailVerticalLayout"). The owner sets the fields right after
// creating it.
class CUpTailVertiaclLayoutUI : public DuiLib::CVerticalLayoutUI {
public:
    LPCTSTR GetClass() const override { return L"UpTailVerticalLayoutUI"; }
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    // Where the three slices go for a control of `width` (pixels): the
    // tail's left and right edges.
    void GetTailSpan(int width, int& left, int& right) const;

    DuiLib::CDuiString m_strImage;  // a "QPIMGRES" resource
    RECT m_rcTail = {0, 0, 0, 0};   // only left and right matter
    RECT m_rcCorners = {0, 0, 0, 0};
    float m_fTailPosition = 0.5f;   // share of the free width left of the tail
};

// A vertical bar with round ends in one colour ("VerticalSideBar").
class CVerticalSideBarUI : public DuiLib::CControlUI {
public:
    LPCTSTR GetClass() const override { return L"VerticalSideBarUI"; }
    // "bar_width" (also the fixed width) and "bar_color" (hex ARGB, "#"
    // optional); others go to the control.
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintStatusImage(HDC hDC) override;
    void SetBarColor(DWORD argb);
    DWORD GetBarColor() const { return m_dwBarColor; }
    int GetBarWidth() const { return m_nBarWidth; }

private:
    int m_nBarWidth = 0;
    DWORD m_dwBarColor = 0xFF0E71EB;
};

// A tile that shows one picture at the tile's height, centred, or cropped
// sideways when wider ("PhotoWallElement").
class CPhotoWallElementUI : public DuiLib::CContainerUI {
public:
    LPCTSTR GetClass() const override { return L"PhotoWallElementUI"; }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // An empty name clears the background image.
    void SetPicture(LPCTSTR fileName);
    float GetRatio() const { return m_fRatio; }

private:
    DuiLib::CDuiString m_strFile;
    float m_fRatio = 1.0f;
};

// True when both strings are equal ignoring case.
bool IsEqualNoCase(const wchar_t* a, const wchar_t* b);
