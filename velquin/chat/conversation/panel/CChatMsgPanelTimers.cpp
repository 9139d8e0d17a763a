// The panel's thread timers and DuiLib timers.
#include "chat/conversation/panel/CChatMsgPanel.h"

void CChatMsgPanel::OnTimer(HWND /*window*/, UINT /*message*/, UINT_PTR /*timerId*/, DWORD /*time*/) {}

void CChatMsgPanel::OnPanelTimerNotify(DuiLib::TNotifyUI& /*msg*/) {}

int CChatMsgPanel::SetTypingState(int state) {
    typingStateType = state;
    return 1;
}
