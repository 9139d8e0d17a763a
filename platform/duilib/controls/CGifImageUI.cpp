#include "UIlib.h"
#include "core/UIParse.h"
#include "CGifImageUI.h"

#include <gdiplus.h>

#include "GifImageSupport.h"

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
    m_delays = gifimage::FrameDelays(*m_image);
    SelectFrame(0);
    return true;
}

void CGifImageUI::SetStillImage(std::unique_ptr<Gdiplus::Bitmap> image) {
    FreeImage();
    if (!image) return;
    m_image = std::move(image);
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

void CGifImageUI::DrawImage(HDC hDC, const RECT& dest) {
    if (!m_image || dest.right <= dest.left || dest.bottom <= dest.top) return;
    Gdiplus::Graphics graphics(hDC);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.DrawImage(m_image.get(), Gdiplus::Rect(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top));
}

}  // namespace DuiLib
