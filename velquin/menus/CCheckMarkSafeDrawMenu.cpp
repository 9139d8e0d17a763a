#include "menus/CCheckMarkSafeDrawMenu.h"

#include <gdiplus.h>

#include <memory>

#include "images/CQPPicture.h"
#include "UIlib.h"
#include "utils/UIFileUtils.h"
#include "utils/UIWindowUtils.h"

namespace {

COLORREF CheckMarkHighContrast(int role) {
    return DuiLib::CHighContrast::RgbFromAbgr(DuiLib::HighContrastGetColor(role));
}

void FillCheckMarkRow(HDC dc, const RECT& pixels, COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &pixels, brush);
    ::DeleteObject(brush);
}

}  // namespace

void CCheckMarkSafeDrawMenu::CheckMarkPoints(const RECT& row, POINT out[3]) {
    const int h = row.bottom - row.top;
    const int e = 4 * (h / 5) / 3;
    out[0] = {row.right - h / 2 - e, row.top + h / 2};
    out[1] = {out[0].x + e / 3, row.top + 3 * h / 5};
    out[2] = {row.right - h / 2, row.top + 2 * h / 5};
}

void CCheckMarkSafeDrawMenu::DrawItem(CDrawMenuItem* item, HDC dc) {
    if (!item || (!item->drawable && !layered_)) return;
    const RECT itemRect = RectOf(item);
    if (::IsRectEmpty(&itemRect)) return;
    const bool highContrast = DuiLib::HighContrastSupportAndModeON();
    RECT pixels = itemRect;
    DuiLib::CHighDpi::ToPixel(pixels, this);

    // Background.
    if (item->separator) {
        if (highContrast) {
            RECT band = pixels;
            if (band.bottom - band.top > 2) {
                band.top = (pixels.top + pixels.bottom) / 2 - 1;
                band.bottom = band.top + 2;
            }
            FillCheckMarkRow(dc, band, CheckMarkHighContrast(5));
        } else if (separator_) {
            separator_->Draw(0, dc, itemRect, false, true, this, 0, 0);
        }
    } else if (item->hovered) {
        if (highContrast) FillCheckMarkRow(dc, pixels, CheckMarkHighContrast(6));
        else if (itemHoverBackground_) itemHoverBackground_->Draw(0, dc, itemRect, false, true, this, 0, 0);
    } else if (item->checked) {
        if (!highContrast) {
            EnsureGdiplusStarted();
            std::unique_ptr<Gdiplus::Graphics> own;
            if (paintDc_ != dc || !paintGraphics_) own = std::make_unique<Gdiplus::Graphics>(dc);
            Gdiplus::Graphics& graphics = own ? *own : *paintGraphics_;
            Gdiplus::SolidBrush brush{Gdiplus::Color(kCheckedBackground)};
            graphics.FillRectangle(&brush, static_cast<INT>(pixels.left), static_cast<INT>(pixels.top),
                                   static_cast<INT>(pixels.right - pixels.left),
                                   static_cast<INT>(pixels.bottom - pixels.top));
        }
    } else if (highContrast) {
        FillCheckMarkRow(dc, pixels, CheckMarkHighContrast(2));
    } else if (itemBackground_) {
        itemBackground_->Draw(0, dc, itemRect, false, true, this, 0, 0);
    }

    // Text: the row less the paddings, 2 pixels in from top and bottom (a
    // header the whole row).
    if (!item->text.IsEmpty() && !item->separator) {
        RECT textRect = {itemRect.left + leftMargin_, itemRect.top + 2, itemRect.right - rightMargin_,
                         itemRect.bottom - 2};
        if (item->header) {
            textRect = itemRect;
            if (!centreHeaders_) textRect.left += headerIndent_;
        }
        DrawItemText(item, dc, textRect);
    }

    // Check mark.
    if (!item->checked || item->separator) return;
    COLORREF colour;
    Gdiplus::Color penColour;
    if (highContrast) {
        colour = CheckMarkHighContrast(item->hovered ? 7 : 0);
        penColour = Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
    } else if (item->hovered) {
        colour = item->customColours ? item->textHoverColour : textHoverColour_;
        penColour = Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
    } else {
        penColour = Gdiplus::Color(kCheckMarkColour);
    }
    POINT points[3];
    CheckMarkPoints(pixels, points);
    EnsureGdiplusStarted();
    std::unique_ptr<Gdiplus::Graphics> own;
    if (paintDc_ != dc || !paintGraphics_) own = std::make_unique<Gdiplus::Graphics>(dc);
    Gdiplus::Graphics& graphics = own ? *own : *paintGraphics_;
    const Gdiplus::SmoothingMode smoothing = graphics.GetSmoothingMode();
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen pen(penColour, static_cast<Gdiplus::REAL>(DuiLib::CHighDpi::ToPixel(2, this)));
    graphics.DrawLine(&pen, static_cast<INT>(points[0].x), static_cast<INT>(points[0].y),
                      static_cast<INT>(points[1].x), static_cast<INT>(points[1].y));
    graphics.DrawLine(&pen, static_cast<INT>(points[1].x), static_cast<INT>(points[1].y),
                      static_cast<INT>(points[2].x), static_cast<INT>(points[2].y));
    graphics.SetSmoothingMode(smoothing);
}
