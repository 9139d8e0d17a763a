#include "meetings/schedule/CSchedulerWndEx.h"

#include "notification/CNotificationCenter.h"

CSchedulerWndEx::CSchedulerWndEx() {
    RegisterNotifications();
}

bool& CSchedulerWndEx::SchedulingFlag() {
    static bool flag = false;
    return flag;
}

void CSchedulerWndEx::ShowAndActivate() {
    if (!IsWindow()) return;
    ShowWindowCmd(SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
}

void CSchedulerWndEx::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::MeetingScheduled, NotifyCode::MeetingEdited, NotifyCode::SignedOut,
             NotifyCode::PersonalMeetingNumberChanged, NotifyCode::ScheduleForListArrived,
             NotifyCode::MeetingDetailsAnswer, NotifyCode::OutlookExportDone}) centre.Subscribe(code, this);
}

void CSchedulerWndEx::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    const bool exists = IsWindow() != FALSE;
    switch (code) {
    case NotifyCode::SignedOut:
        if (!exists) return;
        SchedulingFlag() = false;
        break;
    case NotifyCode::OutlookExportDone:
    case NotifyCode::ScheduleForListArrived:
        if (!exists) return;
        break;
    case NotifyCode::PersonalMeetingNumberChanged:
        if (!exists || data != 0 || value == 0) return;
        break;
    default: break;  // 32, 88 and 89 reach their handlers in every case
    }
    OnCode(code, data, value);
}

LRESULT CSchedulerWndEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (ProcessWindowMessage(m_hWnd, message, wParam, lParam, result, 0)) return result;
    bool handled = false;
    switch (message) {
    case WM_DESTROY: OnDestroyMessage(handled); break;
    case WM_CLOSE: OnCloseMessage(handled); break;
    case WM_NOTIFY:
        if (lParam) OnNotifyMessage(wParam, lParam, handled);
        break;
    case WM_COMMAND: OnCommandMessage(wParam, lParam, handled); break;
    default: break;
    }
    if (handled) return 0;
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
