// The owner-drawn menu: measuring and painting (ordinary and layered).
#include <gdiplus.h>

#include <algorithm>

#include "images/CQPPicture.h"
#include "menu/CDrawMenu.h"
#include "strings/ResourceStrings.h"
#include "utils/LayeredWindowPush.h"
#include "utils/UIFileUtils.h"
#include "utils/UIWindowUtils.h"

namespace {

// Text is drawn a touch below full opacity, as the skins expect.
Gdiplus::Color TextArgb(COLORREF colour, bool ownAlpha) {
    BYTE alpha = 254;
    const BYTE top = static_cast<BYTE>(colour >> 24);
    if (ownAlpha && top > 1) alpha = top;
    return Gdiplus::Color(alpha, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF HighContrastColour(int role) {
    return DuiLib::CHighContrast::RgbFromAbgr(DuiLib::HighContrastGetColor(role));
}

void FillPixels(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
}

void FormatFor(Gdiplus::StringFormat& format, Gdiplus::StringAlignment alignment) {
    format.SetAlignment(alignment);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisWord);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
}

}  // namespace

Cmm::CStringT<wchar_t> CDrawMenu::ItemFontFace() {
    return GetDefaultUIFontFace();
}

Gdiplus::Font* CDrawMenu::UIFont(int pixels, bool bold) {
    const int key = pixels * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    EnsureGdiplusStarted();
    const Cmm::CStringT<wchar_t> face = ItemFontFace();
    auto font = std::make_unique<Gdiplus::Font>(face.c_str(), static_cast<Gdiplus::REAL>(pixels),
                                                bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular,
                                                Gdiplus::UnitPixel);
    if (font->GetLastStatus() != Gdiplus::Ok) {
        // GDI+ knows only installed families by name, where GDI also takes a
        // face it maps to another one: the font GDI sets for the face serves
        // (a font that failed would measure and draw nothing at all).
        LOGFONTW logFont = {};
        logFont.lfHeight = -pixels;
        logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
        logFont.lfCharSet = DEFAULT_CHARSET;
        lstrcpynW(logFont.lfFaceName, face.c_str(), LF_FACESIZE);
        HDC screen = ::GetDC(nullptr);
        font = std::make_unique<Gdiplus::Font>(screen, &logFont);
        ::ReleaseDC(nullptr, screen);
    }
    Gdiplus::Font* raw = font.get();
    fonts_[key] = std::move(font);
    return raw;
}

int CDrawMenu::MeasureText(Gdiplus::Graphics& graphics, const Cmm::CStringT<wchar_t>& text, bool bold) {
    if (text.IsEmpty()) return 0;
    // Owners fill the same texts before each showing: measure each once.
    const auto key = std::make_pair(text.str(), bold);
    auto cached = textWidths_.find(key);
    if (cached != textWidths_.end()) return cached->second;
    Gdiplus::StringFormat format;
    FormatFor(format, Gdiplus::StringAlignmentNear);
    Gdiplus::RectF bounds;
    graphics.MeasureString(text.c_str(), -1, UIFont(12, bold), Gdiplus::PointF(0, 0), &format, &bounds);
    const int width = static_cast<int>(bounds.Width);
    textWidths_[key] = width;
    return width;
}

int CDrawMenu::MeasureItemWith(Gdiplus::Graphics& graphics, CDrawMenuItem* item) {
    int width = MeasureText(graphics, item->text, item->bold) + 4;
    if (!item->secondText.IsEmpty()) width += MeasureText(graphics, item->secondText, item->bold) + 4;
    if (item->hasIcon)
        if (CQPPicture* icon = FindImage(item->iconName)) width += icon->GetFrameWidth() + iconGap_;
    if (item->hasRightIcon)
        if (CQPPicture* icon = FindImage(item->rightIconName)) width += icon->GetFrameWidth() + rightIconGap_;
    return width + leftMargin_ + rightMargin_;
}

int CDrawMenu::MeasureItem(CDrawMenuItem* item) {
    if (!item || !m_hWnd) return 0;
    EnsureGdiplusStarted();
    HDC dc = ::GetDC(m_hWnd);
    int width = 0;
    {
        Gdiplus::Graphics graphics(dc);
        width = MeasureItemWith(graphics, item);
    }
    ::ReleaseDC(m_hWnd, dc);
    return width;
}

int CDrawMenu::MeasureItems() {
    if (!m_hWnd) return 0;
    EnsureGdiplusStarted();
    HDC dc = ::GetDC(m_hWnd);
    int widest = 0;
    {
        Gdiplus::Graphics graphics(dc);
        for (CDrawMenuItem* item : items_) widest = std::max(widest, MeasureItemWith(graphics, item));
    }
    ::ReleaseDC(m_hWnd, dc);
    return widest;
}

RECT CDrawMenu::RectOf(const CDrawMenuItem* item) {
    int y = padding_.top;
    for (CDrawMenuItem* each : items_) {
        if (each == item) return {padding_.left, y, padding_.left + contentWidth_, y + each->height};
        y += each->height;
    }
    return {0, 0, 0, 0};
}

void CDrawMenu::DrawAll(HDC dc) {
    DrawBackground(dc);
    // A sink drawing the background may have changed the items: draw a copy.
    std::vector<CDrawMenuItem*> items = items_;
    EnsureGdiplusStarted();
    Gdiplus::Graphics graphics(dc);
    Gdiplus::Graphics* outerGraphics = paintGraphics_;
    HDC outerDc = paintDc_;
    paintGraphics_ = &graphics;
    paintDc_ = dc;
    for (CDrawMenuItem* item : items) DrawItem(item, dc);
    paintGraphics_ = outerGraphics;
    paintDc_ = outerDc;
}

void CDrawMenu::DrawBackground(HDC dc) {
    RECT r;
    GetMenuRect(&r);
    if (::IsRectEmpty(&r)) return;
    if (DuiLib::HighContrastSupportAndModeON()) {
        RECT inner = {r.left + padding_.left, r.top + padding_.top, r.right - padding_.right, r.bottom - padding_.bottom};
        if (::IsRectEmpty(&inner)) return;
        DuiLib::CHighDpi::ToPixel(inner, this);
        FillPixels(dc, inner, HighContrastColour(2));
        RECT client = {0, 0, 0, 0};
        if (m_hWnd) ::GetClientRect(m_hWnd, &client);
        if (!::IsRectEmpty(&client)) {
            inner.right = std::min(inner.right, client.right);
            inner.bottom = std::min(inner.bottom, client.bottom);
        }
        HPEN pen = ::CreatePen(PS_INSIDEFRAME, DuiLib::CHighDpi::ToPixel(2, this), HighContrastColour(5));
        HGDIOBJ oldPen = ::SelectObject(dc, pen);
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc, inner.left, inner.top, inner.right, inner.bottom);
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
        return;
    }
    if (background_) background_->Draw(0, dc, r, false, true, this, 0, 0);
    if (sink) sink->OnDrawMenuBackground(dc, r);
}

