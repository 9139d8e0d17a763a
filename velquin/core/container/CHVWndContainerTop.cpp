// The two top windows (first-run window before sign-in, main frame after)
// and the host's show and visibility requests.
#include "container/CHVWndContainer.h"
#include "container/WindowSlot.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "mainframe/main/CMainFrameController.h"
#include "window/RestoreAndCenterWindow.h"
#include "notify/CNotifyIconMgr.h"
#include "ptui/CHVPTUI.h"
#include "services/MainUIServices.h"
#include "registry/PTUIAccessors.h"
#include "utils/UIWindowUtils.h"

namespace {
constexpr UINT kFirstRunShownMessage = 0x8006;
constexpr int kFirstRunStartPage = 4;

CNotifyIconMgr* TrayIcon() {
    CHVPTUI* ui = GetHVPTUI();
    return ui ? ui->GetNotifyIconMgr() : nullptr;
}

}  // namespace

HWND CHVWndContainer::GetMainFrameHwnd() {
    CMainFrameController* controller = GetMainFrameController();
    return controller ? controller->GetMainFrameHwnd() : nullptr;
}

HWND CHVWndContainer::GetTopWindowHandle(int type) {
    if (type == 1) return GetMainFrameHwnd();
    if (type == 2) return SlotWindow(firstRun_);
    return nullptr;
}

int CHVWndContainer::IsTopWindowVisible(int type) {
    const HWND window = GetTopWindowHandle(type);
    return window && IsWindow(window) ? (IsWindowVisible(window) ? 1 : 0) : 0;
}

HWND CHVWndContainer::GetCurrentTopWindowHandle() {
    if (topState_ == 0) return SlotWindow(firstRun_);
    const HWND frame = GetMainFrameHwnd();
    return frame && IsWindow(frame) ? frame : nullptr;
}

int CHVWndContainer::ShowTopWindow(int command, int mode) {
    const HWND window = topState_ == 1 ? GetMainFrameHwnd() : SlotWindow(firstRun_);
    if (!window || !IsWindow(window)) return 0;
    const HWND firstRun = SlotWindow(firstRun_);
    if (firstRun) ::ShowWindow(firstRun, SW_HIDE);
    HideMainFrame();
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    if (host && (host->ShouldRemoveTrayIconA() || host->ShouldRemoveTrayIconB())) {
        if (CNotifyIconMgr* tray = TrayIcon()) tray->RemoveIcon();
    }
    if (mode == 2 && command == 1 && host && host->HostShowConditionA() && host->QueryDialogExitCondition())
        command = 0;
    const bool tellFirstRun = firstRun && (!host || host->HostShowConditionA());
    switch (command) {
    case 0:
        ::ShowWindow(window, SW_SHOWNORMAL);
        if (tellFirstRun) PostMessageW(firstRun, kFirstRunShownMessage, 0, 0);
        ForceForegroundWindow(window, false);
        break;
    case 3:
        ::ShowWindow(window, SW_HIDE);
        hiddenToTray_ = 1;
        if (tellFirstRun) PostMessageW(firstRun, kFirstRunShownMessage, 0, 0);
        break;
    case 4:
        ::ShowWindow(window, SW_SHOW);
        ForceForegroundWindow(window, false);
        break;
    default: ::ShowWindow(window, SW_HIDE); break;
    }
    return 1;
}

void CHVWndContainer::ShowCurrentTopWindow() {
    const HWND firstRun = SlotWindow(firstRun_);
    if (topState_ == 0) {
        if (!firstRun) return;
        HideMainFrame();
        ::ShowWindow(firstRun, SW_SHOW);
        if (IsWindowOffScreen(firstRun)) RestoreAndCenterWindow(firstRun);
        ForceForegroundWindow(firstRun, true);
        return;
    }
    if (firstRun && IsWindowVisible(firstRun)) ::ShowWindow(firstRun, SW_HIDE);
    // The controller shows the main frame on its saved place, in front.
    if (CMainFrameController* controller = GetMainFrameController()) controller->ShowMainFrame();
    // The window the alert called for is in front now.
    CNotifyIconMgr* tray = TrayIcon();
    if (tray && tray->GetIconId() == kTrayIconAlert) tray->SetIcon(kTrayIconNormal);
}

void CHVWndContainer::ShowFirstRunWindow(int attachInput) {
    topState_ = 0;
    HideMainFrame();
    if (const HWND firstRun = SlotWindow(firstRun_)) {
        RestoreAndCenterWindow(firstRun);
        ::ShowWindow(firstRun, SW_SHOW);
        firstRun_->SwitchToPage(kFirstRunStartPage);
        ForceForegroundWindow(firstRun, attachInput != 0);
    }
}

void CHVWndContainer::HideFirstRunWindowIfHostAsks() {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    const HWND firstRun = SlotWindow(firstRun_);
    if (!host || !firstRun || !host->ShouldHideFirstRunWindow()) return;
    for (int i = 0; i < 3 && IsWindowVisible(firstRun); ++i) firstRun_->ShowWindowCommand(SW_HIDE);
}

void CHVWndContainer::MinimizeTopWindows() {
    const HWND frame = GetMainFrameHwnd();
    if (frame && IsWindow(frame)) ::ShowWindow(frame, SW_MINIMIZE);
    const HWND firstRun = SlotWindow(firstRun_);
    if (firstRun && IsWindowVisible(firstRun)) firstRun_->ShowWindowCommand(SW_MINIMIZE);
}

void CHVWndContainer::RestoreTopWindows() {
    const HWND frame = GetMainFrameHwnd();
    if (frame && IsWindow(frame) && IsIconic(frame)) ::ShowWindow(frame, SW_RESTORE);
    const HWND firstRun = SlotWindow(firstRun_);
    if (!firstRun || !IsWindowVisible(firstRun) || !IsIconic(firstRun)) return;
    firstRun_->ShowWindowCommand(SW_RESTORE);
    if (IsWindowOffScreen(firstRun)) RestoreAndCenterWindow(firstRun);
    ForceForegroundWindow(firstRun, true);
}

void CHVWndContainer::HideFirstRunWindow() {
    const HWND firstRun = SlotWindow(firstRun_);
    if (firstRun && IsWindowVisible(firstRun)) ::ShowWindow(firstRun, SW_HIDE);
}

// Hiding the main frame is its controller's; without a main frame there is
// nothing to hide.
void CHVWndContainer::HideMainFrame() {
    const HWND frame = GetMainFrameHwnd();
    if (frame && IsWindow(frame)) ::ShowWindow(frame, SW_HIDE);
}

HWND CHVWndContainer::GetParentWindowForSource(int source) {
    if (source >= 1 && source <= 4) return FindWindowW(L"QPSettingWndClass", nullptr);
    if (source == 5) {
        const HWND view = FindWindowW(L"QPContentViewWndClass", nullptr);
        return view ? view : GetMainFrameHwnd();
    }
    return source == 0 ? GetMainFrameHwnd() : nullptr;
}
