// The message menu of the conversation panels: the module's one message
// menu, which the room panels share too (CSharedMessageMenu). A panel
// counts itself in once it has a window (at its first list binding after
// that) and out when it goes, so opening or closing one of several
// conversations keeps it.
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/list/CSharedMessageMenu.h"

CSafeDrawMenu* CChatMsgPanel::GetSharedMessageMenu() { return CSharedMessageMenu::Get(); }

int CChatMsgPanel::GetSharedMenuUsers() { return CSharedMessageMenu::Users(); }

void CChatMsgPanel::CreateSharedMenus() {
    HWND window = GetPaintWindow();
    if (tookSharedMenus || !window || !CSharedMessageMenu::Take(window)) return;
    tookSharedMenus = true;
}

void CChatMsgPanel::ReleaseSharedMenus() {
    if (!tookSharedMenus) return;
    tookSharedMenus = false;
    CSharedMessageMenu::Release(&listHelper);
}

void CChatMsgPanel::ResetSharedMenus() {}

CSafeDrawMenu* CChatMsgPanel::GetUploadMenu() { return nullptr; }

CSafeDrawMenu* CChatMsgPanel::GetScreenshotOptionsMenu() { return nullptr; }

CSafeDrawMenu* CChatMsgPanel::GetMeetOptionsMenu() { return nullptr; }

int CChatMsgPanel::GetSharedMenuPanels() { return 0; }

void CChatMsgPanel::OnMenuCommand(int /*id*/) {}

void CChatMsgPanel::OnMenuItemHover(int /*id*/) {}

void CChatMsgPanel::OnMenuItemLeave(int /*id*/) {}

void CChatMsgPanel::OnSubMenuOpening(int /*id*/) {}

bool CChatMsgPanel::UploadFromCloudStorage(int /*kind*/) { return false; }
