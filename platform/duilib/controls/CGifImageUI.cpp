#include "UIlib.h"
#include "core/UIParse.h"
#include "CGifImageUI.h"

#include <gdiplus.h>

#include "GifImageSupport.h"
#include "render/DibSection.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"GifImage", CGifImageUI)

CGifImageUI::CGifImageUI() = default;

CGifImageUI::~CGifImageUI() { FreeImage(); }

LPCTSTR CGifImageUI::GetClass() const { return L"GifImageUI"; }

LPVOID CGifImageUI::GetInterface(LPCTSTR pstrName) {
    if (UIParse::SameName(pstrName, L"GifImage")) return this;
    return CButtonUI::GetInterface(pstrName);
}

void CGifImageUI::FreeImage() {
    StopAnimation();
    FreeDrawn();
    m_image.reset();
    if (m_stream) m_stream->Release();
    m_stream = nullptr;
    m_delays.clear();
    m_nFrame = 0;
}

bool CGifImageUI::LoadGifImage(LPCTSTR name, LPCTSTR resType) {
    std::vector<BYTE> bytes;
    if (!gifimage::ReadImageBytes(name, resType, &bytes)) {
        FreeImage();
        return false;
    }
    return LoadGifImageFromMemory(bytes.data(), DWORD(bytes.size()));
}

bool CGifImageUI::LoadGifImageFromMemory(const BYTE* data, DWORD size) {
    FreeImage();
    m_image = gifimage::DecodeImage(data, size, &m_stream);
    if (!m_image) {
        FreeImage();
        return false;
    }
    // A PNG decoded as a still (no stream behind it) has one frame: GDI+'s
    // frame and property look-ups cost more than its decoding.
    if (m_stream) m_delays = gifimage::FrameDelays(*m_image);
    else m_delays.assign(1, 100);
    SelectFrame(0);
    return true;
}

void CGifImageUI::SetStillImage(std::unique_ptr<Gdiplus::Bitmap> image) {
    FreeImage();
    if (!image) return;
    m_image = std::move(image);
    FreeDrawn();
    m_delays.assign(1, 100);
    Invalidate();
}

SIZE CGifImageUI::GetImageSize() const {
    return m_image ? SIZE{LONG(m_image->GetWidth()), LONG(m_image->GetHeight())} : SIZE{0, 0};
}

void CGifImageUI::SelectFrame(UINT frame) {
    if (!m_image || m_delays.empty()) return;
    m_nFrame = frame % GetFrameCount();
    GUID dimension = Gdiplus::FrameDimensionTime;
    if (GetFrameCount() > 1) m_image->SelectActiveFrame(&dimension, m_nFrame);
    FreeDrawn();
    Invalidate();
}

void CGifImageUI::StartAnimation() {
    if (GetFrameCount() < 2 || m_bAnimating || !m_pManager) return;
    m_bAnimating = true;
    m_pManager->SetTimer(this, kAnimationTimerId, GetFrameDelay(m_nFrame));
}

void CGifImageUI::StopAnimation() {
    if (m_bAnimating && m_pManager) m_pManager->KillTimer(this, kAnimationTimerId);
    m_bAnimating = false;
}

void CGifImageUI::StepFrame() {
    if (!m_bAnimating || !m_pManager) return;
    m_pManager->KillTimer(this, kAnimationTimerId);
    SelectFrame(m_nFrame + 1);
    m_pManager->SetTimer(this, kAnimationTimerId, GetFrameDelay(m_nFrame));
}

void CGifImageUI::DoEvent(TEventUI& event) {
    if (event.Type == UIEVENT_TIMER && event.wParam == kAnimationTimerId) {
        StepFrame();
        return;
    }
    CButtonUI::DoEvent(event);
}

void CGifImageUI::FreeDrawn() {
    if (m_drawn) ::DeleteObject(m_drawn);
    m_drawn = nullptr;
    m_drawnSize = SIZE{0, 0};
}

// Stretching through GDI+ on every paint costs a resampling of the whole
// frame each time: the stretched frame is kept for the next paints.
bool CGifImageUI::RenderDrawn(HDC hDC, int width, int height) {
    if (m_drawn && m_drawnSize.cx == width && m_drawnSize.cy == height) return true;
    FreeDrawn();
    void* bits = nullptr;
    HBITMAP bitmap = CreateDib32(hDC, width, height, &bits);
    if (!bitmap || !bits) {
        if (bitmap) ::DeleteObject(bitmap);
        return false;
    }
    {
        Gdiplus::Bitmap surface(width, height, width * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(bits));
        Gdiplus::Graphics graphics(&surface);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        // The frame's edges sample the frame itself, not the transparent
        // surface around it: a stretched picture keeps its colour up to its
        // edges.
        Gdiplus::ImageAttributes edges;
        edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
        const SIZE source = GetImageSize();
        graphics.DrawImage(m_image.get(), Gdiplus::Rect(0, 0, width, height), 0, 0, source.cx, source.cy,
                           Gdiplus::UnitPixel, &edges);
    }
    ::GdiFlush();
    m_drawn = bitmap;
    m_drawnSize = SIZE{width, height};
    return true;
}

void CGifImageUI::DrawImage(HDC hDC, const RECT& dest) {
    if (!m_image || dest.right <= dest.left || dest.bottom <= dest.top) return;
    const int width = dest.right - dest.left, height = dest.bottom - dest.top;
    if (RenderDrawn(hDC, width, height)) {
        if (HDC mem = ::CreateCompatibleDC(hDC)) {
            HGDIOBJ old = ::SelectObject(mem, m_drawn);
            const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            const BOOL drawn = ::AlphaBlend(hDC, dest.left, dest.top, width, height, mem, 0, 0, width, height, blend);
            ::SelectObject(mem, old);
            ::DeleteDC(mem);
            if (drawn) return;
        }
    }
    Gdiplus::Graphics graphics(hDC);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.DrawImage(m_image.get(), Gdiplus::Rect(dest.left, dest.top, width, height));
}

}  // namespace DuiLib
