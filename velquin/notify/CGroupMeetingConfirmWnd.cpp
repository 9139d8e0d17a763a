#include "notify/CGroupMeetingConfirmWnd.h"

#include "managers/IGroupMeetingConfirmSink.h"
#include "notify/NotifyWindowHelpers.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {

void SetTextOf(DuiLib::CControlUI* control, int id) {
    if (control) control->SetText(LoadResString(id).GetString());
}

}  // namespace

CGroupMeetingConfirmWnd::~CGroupMeetingConfirmWnd() {
    if (GetHWND() && IsWindow()) UnmarkInvisibleLayeredWindow(GetHWND());
    sink_ = nullptr;
    infoFlag_ = passFlag_ = 0;
}

void CGroupMeetingConfirmWnd::InitControls() {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    title_ = FindNamedControl<DuiLib::CLabelUI>(manager, L"lb_title");
    info_ = FindNamedControl<DuiLib::CLabelUI>(manager, L"lb_info");
    decline_ = FindNamedControl<DuiLib::CButtonUI>(manager, L"btn_decline");
    accept_ = FindNamedControl<DuiLib::CButtonUI>(manager, L"btn_accept");
    SetTextOf(title_, 2851);
    SetTextOf(info_, infoFlag_ ? 2867 : 2852);
    SetTextOf(decline_, 6015);
    SetTextOf(accept_, 6014);
    FitClientToLayoutSize();
    MakeLayered();
    MarkInvisibleLayeredWindow(GetHWND());
}

bool CGroupMeetingConfirmWnd::Answers() const {
    return sink_ && IsWindow() && IsWindowVisible();
}

void CGroupMeetingConfirmWnd::Accept() {
    if (Answers()) sink_->OnAcceptGroupMeeting(passFlag_);
}

void CGroupMeetingConfirmWnd::Decline() {
    if (Answers()) sink_->OnDeclineGroupMeeting();
}

// Clicks are taken from the message posted after the notification, so the
// sink may replace this window from its answer.
LRESULT CGroupMeetingConfirmWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PTUI_CONTROL_CLICK) {
        auto* sender = reinterpret_cast<DuiLib::CControlUI*>(wParam);
        if (sender && sender == accept_) Accept();
        else if (sender && sender == decline_) Decline();
        return 0;
    }
    if (message == WM_DESTROY) {
        title_ = info_ = nullptr;
        decline_ = accept_ = nullptr;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