void CDrawMenu::DrawItem(CDrawMenuItem* item, HDC dc) {
    if (!item || (!item->drawable && !layered_)) return;
    const RECT itemRect = RectOf(item);
    if (::IsRectEmpty(&itemRect)) return;
    const bool highContrast = DuiLib::HighContrastSupportAndModeON();
    const bool lit = item->hovered || item->checked;

    // Background.
    if (item->separator) {
        if (highContrast) {
            if (item->height > 2) {
                const int middle = (itemRect.top + itemRect.bottom) / 2;
                RECT line = {itemRect.left, middle - 1, itemRect.right, middle + 1};
                DuiLib::CHighDpi::ToPixel(line, this);
                FillPixels(dc, line, HighContrastColour(5));
            }
        } else if (separator_) {
            // A separator lower than its picture shows the picture's middle,
            // where its line is, instead of squeezing the line out.
            RECT band = itemRect;
            const int pictureHeight = separator_->GetHeight();
            const int height = itemRect.bottom - itemRect.top;
            if (pictureHeight > height) {
                band.top = itemRect.top - (pictureHeight - height) / 2;
                band.bottom = band.top + pictureHeight;
            }
            separator_->Draw(0, dc, band, false, true, this, 0, 0);
        }
    } else if (highContrast) {
        RECT pixels = itemRect;
        DuiLib::CHighDpi::ToPixel(pixels, this);
        FillPixels(dc, pixels, HighContrastColour(item->hovered ? 6 : 2));
    } else if (CQPPicture* back = item->hovered ? itemHoverBackground_ : itemBackground_) {
        back->Draw(0, dc, itemRect, false, true, this, 0, 0);
    }

    // Pictures take their tint as 0x00RRGGBB.
    const DWORD tint = highContrast ? (DuiLib::HighContrastGetColor(item->hovered ? 6 : 2) & 0x00FFFFFFu) : 0;
    const int tintMode = highContrast ? 1 : 0;
    RECT textRect = {itemRect.left + leftMargin_, itemRect.top + 2, itemRect.right - rightMargin_, itemRect.bottom - 2};

    // Left icon.
    if (item->hasIcon) {
        if (CQPPicture* icon = FindImage(item->iconName)) {
            const int w = icon->GetFrameWidth(), h = icon->GetHeight();
            const int top = itemRect.top + (itemRect.bottom - itemRect.top - h) / 2;
            const RECT iconRect = {itemRect.left + leftMargin_, top, itemRect.left + leftMargin_ + w, top + h};
            if (item->showIcon) {
                CQPPicture* hover = FindImage(item->hoverIconName);
                if (hover) (lit ? hover : icon)->Draw(0, dc, iconRect, false, true, this, tint, tintMode);
                else icon->Draw(lit ? item->iconHoverFrame : item->iconFrame, dc, iconRect, false, true, this, tint,
                                tintMode);
            }
            textRect.left = iconRect.right + iconGap_;
        }
    }
    // Right icon.
    if (item->hasRightIcon) {
        const bool useHover = item->hovered && !item->rightHoverIconName.IsEmpty();
        CQPPicture* icon = FindImage(useHover ? item->rightHoverIconName : item->rightIconName);
        if (icon) {
            const int frame = useHover ? item->rightHoverIconFrame : item->rightIconFrame;
            const int w = icon->GetFrameWidth(), h = icon->GetHeight();
            const int top = itemRect.top + (itemRect.bottom - itemRect.top - h) / 2;
            const RECT iconRect = {itemRect.right - rightMargin_ - w, top, itemRect.right - rightMargin_, top + h};
            icon->Draw(frame * 2, dc, iconRect, false, true, this, tint, tintMode);
            textRect.right = iconRect.left - rightIconGap_;
        }
    }
    if (item->header) {
        textRect = itemRect;
        if (!centreHeaders_) textRect.left += headerIndent_;
    }
    DrawItemText(item, dc, textRect);
}

