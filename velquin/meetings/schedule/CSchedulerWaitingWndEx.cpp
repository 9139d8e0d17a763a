#include "meetings/schedule/CSchedulerWaitingWndEx.h"

#include "chat/page/FindNamedControl.h"
#include "strings/ResourceStrings.h"

namespace {
constexpr int kOkString = 6016, kWaitingString = 2559;
constexpr DWORD kErrorColour = 0xff0000;
}  // namespace

LRESULT CSchedulerWaitingWndEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        OnCloseMessage(wParam);
        return 0;
    case WM_DESTROY: ForgetControls(); break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CSchedulerWaitingWndEx::InitControls() {
    FindNamedControl(this, ok_, L"btn_ok");
    FindNamedControl(this, animation_, L"gif_waiting");
    FindNamedControl(this, info_, L"lb_scheduleinfo");
    FindNamedControl(this, error_, L"lb_errorinfo");
    if (ok_) ok_->SetText(LoadResString(kOkString));
    if (info_) info_->SetText(LoadResString(kWaitingString));
    ShowWaiting();
}

void CSchedulerWaitingWndEx::ForgetControls() {
    ok_ = nullptr;
    animation_ = nullptr;
    info_ = nullptr;
    error_ = nullptr;
}

void CSchedulerWaitingWndEx::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"click" && msg.pSender && msg.pSender == ok_) PostMessage(WM_CLOSE, 1, 0);
}

void CSchedulerWaitingWndEx::OnDialogOK() {
    PostMessage(WM_CLOSE, 1, 0);
}

void CSchedulerWaitingWndEx::OnDialogCancel() {
    PostMessage(WM_CLOSE, 0, 0);
}

void CSchedulerWaitingWndEx::OnCloseMessage(WPARAM byOk) {
    if (sink_) sink_->OnWaitingWindowClosed(byOk == 1 ? 0 : 1);
    if (animation_) animation_->StopGif();
    ShowWindowCmd(SW_HIDE);
}

void CSchedulerWaitingWndEx::ShowWaiting() {
    if (!IsWindow()) return;
    if (info_) info_->SetVisible(true);
    if (error_) error_->SetVisible(false);
    if (animation_) {
        animation_->SetVisible(true);
        animation_->PlayGif();
    }
    if (ok_) ok_->SetVisible(false);
}

void CSchedulerWaitingWndEx::ShowInfo(const Cmm::CStringT<wchar_t>& text) {
    if (!IsWindow()) return;
    ShowWaiting();
    if (info_) info_->SetText(text.GetString());
}

void CSchedulerWaitingWndEx::ShowErrorText(const Cmm::CStringT<wchar_t>& text) {
    if (!IsWindow()) return;
    if (info_) info_->SetVisible(false);
    if (error_) {
        error_->SetText(text.GetString());
        error_->SetTextColor(kErrorColour);
        error_->SetVisible(true);
    }
    if (animation_) {
        animation_->StopGif();
        animation_->SetVisible(false);
    }
    if (ok_) ok_->SetVisible(true);
}
