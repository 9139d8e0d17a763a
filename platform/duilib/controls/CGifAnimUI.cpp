#include "UIlib.h"
#include "core/UIParse.h"
#include "CGifAnimUI.h"

#include <gdiplus.h>

#include "CListInfoAttributes.h"
#include "GifImageSupport.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"GifAnim", CGifAnimUI)

namespace {

// Reading a GIF is costly (rows of a list each hold a hidden spinner): one
// hidden when initialised is read when first played, painted or measured.
// One that cannot be read is not tried again at each paint.
void ReadWhenWanted(CGifAnimUI& gif, bool read, CDuiString& name, const CDuiString& type) {
    if (read || name.IsEmpty()) return;
    if (!gif.LoadGif(name, type)) name.Empty();
}

}  // namespace


CGifAnimUI::CGifAnimUI() {}

CGifAnimUI::~CGifAnimUI() { Free(); }

LPCTSTR CGifAnimUI::GetClass() const { return L"GifAnimUI"; }

LPVOID CGifAnimUI::GetInterface(LPCTSTR pstrName) {
    if (UIParse::SameName(pstrName, L"GifAnim")) return this;
    return CControlUI::GetInterface(pstrName);
}

void CGifAnimUI::Free() {
    if (m_pManager) m_pManager->KillTimer(this, kFrameTimerId);
    m_bPlaying = false;
    m_image.reset();
    if (m_stream) m_stream->Release();
    m_stream = nullptr;
    m_delays.clear();
    if (m_frame) DeleteObject(m_frame);
    m_frame = nullptr;
    m_nFrame = 0;
    m_szImage = {0, 0};
}

bool CGifAnimUI::LoadGif(LPCTSTR pstrName, LPCTSTR pstrResType) {
    // Copies first: the arguments may be these very members.
    CDuiString name(pstrName ? pstrName : L""), type(pstrResType ? pstrResType : L"");
    m_sGif = name;
    m_sResType = type;
    std::vector<BYTE> bytes;
    if (!gifimage::ReadImageBytes(m_sGif, m_sResType, &bytes)) {
        Free();
        return false;
    }
    return LoadGifFromMemory(bytes.data(), DWORD(bytes.size()));
}

bool CGifAnimUI::LoadGifFromMemory(const BYTE* data, DWORD size) {
    Free();
    m_image = gifimage::DecodeImage(data, size, &m_stream);
    if (!m_image) {
        Free();
        return false;
    }
    m_szImage = {LONG(m_image->GetWidth()), LONG(m_image->GetHeight())};
    m_delays = gifimage::FrameDelays(*m_image);
    ShowFrame(0);
    if (m_bAutoSize) NeedParentUpdate();
    if (m_bAutoPlay && m_pManager) PlayGif();
    return true;
}

void CGifAnimUI::ShowFrame(UINT frame) {
    if (!m_image || m_delays.empty()) return;
    m_nFrame = frame % GetFrameCount();
    GUID dimension = Gdiplus::FrameDimensionTime;
    m_image->SelectActiveFrame(&dimension, m_nFrame);
    // The frame is kept as a premultiplied DIB and drawn with GDI, which
    // every platform's GDI+ agrees on.
    if (m_frame) DeleteObject(m_frame);
    m_frame = nullptr;
    Gdiplus::Rect rect(0, 0, m_szImage.cx, m_szImage.cy);
    Gdiplus::BitmapData data;
    if (m_image->LockBits(&rect, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) == Gdiplus::Ok) {
        BITMAPINFO bmi = {};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), m_szImage.cx, -m_szImage.cy, 1, 32, BI_RGB};
        void* bits = nullptr;
        m_frame = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        for (LONG y = 0; m_frame && bits && y < m_szImage.cy; ++y)
            memcpy(static_cast<BYTE*>(bits) + y * m_szImage.cx * 4, static_cast<BYTE*>(data.Scan0) + y * data.Stride,
                   size_t(m_szImage.cx) * 4);
        m_image->UnlockBits(&data);
    }
    Invalidate();
}

void CGifAnimUI::ScheduleNext() {
    if (m_pManager && m_bPlaying) m_pManager->SetTimer(this, kFrameTimerId, GetFrameDelay(m_nFrame));
}

void CGifAnimUI::PlayGif() {
    ReadWhenWanted(*this, m_image != nullptr, m_sGif, m_sResType);
    if (GetFrameCount() < 2 || m_bPlaying) return;
    m_bPlaying = true;
    ScheduleNext();
}

void CGifAnimUI::PauseGif() {
    m_bPlaying = false;
    if (m_pManager) m_pManager->KillTimer(this, kFrameTimerId);
}

void CGifAnimUI::StopGif() {
    PauseGif();
    ShowFrame(0);
}

void CGifAnimUI::DoInit() {
    if (!IsVisible()) return;
    ReadWhenWanted(*this, m_image != nullptr, m_sGif, m_sResType);
    if (m_bAutoPlay) PlayGif();
}

void CGifAnimUI::DoEvent(TEventUI& event) {
    if (event.Type == UIEVENT_TIMER && event.wParam == kFrameTimerId) {
        // The next frame shows for its own delay.
        if (m_pManager) m_pManager->KillTimer(this, kFrameTimerId);
        ShowFrame(m_nFrame + 1);
        ScheduleNext();
        return;
    }
    CControlUI::DoEvent(event);
}

void CGifAnimUI::SetVisible(bool bVisible) {
    CControlUI::SetVisible(bVisible);
    if (!bVisible) PauseGif();
    else if (m_bAutoPlay) PlayGif();
}

void CGifAnimUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (_wcsicmp(pstrName, L"bkimage") == 0 || _wcsicmp(pstrName, L"gif") == 0) m_sGif = pstrValue;
    else if (_wcsicmp(pstrName, L"restype") == 0) m_sResType = pstrValue;
    else if (_wcsicmp(pstrName, L"autoplay") == 0) SetAutoPlay(ParseListBool(pstrValue));
    else if (_wcsicmp(pstrName, L"autosize") == 0) SetAutoSize(ParseListBool(pstrValue));
    else CControlUI::SetAttribute(pstrName, pstrValue);
}

SIZE CGifAnimUI::EstimateSize(SIZE szAvailable, bool bScaled) {
    if (m_bAutoSize) ReadWhenWanted(*this, m_image != nullptr, m_sGif, m_sResType);
    if (!m_bAutoSize || !m_image) return CControlUI::EstimateSize(szAvailable, bScaled);
    return bScaled ? SIZE{Scale(m_szImage.cx), Scale(m_szImage.cy)} : m_szImage;
}

void CGifAnimUI::PaintBkImage(HDC hDC) {
    ReadWhenWanted(*this, m_image != nullptr, m_sGif, m_sResType);
    if (!m_frame) return;
    RECT part = {0, 0, m_szImage.cx, m_szImage.cy}, corners = {0, 0, 0, 0};
    CRenderEngine::DrawImage(hDC, m_frame, m_rcItem, m_rcItem, part, corners, true);
}

}  // namespace DuiLib
