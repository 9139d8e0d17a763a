#include "notify/CWaitingBOAnimationWnd.h"

#include <gdiplus.h>

#include <cwchar>

#include "CHighContrastStateProvider.h"
#include "CHighDpi.h"
#include "entry/ModuleResources.h"
#include "host/IHVPTAppAPI.h"
#include "images/CQPPicture.h"
#include "images/PictureCache.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/LayeredWindowPush.h"
#include "utils/UIFileUtils.h"
#include "utils/UIWindowUtils.h"
#include "windows/CPTAccNotifyWnd.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

// One counter for every card: two cards at once share the animation.
int g_boAnimationFrame = 0;

constexpr int kBoAnimationTop = 60;
constexpr int kBoArrowGap = 12;
constexpr int kBoTitleSize = 26;
constexpr int kBoSubtitleSize = 15;
constexpr DWORD kBoTextColour = 0xFF3A3C3E;
constexpr DWORD kBoCardExStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

CQPPicture* BoPicture(const wchar_t* name, int frames, int corner) {
    return GetResourcePicture(GetResourceModule(), frames, corner, corner, corner, corner, name);
}

RECT BoRect(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }

}  // namespace

CWaitingBOAnimationWnd::~CWaitingBOAnimationWnd() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

int CWaitingBOAnimationWnd::CurrentFrame() { return g_boAnimationFrame; }

void CWaitingBOAnimationWnd::Show(bool joining) {
    const bool exists = m_hWnd && ::IsWindow(m_hWnd);
    if (exists && leaving_ == !joining) return;
    if (exists) DestroyWindow();
    leaving_ = !joining;
    if (!Create()) return;
    CentreOnOwner();
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::UpdateWindow(m_hWnd);
    AnnounceText(AnnouncementText().GetString());
}

WideText CWaitingBOAnimationWnd::AnnouncementText() const {
    WideText text = leaving_ ? leavingText_ : title_;
    text += L", ";
    text += subtitle_;
    return text;
}

bool CWaitingBOAnimationWnd::Create() {
    RECT rect = BoRect(0, 0, kWidth, kHeight);
    if (DuiLib::CHighDpi::IsPerMonitorDpiAwareness()) {
        const UINT dpi = DuiLib::CHighDpi::GetDpiFromRect(rect);
        SetDpi(dpi);
        SetScaleFactor(DuiLib::CHighDpi::CalculateScaleFactor(dpi));
    }
    if (GetScaleFactor() != 100) DuiLib::CHighDpi::ToPixel(rect, this);
    ATL::CWindowImpl<CWaitingBOAnimationWnd, ATL::CWindow, ATL::CNullTraits>::Create(nullptr, &rect, L"", WS_POPUP,
                                                                                       kBoCardExStyle);
    return m_hWnd && ::IsWindow(m_hWnd);
}

void CWaitingBOAnimationWnd::CentreOnOwner() {
    RECT window = {}, area = {};
    ::GetWindowRect(m_hWnd, &window);
    const HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (owner && ::IsWindow(owner)) {
        ::GetWindowRect(owner, &area);
    } else {
        MONITORINFO monitor = {sizeof(monitor)};
        ::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
        area = monitor.rcWork;
    }
    const int width = window.right - window.left, height = window.bottom - window.top;
    const int x = area.left + ((area.right - area.left) - width) / 2;
    const int y = area.top + ((area.bottom - area.top) - height) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CWaitingBOAnimationWnd::OnCreate(UINT, WPARAM, LPARAM, BOOL&) {
    LoadResources();
    Redraw();
    ::SetTimer(m_hWnd, kAnimationTimer, kAnimationPeriodMs, nullptr);
    return 0;
}

LRESULT CWaitingBOAnimationWnd::OnSize(UINT, WPARAM, LPARAM, BOOL&) {
    Redraw();
    return 0;
}

LRESULT CWaitingBOAnimationWnd::OnTimer(UINT, WPARAM id, LPARAM, BOOL& handled) {
    if (id != kAnimationTimer) {
        handled = FALSE;
        return 0;
    }
    Redraw();
    return 0;
}

// The card has no caption: a press anywhere drags it.
LRESULT CWaitingBOAnimationWnd::OnLButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&) {
    ::PostMessageW(m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
    return 0;
}

LRESULT CWaitingBOAnimationWnd::OnDestroy(UINT, WPARAM, LPARAM, BOOL&) {
    ReleaseResources();
    return 0;
}

void CWaitingBOAnimationWnd::LoadResources() {
    animationPicture_ = BoPicture(L"bo_animation.png", 4, 0);
    background_ = BoPicture(L"bo_animation_bk.png", 1, 60);
    joinArrowPicture_ = BoPicture(L"bo_join_arrow.png", 1, 0);
    leaveArrowPicture_ = BoPicture(L"bo_leave_arrow.png", 1, 0);
    title_ = LoadResString(32066);
    leavingText_ = LoadResString(32067);
    subtitle_ = LoadResString(32068);
    roomName_ = false;
    IHVPTAppAPI* host = leaving_ ? nullptr : GetHostAppAPI();
    BreakoutInfo* breakout = host ? host->GetBreakoutInfo() : nullptr;
    if (!breakout) return;
    WideText name;
    breakout->GetRoomName(name);
    const int kind = breakout->GetRoomKind();
    if (kind != 0 && kind != 1) return;
    title_.Format(LoadResString(kind == 1 ? 32175 : 32157).GetString(), name.GetString());
    roomName_ = true;
}

void CWaitingBOAnimationWnd::ReleaseResources() {
    animationPicture_ = background_ = joinArrowPicture_ = leaveArrowPicture_ = nullptr;
    if (m_hWnd) ::KillTimer(m_hWnd, kAnimationTimer);
}

bool CWaitingBOAnimationWnd::HasPictures() const {
    return animationPicture_ && background_ && joinArrowPicture_ && leaveArrowPicture_;
}

void CWaitingBOAnimationWnd::Layout(int width) {
    const int aw = animationPicture_->GetFrameWidth(), ah = animationPicture_->GetHeight();
    animation_ = BoRect(width / 2 - aw / 2, kBoAnimationTop, width / 2 + aw / 2, kBoAnimationTop + ah);
    const int bottom = kBoAnimationTop + ah;
    const int jw = joinArrowPicture_->GetFrameWidth(), jh = joinArrowPicture_->GetHeight();
    const int arrowRight = animation_.left - kBoArrowGap;
    const int arrowTop = kBoAnimationTop + (ah - jh) / 2;
    joinArrow_ = BoRect(arrowRight - jw, arrowTop, arrowRight, arrowTop + jh);
    const int lw = leaveArrowPicture_->GetFrameWidth(), lh = leaveArrowPicture_->GetHeight();
    leaveArrow_ = BoRect(arrowRight - lw, arrowTop, arrowRight, arrowTop + lh);
    titleRect_ = roomName_ ? BoRect(10, bottom + 8, width - 10, bottom + 77) : BoRect(0, bottom + 38, width, bottom + 73);
    subtitleRect_ = BoRect(0, bottom + 85, width, bottom + 105);
}

void CWaitingBOAnimationWnd::Redraw() {
    if (!HasPictures() || !m_hWnd) return;
    RECT pixels = {};
    ::GetClientRect(m_hWnd, &pixels);
    if (::IsRectEmpty(&pixels)) return;
    const SIZE size = {pixels.right - pixels.left, pixels.bottom - pixels.top};
    Layout(DuiLib::CHighDpi::ToLogic(static_cast<int>(size.cx), this));
    DibSection32 surface;
    if (!surface.Create(-size.cy, nullptr, size.cx)) return;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, surface.Bitmap());
    auto* bits = static_cast<uint32_t*>(surface.Bits());
    DrawPictures(dc);
    ::GdiFlush();
    DrawTexts(dc, bits, size);
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    const POINT at = {window.left, window.top};
    PushLayeredWindow(m_hWnd, dc, bits, size, &at, 255);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
}

