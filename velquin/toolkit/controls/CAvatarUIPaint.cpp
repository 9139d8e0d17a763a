// The avatar: painting the photo or initials, the rounded image and the
// count bubble.
#include <gdiplus.h>

#include "controls/CAvatarUI.h"
#include "images/CQPPicture.h"
#include "images/PictureCache.h"
#include "notification/ThreadTimers.h"
#include "utils/AlphaMask.h"
#include "utils/RoundRectPath.h"
#include "utils/UIFileUtils.h"

void CAvatarUI::DrawFace(HDC dc, const RECT& rect) {
    if (picture_) {
        RECT dest = rect;
        if (!frameImage_.IsEmpty()) ::InflateRect(&dest, -2, -2);
        picture_->DrawScaledOnDC(0, dc, dest, nullptr, false, 0, 0);
        return;
    }
    if (bkColour_) DuiLib::CRenderEngine::DrawColor(dc, rect, GetAdjustColor(bkColour_));
    if (!initials_.IsEmpty()) {
        RECT text = rect;
        if (m_pManager)
            DuiLib::CRenderEngine::DrawText(dc, m_pManager, text, initials_.c_str(), 0xFFFFFFFF, font_,
                                            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    if (!m_sBkImage.IsEmpty()) DrawImage(dc, m_sBkImage);
}

void CAvatarUI::PaintBkImage(HDC hDC) {
    if (!reloadPending_ && !picture_ && !imagePath_.IsEmpty())
        picture_ = FindCachedPicture(imagePath_.c_str(), sized_);
    if (loadWhenVisible_ && !picture_ && !imagePath_.IsEmpty() && !lazyTimer_)
        SetTimerOn(lazyTimer_, static_cast<UINT>(lazyDelay_), this);
    if (roundMask_ && rounded_) {
        Gdiplus::Graphics graphics(hDC);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        graphics.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.DrawImage(rounded_.get(), static_cast<INT>(m_rcItem.left), static_cast<INT>(m_rcItem.top),
                           static_cast<INT>(m_rcItem.right - m_rcItem.left),
                           static_cast<INT>(m_rcItem.bottom - m_rcItem.top));
    } else {
        DrawFace(hDC, m_rcItem);
    }
    // A frame or bubble image that cannot be drawn is not tried again.
    if (!frameImage_.IsEmpty() && !DrawImage(hDC, frameImage_)) frameImage_.Empty();
    PaintBubble(hDC);
}

void CAvatarUI::PaintBubble(HDC dc) {
    bubbleRect_ = {0, 0, 0, 0};
    if (bubbleText_.IsEmpty()) return;
    Cmm::CStringT<wchar_t> eights;
    for (int i = 0; i < bubbleText_.GetLength(); ++i) eights += L'8';
    HFONT font = m_pManager ? m_pManager->GetFont(bubbleFont_) : nullptr;
    DuiLib::CScalable measure;
    int width = measure.GetTextSizeGDI(eights.c_str(), font, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX).cx + 9;
    if (width < bubbleMinWidth_) width = bubbleMinWidth_;
    const RECT bubble = {m_rcItem.right - 1 - width, m_rcItem.top, m_rcItem.right - 1, m_rcItem.top + 16};
    bubbleRect_ = bubble;
    if (!bubbleBkImage_.IsEmpty()) {
        DuiLib::CDuiString image;
        image.Format(L"%s dest='%d,%d,%d,%d' ", bubbleBkImage_.GetData(), bubble.left - m_rcItem.left,
                     bubble.top - m_rcItem.top, bubble.right - m_rcItem.left, bubble.bottom - m_rcItem.top);
        if (!DrawImage(dc, image)) bubbleBkImage_.Empty();
    } else {
        EnsureGdiplusStarted();
        Gdiplus::Graphics graphics(dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::GraphicsPath path;
        AddRoundRectPath(path, static_cast<float>(bubble.left), static_cast<float>(bubble.top),
                         static_cast<float>(bubble.right - bubble.left), static_cast<float>(bubble.bottom - bubble.top),
                         static_cast<float>(Scale(8)));
        Gdiplus::SolidBrush red(Gdiplus::Color(0xFF, 0xFA, 0x3C, 0x3C));
        graphics.FillPath(&red, &path);
    }
    RECT text = bubble;
    ::OffsetRect(&text, 1, 0);
    if (m_pManager)
        DuiLib::CRenderEngine::DrawText(dc, m_pManager, text, bubbleText_.c_str(), 0xFFFFFFFF, bubbleFont_,
                                        DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CAvatarUI::RebuildRoundedImage() {
    rounded_.reset();
    const int width = m_rcItem.right - m_rcItem.left, height = m_rcItem.bottom - m_rcItem.top;
    if (width <= 0 || height <= 0) return;
    EnsureGdiplusStarted();
    auto face = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics graphics(face.get());
        HDC dc = graphics.GetHDC();
        DrawFace(dc, {0, 0, width, height});
        graphics.ReleaseHDC(dc);
    }
    Gdiplus::Bitmap mask(width, height, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics graphics(&mask);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
        Gdiplus::GraphicsPath path;
        DuiLib::CRenderEngine::SetupRoundRectPath(path, 2, 2, static_cast<float>(width - 4 - 2),
                                                  static_cast<float>(height - 4 - 2), 0.25f);
        Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
        graphics.FillPath(&white, &path);
    }
    // The mask's alpha becomes the face's, halved for a dimmed avatar.
    if (!CopyAlphaFromMask(*face, mask, dimmed_)) return;
    rounded_ = std::move(face);
    builtSize_ = {width, height};
}
