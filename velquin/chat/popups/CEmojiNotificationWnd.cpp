#include "chat/popups/CEmojiNotificationWnd.h"

CEmojiNotificationWnd::CEmojiNotificationWnd()
    : CNewTooltipWnd(L"tooltip_bk39394d.png", RECT{8, 6, 8, 11}, RECT{27, 0, 38, 28}, 0xFF39394D, 0xFFFFFFFF) {}

CEmojiNotificationWnd::~CEmojiNotificationWnd() {
    if (::IsWindow(m_hWnd)) ::KillTimer(m_hWnd, kHideTimer);
}

void CEmojiNotificationWnd::ShowAtButton(DuiLib::CControlUI* button, const Cmm::CStringT<wchar_t>& text) {
    ShowNewTooltip(button, text, this, kMaxTextWidth, 0, 0, Cmm::CStringT<wchar_t>(), nullptr);
    if (::IsWindow(m_hWnd)) SetTimer(kHideTimer, kShowMs);
}

bool CEmojiNotificationWnd::Hide() {
    if (::IsWindow(m_hWnd)) ::KillTimer(m_hWnd, kHideTimer);
    CloseNewTooltip(this);
    return true;
}

LRESULT CEmojiNotificationWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    if (message == WM_TIMER && wParam == kHideTimer) {
        Hide();
        return 0;
    }
    return CNewTooltipWnd::HandleMessage(message, wParam, lParam);
}
