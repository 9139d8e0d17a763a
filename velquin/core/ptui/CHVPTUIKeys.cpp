#include "ptui/CHVPTUI.h"

#include "UIlib.h"
#include "chat/services/CChatUIManager.h"
#include "container/CHVWndContainer.h"
#include "controls/ModuleWindowCycle.h"
#include "mainframe/main/CMainFrameController.h"
#include "menus/CAcceleratorMgr.h"
#include "navigation/TabNavigation.h"
#include "registry/PTUIAccessors.h"

namespace {
bool KeyHeld(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}
}  // namespace

BOOL CHVPTUI::PreTranslateMessage(MSG* message) {
    if (!message) return FALSE;
    HWND mainFrame = GetMainFrameHwnd();
    if (mainFrame && IsWindow(mainFrame) && IsWindowVisible(mainFrame)) {
        if (HandleNavigationKeys(message)) return TRUE;
        if (GetAcceleratorMgr().TranslateShortcut(mainFrame, message)) return TRUE;
        if (HandleMainFrameTabKeys(message)) return TRUE;
        if (HandleZoomKeys(message)) return TRUE;
    }
    return DuiLib::CPaintManagerUI::TranslateMessage(message) ? TRUE : FALSE;
}

bool CHVPTUI::HandleNavigationKeys(MSG* message) {
    if (message->message != WM_KEYDOWN) return false;
    const bool forward = !KeyHeld(VK_SHIFT);
    if (message->wParam == VK_TAB && !KeyHeld(VK_CONTROL)) return NavigateTab(message, forward);
    if (message->wParam != VK_F6) return false;
    HWND foreground = GetForegroundWindow();
    if (foreground && foreground == CHVWndContainer::GetInstance().GetInviteDialogHwnd()) return false;
    HWND next = FindNextModuleWindow(foreground, forward);
    if (!next || next == foreground) return false;
    SetForegroundWindow(next);
    return true;
}

bool CHVPTUI::HandleMainFrameTabKeys(MSG* message) {
    if (message->message != WM_KEYDOWN || message->wParam != VK_TAB || !KeyHeld(VK_CONTROL)) return false;
    if (GetActiveWindow() != GetMainFrameHwnd()) return false;
    CMainFrameController* controller = GetMainFrameController();
    if (!controller || controller->IsSearchDetailViewVisible()) return false;
    controller->SwitchTab(!KeyHeld(VK_SHIFT));
    return true;
}

bool CHVPTUI::HandleZoomKeys(MSG* message) {
    if (message->message != WM_KEYUP || !KeyHeld(VK_CONTROL)) return false;
    int command = 0;
    if (message->wParam == VK_ADD || message->wParam == VK_OEM_PLUS) command = ShortcutCommand::EnlargeChatText;
    else if (message->wParam == VK_SUBTRACT || message->wParam == VK_OEM_MINUS) command = ShortcutCommand::ReduceChatText;
    if (!command) return false;
    auto* chat = dynamic_cast<CChatUIManager*>(GetChatUIManager());
    return chat && chat->HandleChatWindowShortcut(command);
}
