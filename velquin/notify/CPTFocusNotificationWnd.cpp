#include "notify/CPTFocusNotificationWnd.h"

#include <algorithm>

#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

void CPTFocusNotificationWnd::InitControls() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!pm) return;
    message_ = dynamic_cast<DuiLib::CLabelUI*>(pm->FindControl(L"lb_msg"));
    close_ = pm->FindControl(L"btn_close");
    titleArea_ = pm->FindControl(L"title_area");
    if (close_) close_->SetVisible(closable_);
    if (message_) message_->SetText(text_.c_str());
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    FitToText();
}

void CPTFocusNotificationWnd::SetText(const Cmm::CStringT<wchar_t>& text) {
    if (text != text_) text_ = text;
    if (message_) message_->SetText(text_.c_str());
    FitToText();
}

void CPTFocusNotificationWnd::FitToText() {
    if (!message_ || !m_hWnd) return;
    const int limit = selector_ == 1 ? kNarrowWidth : kWideWidth;
    const SIZE measured = MeasureUIText(kTextFont, text_.c_str(), limit, this);
    const RECT inset = message_->GetTextPadding();
    // The label is at least as wide as the selector's width, with its text
    // spacing around the measured text.
    const int width = std::max<int>(limit, measured.cx) + inset.left + inset.right;
    const int height = measured.cy + inset.top + inset.bottom;
    message_->SetFixedWidth(width);
    message_->SetFixedHeight(height);
    const int titleHeight = titleArea_ ? titleArea_->GetFixedHeight() : 0;
    RECT logical = {0, 0, width, titleHeight + height};
    DuiLib::CHighDpi::ToPixel(logical, this);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, logical.right, logical.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CPTFocusNotificationWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONUP:
        // Anywhere on the notice, its close button included: the sink may
        // destroy the window, so nothing of it runs afterwards.
        if (sink_) sink_->OnNoticeClicked(this);
        return 0;
    case WM_PTUI_CONTROL_CLICK:
        if (reinterpret_cast<DuiLib::CControlUI*>(wParam) == close_ && close_ && sink_) {
            sink_->OnNoticeClosed(this);
            return 0;
        }
        break;
    case WM_DESTROY:
        UnmarkInvisibleLayeredWindow(m_hWnd);
        message_ = nullptr;
        close_ = nullptr;
        titleArea_ = nullptr;
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
