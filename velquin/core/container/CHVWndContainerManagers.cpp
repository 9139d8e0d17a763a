// What the account and meeting managers ask of the container beyond the
// windows' own operations: the first-run window with a message and the
// consent window as sign-out leaves them, and the direct-share windows.
#include "container/CHVWndContainer.h"
#include "container/ContainerWindowOps.h"
#include "container/WindowSlot.h"
#include "notify/CDirectShareWnd.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "mainframe/firstrun/CGDPRWnd.h"
#include "utils/UIWindowUtils.h"

void CHVWndContainer::ShowFirstRunWindowWithText(const Cmm::CStringT<wchar_t>& text) {
    ShowFirstRunWindow(1);
    if (!firstRun_) return;
    firstRun_->messageText = text;
    firstRun_->ShowMessage(1);
    if (const HWND window = SlotWindow(firstRun_)) ForceForegroundWindow(window, false);
}

void CHVWndContainer::HideConsentWindow() {
    const HWND window = SlotWindow(consent_);
    if (window && IsWindow(window) && IsWindowVisible(window)) ::ShowWindow(window, SW_HIDE);
}

void CHVWndContainer::HideDirectShareWindow() {
    if (containerwnd::HasWindow(directShare_)) directShare_->ShowWindowCmd(SW_HIDE);
}
