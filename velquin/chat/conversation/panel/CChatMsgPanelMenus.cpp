// The menus all conversation panels share. The message menu is the one the
// list helper fills and shows over a message row; the first panel with a
// window makes it and the last panel to go destroys it, so opening or
// closing one of several conversations keeps it.
#include <new>

#include "chat/conversation/panel/CChatMsgPanel.h"
#include "menu/CSafeDrawMenu.h"
#include "menu/MenuSkinImage.h"

namespace {

CSafeDrawMenu* g_messageMenu = nullptr;
int g_menuUsers = 0;

CSafeDrawMenu* MakeMessageMenu(HWND window, IDrawMenuSink* sink) {
    auto* menu = new (std::nothrow) CSafeDrawMenu();
    if (!menu) return nullptr;
    menu->Init(window, sink, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14), MenuSkinImage(),
               MenuSkinImage(L"MENU_ITEM_SELECTED.PNG", 1, 0, 4, 0, 4), MakeMenuSkinImage(L"Menu_seperatorbk_default.png"),
               MakeMenuSkinImage(L"icon_extend.png"), 0, 0, 0, 0, true);
    menu->AddImage(L"MenuItemChecked.png", 1);
    return menu;
}

}  // namespace

CSafeDrawMenu* CChatMsgPanel::GetSharedMessageMenu() { return g_messageMenu; }

int CChatMsgPanel::GetSharedMenuUsers() { return g_menuUsers; }

void CChatMsgPanel::CreateSharedMenus() {
    HWND window = GetPaintWindow();
    if (tookSharedMenus || !window) return;
    if (!g_messageMenu) g_messageMenu = MakeMessageMenu(window, this);
    if (!g_messageMenu) return;
    ++g_menuUsers;
    tookSharedMenus = true;
}

void CChatMsgPanel::ReleaseSharedMenus() {
    if (!tookSharedMenus) return;
    tookSharedMenus = false;
    // No panel may be called back through a menu that outlives it.
    if (g_messageMenu && g_messageMenu->sink == this) {
        g_messageMenu->Close();
        g_messageMenu->sink = nullptr;
    }
    if (--g_menuUsers > 0 || !g_messageMenu) return;
    g_menuUsers = 0;
    g_messageMenu->Destroy();
    delete g_messageMenu;
    g_messageMenu = nullptr;
}
