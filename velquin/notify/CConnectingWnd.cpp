#include "notify/CConnectingWnd.h"

#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

void CConnectingWnd::InitControls() {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    waitingInfo_ = manager ? static_cast<DuiLib::CLabelUI*>(manager->FindControl(L"lb_waitinginfo")) : nullptr;
    SetWindowText(LoadResString(6610).GetString());
    if (waitingInfo_) waitingInfo_->SetText(LoadResString(5002).GetString());
}

LRESULT CConnectingWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        IHVPTAppAPI* host = GetHostAppAPI();
        IHVMeetingInterface* meeting = host ? host->GetMeetingInterface() : nullptr;
        const int status = meeting ? meeting->GetDirectShareStatus() : 0;
        if (meeting && status != 0 && status != 50) {
            MeetingActionRequest cancel;
            cancel.kind = 10;
            meeting->SendDirectShareCommand(cancel);
        }
        DestroyWindow();
        return 0;
    }
    if (message == WM_DESTROY) waitingInfo_ = nullptr;
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
