// The notification sub-menu's own row: the unread-badge option drawn around
// the tip picture.
#include <gdiplus.h>

#include <memory>

#include "UIlib.h"
#include "images/CQPPicture.h"
#include "menus/CSessionMenuHelper.h"
#include "utils/UIFileUtils.h"

namespace {

COLORREF SessionMenuHighContrast(int role) {
    return DuiLib::CHighContrast::RgbFromAbgr(DuiLib::HighContrastGetColor(role));
}

// The measured size of a piece, fractions kept; an empty piece is 0 by 0
// without asking GDI+.
Gdiplus::SizeF MeasureTextSize(Gdiplus::Graphics& graphics, const std::wstring& text, Gdiplus::Font* font,
                               const Gdiplus::StringFormat& format) {
    if (text.empty()) return Gdiplus::SizeF(0, 0);
    Gdiplus::RectF bounds;
    graphics.MeasureString(text.c_str(), static_cast<INT>(text.size()), font, Gdiplus::RectF(0, 0, 999, 100),
                           &format, &bounds);
    return Gdiplus::SizeF(bounds.Width, bounds.Height);
}

}  // namespace

void CSessionDrawMenu::DrawItem(CDrawMenuItem* item, HDC dc) {
    if (!item || item->id != kUnreadBadgeItem) return CSafeDrawMenu::DrawItem(item, dc);
    if (!item->drawable && !layered_) return;
    const RECT itemRect = RectOf(item);
    if (::IsRectEmpty(&itemRect)) return;
    const bool highContrast = DuiLib::HighContrastSupportAndModeON();
    RECT pixels = itemRect;
    DuiLib::CHighDpi::ToPixel(pixels, this);
    if (highContrast) {
        HBRUSH brush = ::CreateSolidBrush(SessionMenuHighContrast(item->hovered ? 6 : 2));
        ::FillRect(dc, &pixels, brush);
        ::DeleteObject(brush);
    } else if (CQPPicture* back = item->hovered ? itemHoverBackground_ : itemBackground_) {
        back->Draw(0, dc, itemRect, false, true, this, 0, 0);
    }
    RECT textRect = {itemRect.left + leftMargin_, itemRect.top + 2, itemRect.right - rightMargin_, itemRect.bottom - 2};
    if (item->hasIcon && item->showIcon) {
        if (CQPPicture* icon = FindImage(item->iconName)) {
            const int w = icon->GetFrameWidth(), h = icon->GetHeight();
            const int top = itemRect.top + (itemRect.bottom - itemRect.top - h) / 2;
            const RECT iconRect = {itemRect.left + leftMargin_, top, itemRect.left + leftMargin_ + w, top + h};
            const bool lit = item->hovered || item->checked;
            icon->Draw(lit ? item->iconHoverFrame : item->iconFrame, dc, iconRect, false, true, this, 0, 0);
            textRect.left = iconRect.right + iconGap_;
        }
    }
    // The text around its "%s": the part before it is drawn only when it
    // is not empty.
    const std::wstring text = item->text.c_str();
    const size_t mark = text.find(L"%s");
    const std::wstring before = mark == std::wstring::npos ? text : text.substr(0, mark);
    const std::wstring after = mark == std::wstring::npos ? std::wstring() : text.substr(mark + 2);
    if (before.empty()) return;

    EnsureGdiplusStarted();
    std::unique_ptr<Gdiplus::Graphics> own;
    Gdiplus::Graphics& graphics = PaintGraphics(dc, own);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    std::unique_ptr<Gdiplus::StringFormat> format(Gdiplus::StringFormat::GenericTypographic()->Clone());
    format->SetAlignment(Gdiplus::StringAlignmentNear);
    format->SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format->SetTrimming(Gdiplus::StringTrimmingEllipsisWord);
    format->SetFormatFlags(Gdiplus::StringFormatFlagsNoClip | Gdiplus::StringFormatFlagsNoWrap |
                           Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
    Gdiplus::Font* font = UIFont(DuiLib::CHighDpi::ToPixel(item->header ? headerFontSize_ : 12, this), item->bold);
    const COLORREF colour = PickTextColour(item, false);
    Gdiplus::SolidBrush brush(Gdiplus::Color(254, GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    RECT area = textRect;
    DuiLib::CHighDpi::ToPixel(area, this);
    Gdiplus::RectF box(static_cast<Gdiplus::REAL>(area.left), static_cast<Gdiplus::REAL>(area.top),
                       static_cast<Gdiplus::REAL>(area.right - area.left),
                       static_cast<Gdiplus::REAL>(area.bottom - area.top));
    auto drawPiece = [&](const std::wstring& piece) {
        graphics.DrawString(piece.c_str(), static_cast<INT>(piece.size()), font, box, format.get(), &brush);
        box.X += MeasureTextSize(graphics, piece, font, *format).Width;
    };
    drawPiece(before);
    drawPiece(L"( ");
    if (CQPPicture* tip = FindImage(L"NOTIFICATION_TIP.SVG")) {
        const int scale = static_cast<int>(GetScaleFactor() ? GetScaleFactor() : 100);
        const int left = ::MulDiv(static_cast<int>(box.X), 100, scale);
        const int w = tip->GetFrameWidth(), h = tip->GetHeight();
        const int top = itemRect.top + (itemRect.bottom - itemRect.top - h) / 2;
        const RECT tipRect = {left, top, left + w, top + h};
        tip->Draw(item->iconFrame, dc, tipRect, false, true, this, 0, 0);
        const int widthPixels = DuiLib::CHighDpi::ToPixel(w, this);
        box.X = static_cast<Gdiplus::REAL>(DuiLib::CHighDpi::ToPixel(tipRect.right, this));
        box.Width -= static_cast<Gdiplus::REAL>(widthPixels);
    }
    drawPiece(L" )");
    if (!after.empty()) drawPiece(after);
}
