#pragma once
#include "CGLUIControl.h"

// A push button with a gradient face; notifies "click" when released over
// itself after being pressed.
class CGLUIButton : public CGLUIControl {
public:
    enum State { kHot = 0x08, kPushed = 0x10, kCaptured = 0x80 };
    enum Style { kFlat = 0x01, kNoBorder = 0x02, kImageRight = 0x08, kCheck = 0x100 };

    CGLUIButton() { m_back1 = m_back2 = (COLORREF)-1; }
    const wchar_t* GetClass() const override { return L"Button"; }
    void SetText(const wchar_t* text) override { SetTextWithShortcut(text); }
    bool Activate() override;
    void SetAttribute(const wchar_t* name, const wchar_t* value) override;
    void Event(TGLEventUI& event) override;
    void DoPaint(HDC dc, const RECT& paint) override;
    UINT State() const { return m_state; }
    bool IsChecked() const { return m_checked; }

private:
    bool m_checked = false;
    int m_width = 0;
    UINT m_format = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    UINT m_state = 0;
    UINT m_style = 0;
    SIZE m_padding = {4, 2};
    CStdString m_largeImage;
};
