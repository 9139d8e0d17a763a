#pragma once
#include "CGLUIControl.h"

// A line (or wrapped lines) of marked-up text on a white background.
class CGLUILabel : public CGLUIControl {
public:
    const wchar_t* GetClass() const override { return L"LabelPanelUI"; }
    // Its width and the height of font 1 plus 4.
    SIZE EstimateSize(SIZE available) override;
    void SetText(const wchar_t* text) override { SetTextWithShortcut(text); }
    void SetAttribute(const wchar_t* name, const wchar_t* value) override;
    void DoPaint(HDC dc, const RECT& paint) override;
    UINT GetTextFormat() const { return m_format; }
    void SetTextFormat(UINT format) { m_format = format; Invalidate(); }
    void SetFont(int font) { m_font = font; }
    int GetFont() const { return m_font; }

private:
    int m_width = 0;
    UINT m_format = DT_SINGLELINE | DT_VCENTER;
    int m_font = 1;
};
