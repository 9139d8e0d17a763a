#include "mainframe/firstrun/SignInControls.h"

#include <gdiplus.h>

#include <cmath>

namespace {

// GDI+'s generic typographic format, copied once per process.
const Gdiplus::StringFormat& TypographicFormat() {
    static const Gdiplus::StringFormat* format = Gdiplus::StringFormat::GenericTypographic()->Clone();
    return *format;
}

RECT ScaleRect(const RECT& rect, UINT factor, bool up) {
    auto f = [&](LONG v) { return static_cast<LONG>(up ? MulDiv(v, factor, 100) : MulDiv(v, 100, factor)); };
    return RECT{f(rect.left), f(rect.top), f(rect.right), f(rect.bottom)};
}

}  // namespace

DWORD GdiplusTextColor(DWORD argb) {
    const DWORD alpha = argb >> 24;
    return (alpha == 0 || alpha == 255) ? ((argb & 0x00FFFFFF) | 0xFE000000) : argb;
}

int GdiplusTextHint(const DuiLib::CPaintManagerUI* manager) {
    return manager && manager->IsTextAntiAliased() ? Gdiplus::TextRenderingHintAntiAlias
                                                   : Gdiplus::TextRenderingHintClearTypeGridFit;
}

void DrawTextGdiplus(RECT& rect, HDC dc, DuiLib::CPaintManagerUI* manager, LPCTSTR text, DWORD argb, int font,
                     UINT style, bool inPixels) {
    if (!text || !*text || !manager || !dc) return;
    const UINT factor = manager->GetScaleFactor() ? manager->GetScaleFactor() : 100;
    RECT pixels = inPixels ? rect : ScaleRect(rect, factor, true);
    {
        Gdiplus::Graphics graphics(dc);
        graphics.SetTextRenderingHint(static_cast<Gdiplus::TextRenderingHint>(GdiplusTextHint(manager)));
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
        LOGFONTW logFont = {};
        HFONT hfont = manager->GetFont(font);
        if (!hfont || !GetObjectW(hfont, sizeof(logFont), &logFont)) return;
        Gdiplus::Font gdiFont(dc, &logFont);
        Gdiplus::SolidBrush brush(Gdiplus::Color(GdiplusTextColor(argb)));
        Gdiplus::StringFormat format(&TypographicFormat());
        format.SetTrimming(Gdiplus::StringTrimmingEllipsisPath);
        INT flags = 0;
        if (style & DT_NOCLIP) flags |= Gdiplus::StringFormatFlagsNoClip;
        if (style & DT_SINGLELINE) flags |= Gdiplus::StringFormatFlagsNoWrap;
        format.SetFormatFlags(flags);
        format.SetAlignment((style & DT_CENTER)  ? Gdiplus::StringAlignmentCenter
                            : (style & DT_RIGHT) ? Gdiplus::StringAlignmentFar
                                                 : Gdiplus::StringAlignmentNear);
        format.SetLineAlignment((style & DT_VCENTER)  ? Gdiplus::StringAlignmentCenter
                                : (style & DT_BOTTOM) ? Gdiplus::StringAlignmentFar
                                                      : Gdiplus::StringAlignmentNear);
        const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(pixels.left), static_cast<Gdiplus::REAL>(pixels.top),
                                    static_cast<Gdiplus::REAL>(pixels.right - pixels.left),
                                    static_cast<Gdiplus::REAL>(pixels.bottom - pixels.top));
        const int length = static_cast<int>(wcslen(text));
        if (style & DT_CALCRECT) {
            Gdiplus::RectF bounds;
            graphics.MeasureString(text, length, &gdiFont, layout, &format, &bounds);
            const int width = static_cast<int>(bounds.Width), height = static_cast<int>(bounds.Height);
            pixels.right = pixels.left + (width ? width + 1 : 0);
            pixels.bottom = pixels.top + (height ? height + 1 : 0);
        } else {
            graphics.DrawString(text, length, &gdiFont, layout, &format, &brush);
        }
    }
    rect = inPixels ? pixels : ScaleRect(pixels, factor, false);
}

void CButtonUIWithMiddleDot::SetAttribute(LPCTSTR name, LPCTSTR value) {
    if (name && value && wcscmp(name, L"hotfont") == 0) {
        hotFont = _wtoi(value);
    } else if (name && value && wcscmp(name, L"hcstatecolor") == 0) {
        highContrastStateColors = wcscmp(value, L"true") == 0;
    } else {
        CButtonUI::SetAttribute(name, value);
    }
}

DWORD CButtonUIWithMiddleDot::StateTextColor() const {
    DuiLib::CPaintManagerUI* manager = GetManager();
    const bool hotOrPushed = (m_uButtonState & (UISTATE_HOT | UISTATE_PUSHED)) != 0;
    if (manager && manager->IsHighContrast()) {
        if (highContrastStateColors && hotOrPushed) return DuiLib::CHighContrastStateProvider::GetHighContrastColor(6);
        return DuiLib::CHighContrastStateProvider::GetHighContrastColor(IsEnabled() ? 3 : 1);
    }
    const DWORD textColor = GetTextColor() ? GetTextColor() : (manager ? manager->GetDefaultFontColor() : 0);
    const DWORD disabledColor =
        GetDisabledTextColor() ? GetDisabledTextColor() : (manager ? manager->GetDefaultDisabledColor() : 0);
    DWORD color = IsEnabled() ? textColor : disabledColor;
    if ((m_uButtonState & UISTATE_PUSHED) && GetPushedTextColor()) color = GetPushedTextColor();
    else if ((m_uButtonState & UISTATE_HOT) && GetHotTextColor()) color = GetHotTextColor();
    else if ((m_uButtonState & UISTATE_FOCUSED) && GetFocusedTextColor()) color = GetFocusedTextColor();
    return color;
}

int CButtonUIWithMiddleDot::StateFont() const {
    const bool hotOrPushed = (m_uButtonState & (UISTATE_HOT | UISTATE_PUSHED)) != 0;
    return hotOrPushed && hotFont != -1 ? hotFont : GetFont();
}

void CButtonUIWithMiddleDot::PaintText(HDC dc) {
    if (!gdiplus_) {
        CButtonUI::PaintText(dc);
        return;
    }
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (IsFocused()) m_uButtonState |= UISTATE_FOCUSED;
    else m_uButtonState &= ~UISTATE_FOCUSED;
    if (!IsEnabled()) m_uButtonState |= UISTATE_DISABLED;
    else m_uButtonState &= ~UISTATE_DISABLED;
    if (!manager || GetText().IsEmpty()) return;
    RECT padding = GetTextPadding(true);
    RECT rect = GetPos();
    rect.left += padding.left;
    rect.right -= padding.right;
    rect.top += padding.top;
    rect.bottom -= padding.bottom;
    const DWORD color = StateTextColor();
    if (IsShowHtml()) {
        int links = 0;
        DuiLib::CRenderEngine::DrawHtmlText(dc, manager, rect, GetText(), color, nullptr, nullptr, links, StateFont(),
                                            GetTextStyle());
        return;
    }
    DrawTextGdiplus(rect, dc, manager, GetText(), color, StateFont(), GetTextStyle(), true);
}
