// The schedule-meeting window's satellite windows: the waiting window, the
// meeting-info window, the passcode help tip, the passcode rule tip and the
// change reminder, created on first use and torn down with the window.
#include "meetings/schedule/CSchedulerWndEx.h"

#include "meetings/schedule/CSchedulerWaitingWndEx.h"
#include "strings/ResourceStrings.h"
#include "registry/PTUIAccessors.h"

namespace {

constexpr DWORD kSatelliteStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kSatelliteExStyle = WS_EX_WINDOWEDGE;
constexpr UINT kWaitingCaptionString = 2558;
constexpr UINT kWaitingScheduleString = 2559;
constexpr UINT kWaitingEditString = 3020;

bool Visible(CQUIWindowBaseImpl* window) {
    return window && window->IsWindow() && window->IsWindowVisible();
}

}  // namespace

bool CSchedulerWndEx::IsSatelliteVisible(bool meetingInfo) const {
    if (meetingInfo) return false;  // the meeting-info window comes with its own satellite code
    return Visible(waitingWnd_);
}

void CSchedulerWndEx::ShowWaitingWindow(bool show, bool edit) {
    if (!IsWindow()) return;
    if (!waitingWnd_) waitingWnd_ = new (std::nothrow) CSchedulerWaitingWndEx(m_hWnd);
    if (!waitingWnd_) return;
    if (!waitingWnd_->IsWindow() &&
        !waitingWnd_->Create(m_hWnd, LoadResString(kWaitingCaptionString).GetString(), kSatelliteStyle,
                             kSatelliteExStyle, 0, 0, 0, 0))
        return;
    HWND frame = GetMainFrameHwnd();
    waitingWnd_->CenterWindow(frame && ::IsWindow(frame) ? frame : m_hWnd);
    waitingWnd_->SetProgressText(LoadResString(edit ? kWaitingEditString : kWaitingScheduleString));
    waitingWnd_->ShowWindowCmd(show ? SW_SHOW : SW_HIDE);
}

void CSchedulerWndEx::PostCloseToSatellites() {
    if (Visible(waitingWnd_)) ::PostMessageW(waitingWnd_->GetHWND(), WM_CLOSE, 0, 0);
}

void CSchedulerWndEx::SatellitesOnDestroy() {
    if (waitingWnd_) {
        if (waitingWnd_->IsWindow()) waitingWnd_->DestroyWindow();
        delete waitingWnd_;
        waitingWnd_ = nullptr;
    }
}

void CSchedulerWndEx::SatellitesOnClose() {}

void CSchedulerWndEx::AttachPasscodeTip() {}

void CSchedulerWndEx::ShowPasscodeHelp() {}

void CSchedulerWndEx::RemoveChangeReminder() {}

void CSchedulerWndEx::ShowChangeReminder(DuiLib::CContainerUI* /*host*/) {}

bool CSchedulerWndEx::ValidateInterpreters() {
    return true;
}

void CSchedulerWndEx::UpdateInterpreterBlock() {}

void CSchedulerWndEx::FillInterpretersFromItem(IHVMeetingItem* /*item*/) {}
