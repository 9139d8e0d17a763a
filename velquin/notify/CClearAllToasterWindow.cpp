#include "notify/CClearAllToasterWindow.h"

#include "notify/CToasterManager.h"
#include "strings/ResourceStrings.h"

bool CClearAllToasterWindow::CreateShown() {
    Create(nullptr, L"", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
           WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_WINDOWEDGE);
    if (!IsWindow()) return false;
    ShowWindowCmd(SW_SHOWNOACTIVATE);
    return true;
}

void CClearAllToasterWindow::InitControls() {
    DuiLib::CPaintManagerUI* m = GetPaintManager();
    button_ = m ? static_cast<DuiLib::CButtonUI*>(m->FindControl(L"btn_clear_all")) : nullptr;
    if (button_) button_->SetToolTip(LoadResString(64119).c_str());
}

LRESULT CClearAllToasterWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT navigation = 0;
    CConfPopupWndNavigateMap<CClearAllToasterWindow>::ProcessWindowMessage(m_hWnd, message, wParam, lParam, navigation,
                                                                          0);
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_ACTIVE && button_ && GetPaintManager()) {
        GetPaintManager()->SetFocus(button_);
        GetPaintManager()->SetFocusIndicatorVisible(true);
    }
    if (message == WM_DESTROY) button_ = nullptr;
    if (message == WM_WINDOWPOSCHANGED) GetToasterList().OnToastWindowMoved();
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CClearAllToasterWindow::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"click" && msg.pSender && msg.pSender->GetName() == L"btn_clear_all")
        GetToasterList().OnClearAllClicked();
}

void CClearAllToasterWindow::OnFinalMessage(HWND window) {
    CQUIWindowBaseImpl::OnFinalMessage(window);
    GetToasterList().OnClearAllDestroyed(this);
    delete this;
}
