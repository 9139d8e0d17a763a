#include "UIlib.h"
#include "core/UIParse.h"
#include "CGifAnimUI.h"

#include <gdiplus.h>

#include <cwchar>
#include <map>
#include <string>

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
    m_delays.clear();
    if (m_frame) DeleteObject(m_frame);
    m_frame = nullptr;
    m_nFrame = 0;
    m_szImage = {0, 0};
}

namespace {

// A decoded GIF with its frame delays.
struct DecodedGif {
    std::shared_ptr<Gdiplus::Bitmap> image;
    std::vector<UINT> delays;
};

bool DecodeGif(const BYTE* data, DWORD size, DecodedGif* out) {
    IStream* stream = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> image = gifimage::DecodeImage(data, size, &stream);
    if (!image) return false;
    out->delays = gifimage::FrameDelays(*image);
    // The stream goes after the image that reads from it.
    out->image = std::shared_ptr<Gdiplus::Bitmap>(image.release(), [stream](Gdiplus::Bitmap* bitmap) {
        delete bitmap;
        if (stream) stream->Release();
    });
    return true;
}

// GIFs read by name, decoded once per thread, resource module and path
// (decoding asks the system's codecs each time: a spinner shown by each
// opening of a window was a good part of its opening). Kept for the
// process's life, never freed at exit, after GDI+ may have ended.
std::map<std::wstring, DecodedGif>& DecodedGifs() {
    static auto* gifs = new std::map<std::wstring, DecodedGif>();
    return *gifs;
}

std::wstring DecodedGifKey(const CDuiString& name, const CDuiString& type) {
    wchar_t prefix[64] = {};
    swprintf(prefix, 64, L"%lu|%p|", ::GetCurrentThreadId(), static_cast<void*>(CPaintManagerUI::GetResourceDll()));
    return std::wstring(prefix) + CPaintManagerUI::GetResourcePath().GetData() + L"|" + type.GetData() + L"|" +
           name.GetData();
}

}  // namespace

bool CGifAnimUI::LoadGif(LPCTSTR pstrName, LPCTSTR pstrResType) {
    // Copies first: the arguments may be these very members.
    CDuiString name(pstrName ? pstrName : L""), type(pstrResType ? pstrResType : L"");
    m_sGif = name;
    m_sResType = type;
    std::map<std::wstring, DecodedGif>& gifs = DecodedGifs();
    const std::wstring key = DecodedGifKey(name, type);
    auto found = gifs.find(key);
    if (found == gifs.end()) {
        std::vector<BYTE> bytes;
        DecodedGif gif;
        if (!gifimage::ReadImageBytes(m_sGif, m_sResType, &bytes) ||
            !DecodeGif(bytes.data(), DWORD(bytes.size()), &gif)) {
            Free();
            return false;
        }
        found = gifs.emplace(key, std::move(gif)).first;
    }
    return TakeImage(found->second.image, found->second.delays);
}

bool CGifAnimUI::LoadGifFromMemory(const BYTE* data, DWORD size) {
    DecodedGif gif;
    if (!DecodeGif(data, size, &gif)) {
        Free();
        return false;
    }
    return TakeImage(std::move(gif.image), std::move(gif.delays));
}

bool CGifAnimUI::TakeImage(std::shared_ptr<Gdiplus::Bitmap> image, std::vector<UINT> delays) {
    Free();
    m_image = std::move(image);
    m_delays = std::move(delays);
    m_szImage = {LONG(m_image->GetWidth()), LONG(m_image->GetHeight())};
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