COLORREF CDrawMenu::PickTextColour(CDrawMenuItem* item, bool second) {
    if (DuiLib::HighContrastSupportAndModeON())
        return HighContrastColour(item->disabled ? 1 : (item->hovered ? 7 : 0));
    if (!second && item->header) return headerTextColour_;
    if (item->customColours) {
        if (second)
            return item->disabled ? item->secondTextDisabledColour
                                  : (item->hovered ? item->secondTextHoverColour : item->secondTextColour);
        return item->disabled ? item->textDisabledColour : (item->hovered ? item->textHoverColour : item->textColour);
    }
    if (second)
        return item->disabled ? secondTextDisabledColour_ : (item->hovered ? secondTextHoverColour_ : secondTextColour_);
    return item->disabled ? textDisabledColour_ : (item->hovered ? textHoverColour_ : textColour_);
}

Gdiplus::Graphics& CDrawMenu::PaintGraphics(HDC dc, std::unique_ptr<Gdiplus::Graphics>& own) {
    if (paintDc_ == dc && paintGraphics_) return *paintGraphics_;
    own = std::make_unique<Gdiplus::Graphics>(dc);
    return *own;
}

void CDrawMenu::DrawItemText(CDrawMenuItem* item, HDC dc, RECT textRect) {
    if (item->text.IsEmpty() && item->secondText.IsEmpty()) return;
    EnsureGdiplusStarted();
    std::unique_ptr<Gdiplus::Graphics> own;
    Gdiplus::Graphics& graphics = PaintGraphics(dc, own);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    const Gdiplus::StringAlignment alignment =
        item->header && centreHeaders_ ? Gdiplus::StringAlignmentCenter : Gdiplus::StringAlignmentNear;
    Gdiplus::StringFormat format;
    FormatFor(format, alignment);
    const int size = DuiLib::CHighDpi::ToPixel(item->header ? headerFontSize_ : 12, this);
    Gdiplus::Font* font = UIFont(size, item->bold);
    RECT pixels = textRect;
    DuiLib::CHighDpi::ToPixel(pixels, this);
    Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(pixels.left), static_cast<Gdiplus::REAL>(pixels.top),
                          static_cast<Gdiplus::REAL>(pixels.right - pixels.left),
                          static_cast<Gdiplus::REAL>(pixels.bottom - pixels.top));
    if (!item->secondText.IsEmpty()) {
        format.SetAlignment(Gdiplus::StringAlignmentFar);
        Gdiplus::SolidBrush brush(TextArgb(PickTextColour(item, true), true));
        graphics.DrawString(item->secondText.c_str(), -1, font, layout, &format, &brush);
        Gdiplus::RectF bounds;
        graphics.MeasureString(item->secondText.c_str(), -1, font, layout, &format, &bounds);
        layout.Width = std::max<Gdiplus::REAL>(0, layout.Width - bounds.Width);
        format.SetAlignment(alignment);
    }
    Gdiplus::SolidBrush brush(TextArgb(PickTextColour(item, false), false));
    graphics.DrawString(item->text.c_str(), -1, font, layout, &format, &brush);
}

