#include "windows/CShadowArrowContainer.h"

#include "CHighContrastStateProvider.h"
#include "CHighDpi.h"
#include "entry/ModuleResources.h"
#include "images/CQPPicture.h"
#include "images/PictureCache.h"
#include "utils/UIWindowUtils.h"
#include "windows/ArrowBubbleGeometry.h"

namespace {

struct DefaultPicture {
    const wchar_t* name;
    RECT corners;
};
// First part, second part, arrow of sides 0, 1 and 3; side 2 has none.
const DefaultPicture kDefaults[4][3] = {
    {{L"bubble_arrow_top_frame_for_left_arrow.png", {30, 15, 15, 0}},
     {L"bubble_arrow_bottom_frame_for_left_arrow.png", {30, 0, 15, 15}},
     {L"bubble_arrow_left_arrow.png", {30, 0, 15, 0}}},
    {{L"bubble_arrow_top_frame_for_right_arrow.png", {15, 15, 30, 0}},
     {L"bubble_arrow_bottom_frame_for_right_arrow.png", {15, 0, 30, 15}},
     {L"bubble_arrow_right_arrow.png", {15, 0, 30, 0}}},
    {{nullptr, {}}, {nullptr, {}}, {nullptr, {}}},
    {{L"bubble_arrow_left_frame.png", {15, 48, 0, 60}},
     {L"bubble_arrow_right_frame.png", {0, 48, 15, 60}},
     {L"bubble_arrow_bottom_arrow.png", {0, 48, 0, 60}}},
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// ---- frame -----------------------------------------------------------------

void CShadowArrowFrame::SetImages(const ArrowBubbleImages& images) {
    custom_ = images;
}

RECT CShadowArrowFrame::GetInsets() const {
    const RECT& c = custom_.insets;
    if (c.left || c.top || c.right || c.bottom) return c;
    return DefaultArrowInsets(side_);
}

void CShadowArrowFrame::LoadPictures() {
    for (CQPPicture*& picture : pictures_) picture = nullptr;
    const bool custom = !custom_.names[0].IsEmpty() && !custom_.names[1].IsEmpty() && !custom_.names[2].IsEmpty();
    for (int i = 0; i < 3; ++i) {
        const wchar_t* name = custom ? custom_.names[i].GetString()
                                     : (side_ >= 0 && side_ <= 3 ? kDefaults[side_][i].name : nullptr);
        if (!name) continue;
        const RECT c = custom ? custom_.corners[i] : kDefaults[side_][i].corners;
        pictures_[i] = GetResourcePicture(GetResourceModule(), 1, c.left, c.top, c.right, c.bottom, name);
    }
}

void CShadowArrowFrame::Paint() {
    if (!HasPictures() || !m_hWnd) return;
    RECT pixels = {};
    ::GetClientRect(m_hWnd, &pixels);
    if (::IsRectEmpty(&pixels)) return;
    RECT client = pixels;
    DuiLib::CHighDpi::ToLogic(client, this);
    RECT parts[3];
    const SIZE arrow = {DuiLib::CHighDpi::ToLogic(pictures_[2]->GetFrameWidth(), this),
                        DuiLib::CHighDpi::ToLogic(pictures_[2]->GetHeight(), this)};
    if (!SplitArrowFrame(side_, client, GetInsets(), position_, arrow, parts)) return;
    DibSection32 surface;
    if (!surface.Create(-(pixels.bottom - pixels.top), nullptr, pixels.right - pixels.left)) return;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, surface.Bitmap());
    DWORD tint = 0;
    if (DuiLib::HighContrastSupportAndModeON()) {
        tint = DuiLib::HighContrastGetColor(2);
        if (tint == 0xFF000000) tint = 0xFF010101;  // pure black reads as "no tint"
    }
    for (int i = 0; i < 3; ++i) pictures_[i]->Draw(0, dc, parts[i], false, true, this, tint, 0);
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    POINT at = {window.left, window.top};
    POINT origin = {0, 0};
    SIZE size = {pixels.right - pixels.left, pixels.bottom - pixels.top};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(m_hWnd, nullptr, &at, &size, dc, &origin, 0, &blend, ULW_ALPHA);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
}

LRESULT CShadowArrowFrame::OnCreate(UINT, WPARAM, LPARAM, BOOL&) {
    LoadPictures();
    Paint();
    return 0;
}

LRESULT CShadowArrowFrame::OnDestroy(UINT, WPARAM, LPARAM, BOOL&) {
    ::KillTimer(m_hWnd, kRepaintTimer);
    for (CQPPicture*& picture : pictures_) picture = nullptr;
    return 0;
}

LRESULT CShadowArrowFrame::OnSize(UINT, WPARAM, LPARAM, BOOL&) {
    Paint();
    return 0;
}

LRESULT CShadowArrowFrame::OnTimer(UINT, WPARAM id, LPARAM, BOOL&) {
    if (id == kRepaintTimer) {
        ::KillTimer(m_hWnd, kRepaintTimer);
        Paint();
    }
    return 0;
}

// ---- container ---------------------------------------------------------------

CShadowArrowContainer::~CShadowArrowContainer() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

bool CShadowArrowContainer::HasBoth() const {
    return m_hWnd && ::IsWindow(m_hWnd) && frame_.m_hWnd && ::IsWindow(frame_.m_hWnd);
}

bool CShadowArrowContainer::Create(const ArrowBubbleParams& params, const ArrowBubbleImages* images) {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    frame_.SetArrow(params.side, params.arrowPosition);
    if (images) frame_.SetImages(*images);
    params_ = params;
    DWORD exStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW;
    if (params.noActivate) exStyle |= WS_EX_NOACTIVATE;
    if (params.topmost) exStyle |= WS_EX_TOPMOST;
    RECT start = {0, 0, 0, 0};
    ATL::CWindowImpl<CShadowArrowContainer, ATL::CWindow, ATL::CNullTraits>::Create(params.owner, &start, nullptr,
                                                                                     WS_POPUP, exStyle);
    if (!m_hWnd) return false;
    ::SetLayeredWindowAttributes(m_hWnd, 0, 255, LWA_ALPHA);
    return true;
}

LRESULT CShadowArrowContainer::OnCreate(UINT, WPARAM, LPARAM, BOOL&) {
    if (!frame_.m_hWnd || !::IsWindow(frame_.m_hWnd)) {
        RECT start = {0, 0, 0, 0};
        DWORD exStyle = WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW;
        if (params_.topmost) exStyle |= WS_EX_TOPMOST;
        frame_.Create(params_.owner, &start, nullptr, WS_POPUP, exStyle);
    }
    return 0;
}

LRESULT CShadowArrowContainer::OnDestroy(UINT, WPARAM, LPARAM, BOOL&) {
    if (frame_.m_hWnd && ::IsWindow(frame_.m_hWnd)) frame_.DestroyWindow();
    return 0;
}

LRESULT CShadowArrowContainer::OnSetFocus(UINT, WPARAM, LPARAM, BOOL&) {
    if (HWND content = ::GetWindow(m_hWnd, GW_CHILD)) ::SetFocus(content);
    return 0;
}

LRESULT CShadowArrowContainer::OnPlaced(UINT, WPARAM, LPARAM, BOOL& handled) {
    handled = FALSE;  // the default handling still runs
    Reposition();
    return 0;
}

void CShadowArrowContainer::AttachContent(HWND content) {
    if (!HasBoth() || !content) return;
    ::SetParent(content, m_hWnd);
    Reposition();
}

void CShadowArrowContainer::Reposition() {
    if (!HasBoth() || placing_) return;
    placing_ = true;  // our own moves come back as messages
    frame_.SetDpi(GetDpi());
    frame_.SetScaleFactor(GetScaleFactor());
    RECT content = {}, frame = {};
    const bool known = PlaceArrowBubble(params_.side, POINT{params_.x, params_.y},
                                        SIZE{params_.width, params_.height}, params_.arrowPosition,
                                        frame_.GetInsets(), content, frame);
    RECT now = {};
    DuiLib::CHighDpi::GetWindowRectHdpi(frame_.m_hWnd, &now, this);
    if (known && !SameRect(frame, now))
        DuiLib::CHighDpi::SetWindowPosHdpi(frame_.m_hWnd, m_hWnd, frame, SWP_NOACTIVATE, this);
    else
        ::SetWindowPos(frame_.m_hWnd, m_hWnd, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    DuiLib::CHighDpi::GetWindowRectHdpi(m_hWnd, &now, this);
    if (known && !SameRect(content, now))
        DuiLib::CHighDpi::SetWindowPosHdpi(m_hWnd, nullptr, content, SWP_NOACTIVATE | SWP_NOZORDER, this);
    if (HWND child = ::GetWindow(m_hWnd, GW_CHILD)) {
        RECT client = {};
        DuiLib::CHighDpi::GetClientRectHdpi(m_hWnd, &client, this);
        DuiLib::CHighDpi::MoveWindowHdpi(child, client, TRUE, this);
    }
    placing_ = false;
}

void CShadowArrowContainer::Show() {
    if (!HasBoth()) return;
    Reposition();
    ::ShowWindow(m_hWnd, params_.noActivate ? SW_SHOWNOACTIVATE : SW_SHOW);
    ::ShowWindow(frame_.m_hWnd, SW_SHOWNOACTIVATE);
    ::SetWindowPos(frame_.m_hWnd, m_hWnd, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    ::UpdateWindow(m_hWnd);
    frame_.Paint();
    ::SetTimer(frame_.m_hWnd, CShadowArrowFrame::kRepaintTimer, 100, nullptr);
}
