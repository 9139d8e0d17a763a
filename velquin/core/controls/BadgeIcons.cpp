#include "controls/BadgeIcons.h"

#include <gdiplus.h>

#include "UIlib.h"
#include "strings/ResourceStrings.h"
#include "utils/RoundRectPath.h"
#include "utils/UIFileUtils.h"

namespace {

bool IsLarge(DuiLib::IScalable* scale) {
    return scale && scale->GetScaleFactor() > 100;
}

const Gdiplus::Color kBadgeRed(255, 250, 60, 60);

HICON IconOf(Gdiplus::Bitmap& bitmap) {
    HICON icon = nullptr;
    return bitmap.GetHICON(&icon) == Gdiplus::Ok ? icon : nullptr;
}

}  // namespace

HICON CreateNumberBadgeIcon(DuiLib::IScalable* scale, int, HDC dc, const wchar_t* text) {
    if (!text) return nullptr;
    EnsureGdiplusStarted();
    const bool large = IsLarge(scale);
    const int size = large ? 32 : 16, radius = large ? 8 : 4, height = large ? 22 : 11;
    Gdiplus::Bitmap bitmap(size, size, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics graphics(&bitmap);
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
        Gdiplus::GraphicsPath path;
        AddRoundRectPath(path, 0, 0, static_cast<float>(size), static_cast<float>(size), static_cast<float>(radius));
        Gdiplus::SolidBrush red(kBadgeRed);
        graphics.FillPath(&red, &path);
        LOGFONTW font = {};
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
        wcsncpy(font.lfFaceName, GetDefaultUIFontFace().c_str(), LF_FACESIZE - 1);
        font.lfCharSet = DEFAULT_CHARSET;
        font.lfHeight = height;
        HDC screen = dc ? nullptr : ::GetDC(nullptr);
        Gdiplus::Font textFont(dc ? dc : screen, &font);
        if (screen) ::ReleaseDC(nullptr, screen);
        Gdiplus::StringFormat format;
        format.SetAlignment(Gdiplus::StringAlignmentCenter);
        format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
        format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
        Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
        const Gdiplus::RectF box(0, 0, static_cast<Gdiplus::REAL>(size), static_cast<Gdiplus::REAL>(size));
        graphics.DrawString(text, -1, &textFont, box, &format, &white);
    }
    return IconOf(bitmap);
}

HICON CreateDotBadgeIcon(DuiLib::IScalable* scale) {
    EnsureGdiplusStarted();
    const bool large = IsLarge(scale);
    const int size = large ? 32 : 16, diameter = large ? 16 : 8, at = large ? 12 : 6;
    Gdiplus::Bitmap bitmap(size, size, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics graphics(&bitmap);
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::SolidBrush red(kBadgeRed);
        graphics.FillEllipse(&red, at, at, diameter, diameter);
    }
    return IconOf(bitmap);
}
