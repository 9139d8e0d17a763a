#include "chat/messages/list/CSharedMessageMenu.h"

#include <new>

#include "menu/CSafeDrawMenu.h"
#include "menu/MenuSkinImage.h"

namespace {

CSafeDrawMenu* g_menu = nullptr;
int g_users = 0;

// The chat menus' pictures; the items come with each showing.
CSafeDrawMenu* MakeMessageMenu(HWND window) {
    auto* menu = new (std::nothrow) CSafeDrawMenu();
    if (!menu) return nullptr;
    menu->Init(window, nullptr, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14), MenuSkinImage(),
               MenuSkinImage(L"MENU_ITEM_SELECTED.PNG", 1, 0, 4, 0, 4), MakeMenuSkinImage(L"Menu_seperatorbk_default.png"),
               MakeMenuSkinImage(L"icon_extend.png"), 0, 0, 0, 0, true);
    menu->AddImage(L"MenuItemChecked.png", 1);
    // Black text, white on the highlighted item; the text keeps off the frame.
    menu->SetTextColors(RGB(0, 0, 0), RGB(255, 255, 255));
    menu->SetLeftMargin(18);
    menu->SetRightMargin(8);
    menu->SetRightIconGap(8);
    return menu;
}

}  // namespace

CSafeDrawMenu* CSharedMessageMenu::Take(HWND window) {
    if (!g_menu && ::IsWindow(window)) g_menu = MakeMessageMenu(window);
    if (!g_menu) return nullptr;
    ++g_users;
    return g_menu;
}

void CSharedMessageMenu::Release(IDrawMenuSink* receiver) {
    if (!g_menu || g_users <= 0) return;
    // Nobody may be called back through the menu after it went.
    if (receiver && g_menu->sink == receiver) {
        g_menu->Close();
        g_menu->sink = nullptr;
    }
    if (--g_users > 0) return;
    g_users = 0;
    g_menu->Destroy();
    delete g_menu;
    g_menu = nullptr;
}

CSafeDrawMenu* CSharedMessageMenu::Get() { return g_menu; }

int CSharedMessageMenu::Users() { return g_users; }
