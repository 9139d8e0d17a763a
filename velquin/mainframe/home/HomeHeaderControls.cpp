#include "mainframe/home/HomeHeaderControls.h"

#include <gdiplus.h>

#include <algorithm>
#include <vector>

#include "entry/ModuleResources.h"
#include "images/TPictureData.h"

namespace {

// Rows of the rounded top corners (radius 12, from the top edge down).
constexpr int kCornerRows = 13;

// The rounded top edge of the header: line, 24 x 24 arcs at both top
// corners, straight sides and bottom.
void AddRoundedTop(Gdiplus::GraphicsPath& path, int w, int h) {
    const int r = w - 1, b = h - 1;
    path.AddLine(12, 0, r - 12, 0);
    path.AddArc(r - 24, 0, 24, 24, 270.0f, 90.0f);
    path.AddLine(r, 12, r, b);
    path.AddLine(r, b, 0, b);
    path.AddLine(0, b, 0, 12);
    path.AddArc(0, 0, 24, 24, 180.0f, 90.0f);
}

}  // namespace

void CWordArtUI::SetAttribute(LPCTSTR name, LPCTSTR value) {
    if (_wcsicmp(name, L"shadowsize") == 0) shadowSize_ = _wtoi(value);
    else CLabelUI::SetAttribute(name, value);
}

std::vector<CWordArtUI::Ring> CWordArtUI::HaloRings(int shadowSize) {
    std::vector<Ring> rings;
    if (shadowSize <= 0) return rings;
    for (int t = 2; t < shadowSize; t += 2)
        rings.push_back({t, static_cast<uint8_t>(100 - (50 / shadowSize) * t)});
    return rings;
}

void CWordArtUI::PaintText(HDC dc) {
    if (shadowSize_ <= 0 || !m_pManager) {
        CLabelUI::PaintText(dc);
        return;
    }
    const RECT padding = GetTextPadding(true);
    RECT area = m_rcItem;
    area.left += padding.left, area.top += padding.top, area.right -= padding.right, area.bottom -= padding.bottom;
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0 || GetText().IsEmpty()) return;

    Gdiplus::Bitmap canvas(width, height, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&canvas);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    DuiLib::TFontInfo* font = m_pManager->GetFontInfo(GetFont());
    LOGFONTW logFont = {};
    if (font && font->hFont) GetObjectW(font->hFont, sizeof(logFont), &logFont);
    const Gdiplus::FontFamily family(font ? font->sFontName.GetData() : L"Segoe UI");
    int style = Gdiplus::FontStyleRegular;
    if (font && font->bBold) style |= Gdiplus::FontStyleBold;
    if (font && font->bItalic) style |= Gdiplus::FontStyleItalic;
    const float size = logFont.lfHeight ? static_cast<float>(std::abs(logFont.lfHeight)) : 16.0f;
    Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
    Gdiplus::GraphicsPath path;
    path.AddString(GetText().GetData(), -1, &family, style, size, Gdiplus::PointF(0, 0), &format);

    Gdiplus::Pen edge(Gdiplus::Color(0xC8000000), 2);
    edge.SetLineJoin(Gdiplus::LineJoinRound);
    graphics.DrawPath(&edge, &path);
    for (const Ring& ring : HaloRings(shadowSize_)) {
        Gdiplus::Pen pen(Gdiplus::Color(ring.alpha, 0, 0, 0), static_cast<Gdiplus::REAL>(ring.width));
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        graphics.DrawPath(&pen, &path);
    }
    Gdiplus::SolidBrush fill(Gdiplus::Color(0xFAFFFFFF));
    graphics.FillPath(&fill, &path);

    Gdiplus::RectF bounds;
    path.GetBounds(&bounds);
    Gdiplus::Graphics target(dc);
    const float x = (width - bounds.Width) / 2 + area.left - shadowSize_;
    const float y = (height - bounds.Height) / 2 + area.top - shadowSize_;
    target.DrawImage(&canvas, x, y);
}

CRoundVerticalLayout::CRoundVerticalLayout() = default;

CRoundVerticalLayout::~CRoundVerticalLayout() { delete rendered_; }

void CRoundVerticalLayout::SetImage(const wchar_t* name, bool fromResource) {
    if (!name || imageName_.CompareNoCase(name) == 0) return;
    imageName_ = name;
    fromResource_ = fromResource;
    Render();
}

void CRoundVerticalLayout::SetPos(RECT rc, bool needInvalidate) {
    CVerticalLayoutUI::SetPos(rc, needInvalidate);
    if (GetWidth() != renderedSize_.cx || GetHeight() != renderedSize_.cy) Render();
}