void CDrawMenu::Repaint() {
    if (!m_hWnd) return;
    if (layered_) UpdateLayered();
    else ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CDrawMenu::InvalidateItem(const RECT& itemRect) {
    if (!m_hWnd || layered_) return;
    RECT r = {itemRect.left + padding_.left, itemRect.top + padding_.top, itemRect.right - padding_.right,
              itemRect.bottom - padding_.bottom};
    DuiLib::CHighDpi::ToPixel(r, this);
    ::InvalidateRect(m_hWnd, &r, FALSE);
}

void CDrawMenu::UpdateLayered() {
    if (!m_hWnd || !::IsWindow(m_hWnd)) return;
    const LONG exStyle = ::GetWindowLongW(m_hWnd, GWL_EXSTYLE);
    if (!(exStyle & WS_EX_LAYERED)) ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    const SIZE size = {window.right - window.left, window.bottom - window.top};
    if (size.cx <= 0 || size.cy <= 0) return;
    // The surface is kept for the next paint of the same size.
    const BITMAPINFOHEADER* header = layeredSurface_ ? &layeredSurface_->Info().bmiHeader : nullptr;
    if (!header || header->biWidth != size.cx || -header->biHeight != size.cy) {
        if (layeredDc_) {
            ::SelectObject(layeredDc_, layeredOld_);
            ::DeleteDC(layeredDc_);
            layeredDc_ = nullptr;
        }
        layeredSurface_ = std::make_unique<DibSection32>();
        if (!layeredSurface_->Create(size.cy, nullptr, size.cx)) {
            layeredSurface_.reset();
            return;
        }
        layeredDc_ = ::CreateCompatibleDC(nullptr);
        layeredOld_ = ::SelectObject(layeredDc_, layeredSurface_->Bitmap());
    }
    auto* pixels = static_cast<uint32_t*>(layeredSurface_->Bits());
    std::fill(pixels, pixels + static_cast<size_t>(size.cx) * size.cy, 0u);
    std::weak_ptr<int> alive = life_;
    DrawAll(layeredDc_);
    if (alive.expired()) return;
    ::GdiFlush();
    FixGdiAlpha(pixels, static_cast<size_t>(size.cx) * size.cy);
    PushLayered();
}

void CDrawMenu::PushLayered() {
    if (!layeredSurface_ || !m_hWnd) return;
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    const SIZE size = {window.right - window.left, window.bottom - window.top};
    const POINT position = {window.left, window.top};
    PushLayeredWindow(m_hWnd, layeredDc_, static_cast<const uint32_t*>(layeredSurface_->Bits()), size, &position,
                      static_cast<BYTE>(alpha_));
}

void CDrawMenu::UpdateLayeredItems(const std::vector<size_t>& indexes) {
    RECT window;
    if (!m_hWnd || !layeredSurface_ || !::GetWindowRect(m_hWnd, &window)) return UpdateLayered();
    const SIZE size = {window.right - window.left, window.bottom - window.top};
    const BITMAPINFOHEADER& header = layeredSurface_->Info().bmiHeader;
    if (header.biWidth != size.cx || -header.biHeight != size.cy || DuiLib::HighContrastSupportAndModeON())
        return UpdateLayered();
    auto* pixels = static_cast<uint32_t*>(layeredSurface_->Bits());
    const std::vector<RECT> rects = ItemRects();
    std::weak_ptr<int> alive = life_;
    EnsureGdiplusStarted();
    Gdiplus::Graphics graphics(layeredDc_);
    paintGraphics_ = &graphics;
    paintDc_ = layeredDc_;
    for (size_t index : indexes) {
        if (index >= items_.size()) continue;
        RECT area = rects[index];
        DuiLib::CHighDpi::ToPixel(area, this);
        const RECT bounds = {0, 0, size.cx, size.cy};
        ::IntersectRect(&area, &area, &bounds);
        if (::IsRectEmpty(&area)) continue;
        for (LONG y = area.top; y < area.bottom; ++y)
            std::fill(pixels + y * size.cx + area.left, pixels + y * size.cx + area.right, 0u);
        // The background under the item, then the item, inside its rectangle.
        const int saved = ::SaveDC(layeredDc_);
        ::IntersectClipRect(layeredDc_, area.left, area.top, area.right, area.bottom);
        graphics.SetClip(Gdiplus::Rect(area.left, area.top, area.right - area.left, area.bottom - area.top));
        DrawBackground(layeredDc_);
        if (alive.expired()) return;
        DrawItem(items_[index], layeredDc_);
        graphics.ResetClip();
        ::RestoreDC(layeredDc_, saved);
        ::GdiFlush();
        for (LONG y = area.top; y < area.bottom; ++y) FixGdiAlpha(pixels + y * size.cx + area.left, area.right - area.left);
    }
    paintGraphics_ = nullptr;
    paintDc_ = nullptr;
    PushLayered();
}
