#include "windows/CLayeredWndFrame.h"

#include "entry/ModuleResources.h"
#include "images/PictureCache.h"
#include "utils/UIWindowUtils.h"
#include "windows/LayeredFramePainter.h"

namespace {

bool Empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace

CLayeredWndFrame::CLayeredWndFrame() {
    HMODULE resources = GetResourceModule();
    pictures_[0] = GetResourcePicture(resources, 1, 20, 20, 20, 20, L"bg_at_list.png");
    pictures_[1] = GetResourcePicture(resources, 1, 8, 8, 8, 20, L"emoji_bg.png");
    pictures_[2] = GetResourcePicture(resources, 1, 20, 20, 20, 20, L"bg_at_list.png");
    pictures_[3] = GetResourcePicture(resources, 1, 8, 8, 20, 12, L"emoji_bg_rightarrow.png");
}

CLayeredWndFrame::~CLayeredWndFrame() {
    // The window belongs to the owner's teardown (Destroy); a forgotten one
    // must not outlive this object.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

HWND CLayeredWndFrame::Target() {
    if (targetWindow && ::IsWindow(targetWindow)) return targetWindow;
    return m_hWnd ? ::GetParent(m_hWnd) : nullptr;
}

RECT CLayeredWndFrame::GetInnerRect() {
    RECT inner = {0, 0, 0, 0};
    if (rectMode == 1) {
        inner = targetRect;
    } else if (HWND target = Target()) {
        ::GetWindowRect(target, &inner);
    }
    return inner;
}

RECT CLayeredWndFrame::GetOuterRect() {
    RECT inner = GetInnerRect();
    if (Empty(inner)) return {0, 0, 0, 0};
    return {inner.left - marginLeft, inner.top - marginTop, inner.right + marginRight, inner.bottom + marginBottom};
}

void CLayeredWndFrame::Show(HWND owner, int left, int right, int top, int bottom) {
    if (!::IsWindow(owner)) return;
    marginLeft = left;
    marginRight = right;
    marginTop = top;
    marginBottom = bottom;
    styleIndex = 0;
    rectMode = 1;
    if (m_hWnd) {
        ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(style));
        ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(exStyle));
    }
    RECT start = {0, 0, 30, 30};
    Create(owner, &start, nullptr, style, exStyle);
    if (m_hWnd) Render();
}

void CLayeredWndFrame::SyncToTarget() {
    HWND target = Target();
    if (!m_hWnd || !target) return;
    const RECT outer = GetOuterRect();
    ::SetWindowPos(m_hWnd, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(m_hWnd, target, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    Render();
}

void CLayeredWndFrame::Reposition() {
    if (!m_hWnd) return;
    const RECT outer = GetOuterRect();
    RECT now;
    ::GetWindowRect(m_hWnd, &now);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!::IsWindowVisible(m_hWnd)) flags |= SWP_SHOWWINDOW;
    ::SetWindowPos(m_hWnd, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top, flags);
    const bool resized = now.right - now.left != outer.right - outer.left || now.bottom - now.top != outer.bottom - outer.top;
    if (resized) Render();
}

void CLayeredWndFrame::Destroy() {
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

void CLayeredWndFrame::Render() {
    // The frame needs all four pictures.
    for (CQPPicture* picture : pictures_)
        if (!picture) return;
    const int index = styleIndex >= 0 && styleIndex < 4 ? styleIndex : 0;
    PaintLayeredFrame(m_hWnd, pictures_[index], GetOuterRect(), GetInnerRect());
}

LRESULT CLayeredWndFrame::OnCreate(UINT, WPARAM, LPARAM, BOOL& handled) {
    Render();
    handled = FALSE;
    return 0;
}
