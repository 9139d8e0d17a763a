#pragma once
#include "CGLUIControl.h"

// A push button with a gradient face; notifies "click" when released over
// itself after being pressed.
class CGLUIButton : public CGLUIControl {
public:
    enum State { kHot = 0x08, kPushed = 0x10, kCaptured = 0x80 };
    enum Style { kFlat = 0x01, kNoBorder = 0x02, kImageRight = 0x08, kToolButton = 0x20, kCheck = 0x100 };

    CGLUIButton() { m_back1 = m_back2 = (COLORREF)-1; }
    const wchar_t* GetClass() const override { return L"ButtonUI"; }
    // Its width (or its text's), the height of font 1, plus twice the padding.
    SIZE EstimateSize(SIZE available) override;
    void SetText(const wchar_t* text) override { SetTextWithShortcut(text); }
    bool Activate() override;
    bool IsClickTarget() const override { return true; }
    void SetAttribute(const wchar_t* name, const wchar_t* value) override;
    void Event(TGLEventUI& event) override;
    void DoPaint(HDC dc, const RECT& paint) override;
    UINT State() const { return m_state; }
    bool IsChecked() const { return m_checked; }
    UINT GetStyle() const { return m_style; }
    // Where the text went in the last paint.
    const RECT& GetTextRect() const { return m_textRect; }

private:
    // Frame and inner lines of a button that is neither flat nor borderless.
    void PaintFrame(HDC dc, RECT* text, bool down);
    void PaintToolButton(HDC dc, bool pushed, bool down);

    bool m_checked = false;
    int m_width = 0;
    UINT m_format = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    UINT m_state = 0;
    UINT m_style = 0;
    SIZE m_padding = {4, 2};
    CStdString m_largeImage;
    RECT m_textRect = {};
};