void CRoundVerticalLayout::PaintBkImage(HDC dc) {
    if (!rendered_) return;
    // The picture was made at the header's size: only the part the paint can
    // show is drawn, pixel for pixel (a partial paint, or the header under
    // a view laid over the window, draws little or nothing).
    RECT shown = m_rcItem, clip = {};
    if (::GetClipBox(dc, &clip) != ERROR && !::IntersectRect(&shown, &m_rcItem, &clip)) return;
    const int width = std::min<int>(shown.right - shown.left, static_cast<int>(rendered_->GetWidth()));
    const int height = std::min<int>(shown.bottom - shown.top, static_cast<int>(rendered_->GetHeight()));
    if (width <= 0 || height <= 0) return;
    Gdiplus::Graphics graphics(dc);
    graphics.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    graphics.DrawImage(rendered_, Gdiplus::Rect(shown.left, shown.top, width, height), shown.left - m_rcItem.left,
                       shown.top - m_rcItem.top, width, height, Gdiplus::UnitPixel);
}

RECT CRoundVerticalLayout::CenteredSource(int pictureWidth, int pictureHeight, int width, int height) {
    RECT source = {0, 0, pictureWidth, pictureHeight};
    if (width <= 0 || height <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return source;
    // Wider than the box: equal parts off left and right; taller: off top and bottom.
    if (int64_t(pictureWidth) * height > int64_t(pictureHeight) * width) {
        const int used = static_cast<int>(int64_t(pictureHeight) * width / height);
        source.left = (pictureWidth - used) / 2;
        source.right = source.left + used;
    } else {
        int used = static_cast<int>(int64_t(pictureWidth) * height / width);
        if (used == 0) used = 1;
        source.top = (pictureHeight - used) / 2;
        source.bottom = source.top + used;
    }
    return source;
}

void CRoundVerticalLayout::Render() {
    delete rendered_;
    rendered_ = nullptr;
    const int w = GetWidth(), h = GetHeight();
    renderedSize_ = {w, h};
    if (w <= 0 || h <= 0 || imageName_.IsEmpty()) return;
    TPictureData picture;
    const bool loaded = fromResource_
                            ? picture.LoadFromResource(GetResourceModule(), imageName_.GetData(), L"QPIMGRES")
                            : picture.LoadFromFile(imageName_.GetData());

    std::unique_ptr<Gdiplus::Bitmap> bitmap(new Gdiplus::Bitmap(w, h, PixelFormat32bppARGB));
    {
        Gdiplus::Graphics graphics(bitmap.get());
        graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
        if (loaded && picture.bitmap) {
            const int pw = picture.GetWidth(), ph = picture.GetHeight();
            const RECT s = CenteredSource(pw, ph, w, h);
            const int grow = (pw == w && ph == h) ? 0 : 1;
            graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
            graphics.DrawImage(picture.bitmap, Gdiplus::Rect(-grow, -grow, w + 2 * grow, h + 2 * grow), s.left, s.top,
                               s.right - s.left, s.bottom - s.top, Gdiplus::UnitPixel);
        }
        Gdiplus::LinearGradientBrush shade(Gdiplus::Point(0, 0), Gdiplus::Point(0, h), Gdiplus::Color(0, 0, 0, 0),
                                           Gdiplus::Color(0x26000000));
        graphics.FillRectangle(&shade, 0, 0, w, h);
    }
    // The mask's alpha becomes the header's: corners outside the path are
    // clear. Only the rows of the top corners hold any: below them the
    // header stays opaque, so the mask covers those rows alone.
    const int band = std::min(h, kCornerRows);
    Gdiplus::Bitmap mask(w, band, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics graphics(&mask);
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
        Gdiplus::GraphicsPath path;
        AddRoundedTop(path, w, h);
        Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 1);
        Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF000000));
        graphics.DrawPath(&pen, &path);
        graphics.FillPath(&brush, &path);
    }
    Gdiplus::Rect all(0, 0, w, band);
    Gdiplus::BitmapData target = {}, source = {};
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB,
                         &target) == Gdiplus::Ok) {
        if (mask.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &source) == Gdiplus::Ok) {
            for (int y = 0; y < band; ++y) {
                auto* to = reinterpret_cast<uint8_t*>(target.Scan0) + y * target.Stride;
                const auto* from = reinterpret_cast<const uint8_t*>(source.Scan0) + y * source.Stride;
                for (int x = 0; x < w; ++x) to[x * 4 + 3] = from[x * 4 + 3];
            }
            mask.UnlockBits(&source);
        }
        bitmap->UnlockBits(&target);
    }
    rendered_ = bitmap.release();
    Invalidate();
}
