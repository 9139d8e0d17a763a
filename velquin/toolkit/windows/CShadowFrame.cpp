#include "windows/CShadowFrame.h"

#include "entry/ModuleResources.h"
#include "images/PictureCache.h"
#include "windows/LayeredFramePainter.h"

CShadowFrame::~CShadowFrame() {
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

void CShadowFrame::SetShadow(const ShadowDescription& description) {
    if (!picture_)
        picture_ = GetResourcePicture(GetResourceModule(), 1, description.cornerLeft, description.cornerTop,
                                      description.cornerRight, description.cornerBottom,
                                      description.imageName.c_str());
    marginLeft = description.marginLeft;
    marginTop = description.marginTop;
    marginRight = description.marginRight;
    marginBottom = description.marginBottom;
}

HWND CShadowFrame::CreateBeside(HWND owner) {
    RECT start = {0, 0, 0, 0};
    return Create(owner, &start, nullptr, WS_POPUP,
                  WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT);
}

RECT CShadowFrame::GetOuterRect() {
    RECT inner = {0, 0, 0, 0};
    if (targetWindow && ::IsWindow(targetWindow)) ::GetWindowRect(targetWindow, &inner);
    if (inner.right <= inner.left || inner.bottom <= inner.top) return {0, 0, 0, 0};
    return {inner.left - marginLeft, inner.top - marginTop, inner.right + marginRight, inner.bottom + marginBottom};
}

void CShadowFrame::SyncToTarget(UINT flags) {
    if (!m_hWnd || !targetWindow || !::IsWindow(targetWindow)) return;
    const RECT outer = GetOuterRect();
    if (outer.right <= outer.left || outer.bottom <= outer.top) return;
    RECT now;
    ::GetWindowRect(m_hWnd, &now);
    ::SetWindowPos(m_hWnd, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    const bool resized = now.right - now.left != outer.right - outer.left || now.bottom - now.top != outer.bottom - outer.top;
    if (!(flags & SWP_NOSIZE) && resized) Render();
}

void CShadowFrame::Render() {
    if (!m_hWnd || !targetWindow || !::IsWindow(targetWindow)) return;
    RECT inner;
    ::GetWindowRect(targetWindow, &inner);
    PaintLayeredFrame(m_hWnd, picture_, GetOuterRect(), inner);
}

LRESULT CShadowFrame::OnCreate(UINT, WPARAM, LPARAM, BOOL& handled) {
    Render();
    handled = FALSE;
    return 0;
}