void CWaitingBOAnimationWnd::DrawPictures(HDC dc) {
    DWORD tint = 0;
    if (DuiLib::HighContrastSupportAndModeON()) {
        tint = DuiLib::HighContrastGetColor(2);
        if (tint == 0xFF000000) tint = 0xFF010101;  // pure black reads as "no tint"
    }
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    DuiLib::CHighDpi::ToLogic(client, this);
    background_->Draw(0, dc, client, false, true, this, tint, 0);
    g_boAnimationFrame = g_boAnimationFrame >= 3 ? 0 : g_boAnimationFrame + 1;
    animationPicture_->Draw(g_boAnimationFrame, dc, animation_, false, true, this, tint, 0);
    CQPPicture* arrow = leaving_ ? leaveArrowPicture_ : joinArrowPicture_;
    arrow->Draw(0, dc, leaving_ ? leaveArrow_ : joinArrow_, false, true, this, tint, 0);
}

// GDI+ over the bitmap's own premultiplied pixels, so that the text keeps
// the alpha of what it is drawn on.
void CWaitingBOAnimationWnd::DrawTexts(HDC dc, uint32_t* pixels, SIZE size) {
    EnsureGdiplusStarted();
    Gdiplus::Bitmap canvas(size.cx, size.cy, size.cx * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(pixels));
    Gdiplus::Graphics graphics(&canvas);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    const bool contrast = DuiLib::HighContrastSupportAndModeON();
    Gdiplus::SolidBrush brush(Gdiplus::Color(contrast ? DuiLib::HighContrastGetColor(3) : kBoTextColour));
    const WideText face = GetDefaultUIFontFace();
    const auto draw = [&](const WideText& text, const RECT& logical, int pixelsHigh, bool ellipsis) {
        RECT box = logical;
        DuiLib::CHighDpi::ToPixel(box, this);
        LOGFONTW logFont = {};
        logFont.lfHeight = -DuiLib::CHighDpi::ToPixel(pixelsHigh, this);
        logFont.lfWeight = FW_NORMAL;
        logFont.lfCharSet = DEFAULT_CHARSET;
        wcsncpy(logFont.lfFaceName, face.GetString(), LF_FACESIZE - 1);
        Gdiplus::Font font(dc, &logFont);
        Gdiplus::StringFormat format;
        format.SetAlignment(Gdiplus::StringAlignmentCenter);
        format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
        if (ellipsis) format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
        else format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
        const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(box.left), static_cast<Gdiplus::REAL>(box.top),
                                    static_cast<Gdiplus::REAL>(box.right - box.left),
                                    static_cast<Gdiplus::REAL>(box.bottom - box.top));
        if (graphics.DrawString(text.GetString(), text.GetLength(), &font, layout, &format, &brush) == Gdiplus::Ok)
            return;
        // Where ClearType cannot go onto a bitmap with alpha, grey smoothing.
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        graphics.DrawString(text.GetString(), text.GetLength(), &font, layout, &format, &brush);
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    };
    draw(leaving_ ? leavingText_ : title_, titleRect_, kBoTitleSize, roomName_);
    draw(subtitle_, subtitleRect_, kBoSubtitleSize, false);
}
