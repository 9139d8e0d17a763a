#include "notify/CErrorMessageWnd.h"

#include <windowsx.h>

#include "UIlib.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

CErrorMessageWnd::~CErrorMessageWnd() {
    if (marked_ && ::IsWindow(marked_)) UnmarkInvisibleLayeredWindow(marked_);
}

std::array<NamedControlSlot, 3> CErrorMessageWnd::Controls() {
    return {{{type_, L"lb_error_type"}, {description_, L"lb_error_description"}, {confirm_, L"btn_confirm"}}};
}

void CErrorMessageWnd::InitControls() {
    FindNamedControls(this, Controls());
    if (confirm_) confirm_->SetText(LoadResString(6016).GetString());
    MakeLayered();
    MarkInvisibleLayeredWindow(m_hWnd);
    marked_ = m_hWnd;
}

void CErrorMessageWnd::SetTexts(const Cmm::CStringT<wchar_t>& type, const Cmm::CStringT<wchar_t>& description) {
    if (!type_ || !description_) return;
    type_->SetText(type.GetString());
    description_->SetText(description.GetString());
}

void CErrorMessageWnd::GetShadowImage(Cmm::CStringT<wchar_t>& image, RECT& corners, RECT& margins) {
    image = L"Menu_bk_default.png";
    corners = RECT{13, 13, 13, 13};
    margins = RECT{13, 13, 13, 13};
}

void CErrorMessageWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"click" && confirm_ && msg.pSender == confirm_) PostMessage(WM_CLOSE);
}

void CErrorMessageWnd::OnButtonDown(LPARAM lParam) {
    pressedAt_ = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const RECT button = confirm_ ? confirm_->GetPos() : RECT{};
    dragging_ = !::PtInRect(&button, pressedAt_);
}

void CErrorMessageWnd::OnDragMove(LPARAM lParam) {
    const int dx = GET_X_LPARAM(lParam) - pressedAt_.x;
    const int dy = GET_Y_LPARAM(lParam) - pressedAt_.y;
    // Any step moves the window, a purely sideways or upright one too. The
    // pressed point stays: the window follows the pointer.
    if (dx == 0 && dy == 0) return;
    RECT window = {};
    GetWindowRect(&window);
    ::MoveWindow(m_hWnd, window.left + dx, window.top + dy, window.right - window.left, window.bottom - window.top,
                 TRUE);
}

LRESULT CErrorMessageWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT ignored = 0;
    CShadowImpl<CErrorMessageWnd>::ProcessWindowMessage(m_hWnd, message, wParam, lParam, ignored, 0);
    switch (message) {
    case WM_KEYDOWN:
        if ((wParam == VK_RETURN || wParam == VK_ESCAPE) && IsWindow() && IsWindowVisible()) {
            PostMessage(WM_CLOSE);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN: OnButtonDown(lParam); break;
    case WM_MOUSEMOVE:
        if (dragging_) OnDragMove(lParam);
        break;
    case WM_LBUTTONUP: dragging_ = false; break;
    case WM_DESTROY: ForgetNamedControls(Controls()); break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
