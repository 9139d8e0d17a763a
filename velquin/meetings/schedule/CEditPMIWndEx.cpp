#include "meetings/schedule/CEditPMIWndEx.h"

#include "notification/CNotificationCenter.h"

namespace {
constexpr WORD kSelectionControl = 463;
}

CEditPMIWndEx::CEditPMIWndEx() {
    RegisterNotifications();
}

void CEditPMIWndEx::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::PersonalMeetingNumberChanged, NotifyCode::MeetingOptionsSaved,
                            NotifyCode::SignedOut, NotifyCode::AccountTypeChanged, NotifyCode::PersonalMeetingIdle}) centre.Subscribe(code, this);
}

void CEditPMIWndEx::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::SignedOut:
        if (IsWindow()) PostMessage(WM_CLOSE);
        return;
    case NotifyCode::PersonalMeetingIdle: return;
    default: OnCode(code, data, value); break;  // 30 (refresh), 93 and 94
    }
}

void CEditPMIWndEx::OnTimerMessage(UINT_PTR id) {
    if (id != kCloseTimer) return;
    KillTimer(kCloseTimer);
    DestroyWindow();
}

LRESULT CEditPMIWndEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (ProcessWindowMessage(m_hWnd, message, wParam, lParam, result, 0)) return result;
    bool handled = false;
    switch (message) {
    case WM_DESTROY: OnDestroyMessage(handled); break;
    case WM_CLOSE:
        if (IsWindowVisible()) {
            ShowWindowCmd(SW_HIDE);
            SetTimer(kCloseTimer, 1000);
            return 0;
        }
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == kSelectionControl && (HIWORD(wParam) == 1 || HIWORD(wParam) == 5)) {
            OnSelectionChange(wParam, lParam);
            return 0;
        }
        break;
    case WM_TIMER:
        OnTimerMessage(wParam);
        if (wParam == kCloseTimer) return 0;
        break;
    case WM_PTUI_CONTROL_CLICK:
        OnControlClick(wParam);
        return 0;
    default: break;
    }
    if (handled) return 0;
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
