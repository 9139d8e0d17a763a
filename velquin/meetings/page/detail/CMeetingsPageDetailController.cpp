#include "meetings/page/detail/CMeetingsPageDetailController.h"

#include <new>

#include "meetings/page/detail/CMeetingsPageDetailPanel.h"
#include "richedit/CLabelRichEditUI.h"

CMeetingsPageDetailController::CMeetingsPageDetailController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, kControllerId) {
    RegisterNotifications();
}

CMeetingsPageDetailController::~CMeetingsPageDetailController() { KillRefreshTimer(); }

DuiLib::CControlUI* CMeetingsPageDetailController::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"LabelRichEdit") == 0) return new (std::nothrow) CLabelRichEditUI();
    return nullptr;
}

void* CMeetingsPageDetailController::CreateView(DuiLib::CPaintManagerUI* manager) {
    if (!view_) {
        if (!manager) return nullptr;
        view_ = new (std::nothrow) CMeetingsPageDetailPanel(manager, this);
        if (!view_) return nullptr;
    }
    view_->Bind(this, static_cast<CMeetingsPageDetailEventHandler*>(this), nullptr);
    return static_cast<DuiLib::CControlUI*>(view_);
}

void* CMeetingsPageDetailController::GetView() { return view_ ? static_cast<DuiLib::CControlUI*>(view_) : nullptr; }

void CMeetingsPageDetailController::ShowMeeting(IHVMeetingItem*) {}
void CMeetingsPageDetailController::ShowCalendarEvent(const MeetingInfoRecord&) {}
void CMeetingsPageDetailController::ShowPersonalMeeting(int64_t, const Text&, bool) {}
void CMeetingsPageDetailController::SetInvitationShown(bool) {}
void CMeetingsPageDetailController::StopWaiting() {}

void CMeetingsPageDetailController::OnViewEvent(int event, int32_t, INT_PTR, BOOL*) {
    if (event == kViewEventDestroy) view_ = nullptr;
}
void CMeetingsPageDetailController::OnStartClicked() {}
void CMeetingsPageDetailController::OnEditClicked() {}
void CMeetingsPageDetailController::OnCopyInvitationClicked() {}
void CMeetingsPageDetailController::OnDeleteClicked() {}
void CMeetingsPageDetailController::OnJoinFromRoomClicked() {}
void CMeetingsPageDetailController::OnToggleInvitation() {}
void CMeetingsPageDetailController::OnStartPersonalMeetingClicked() {}
bool CMeetingsPageDetailController::OnCopyPersonalInvitationClicked() { return false; }
void CMeetingsPageDetailController::OnEditPersonalMeetingClicked() {}

void CMeetingsPageDetailController::RegisterNotifications() {}
void CMeetingsPageDetailController::OnNotification(NotifyCode, UINT_PTR, INT_PTR) {}
void CMeetingsPageDetailController::OnTimer(HWND, UINT, UINT_PTR, DWORD) {}

CMeetingsPageDetailController::Text CMeetingsPageDetailController::GetInMeetingText() const { return Text(); }
void CMeetingsPageDetailController::UpdateButtonVisibility() {}
void CMeetingsPageDetailController::UpdateButtonEnablement() {}
void CMeetingsPageDetailController::RefreshTimeLine() {}
void CMeetingsPageDetailController::FinishPendingAction(NotifyCode, UINT_PTR, INT_PTR) {}
CMeetingsPageDetailController::Text CMeetingsPageDetailController::FormatMeetingNumber(int64_t, const Text&) {
    return Text();
}
void CMeetingsPageDetailController::ResetShown() {}
void CMeetingsPageDetailController::RestartRefreshTimer() {}
void CMeetingsPageDetailController::KillRefreshTimer() {
    if (refreshTimer_) Cmm::KillThreadTimer(refreshTimer_);
    refreshTimer_ = 0;
}
void CMeetingsPageDetailController::SetTimeLine(const Text&, const Text&) {}
CMeetingsPageDetailController::Text CMeetingsPageDetailController::StartStatusText(int64_t, int64_t) const {
    return Text();
}
void CMeetingsPageDetailController::ShowMeetingIdLine() {}
void CMeetingsPageDetailController::ShowHostLine(const Text&) {}
void CMeetingsPageDetailController::ShowCopiedTip() {}
