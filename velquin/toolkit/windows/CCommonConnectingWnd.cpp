#include "windows/CCommonConnectingWnd.h"

#include "chat/page/FindNamedControl.h"
#include "controls/CCircleProgressUI.h"
#include "notification/ThreadTimers.h"
#include "strings/ResourceStrings.h"

namespace {
const UINT kSpinnerStepMs = 60;
const int kConnectingString = 5002;
}  // namespace

DuiLib::CControlUI* CCommonConnectingWnd::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"AnimateWaitingImg") == 0) return new CAnimateWaitingImg();
    return CQUIWindowBaseImpl::CreateControl(className);
}

void CCommonConnectingWnd::InitControls() {
    if (FindNamedControl(this, waiting_, L"gif_waiting")) {
        waiting_->imageFormat =
            L"res='g_waiting.svg|x1.33|r%d' restype='qpimgres' highcontrast_coloradaptive='true'";
        SetTimerOn(waiting_->timerId, kSpinnerStepMs, waiting_);
    }
    if (FindNamedControl(this, label_, L"lb_connecting")) label_->SetText(LoadResString(kConnectingString).GetString());
}

LRESULT CCommonConnectingWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE: return 0;  // only the owner ends it
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) return 0;
        break;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4) return 0;
        break;
    case WM_DESTROY:
        waiting_ = nullptr;
        label_ = nullptr;
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
