#include "chat/messages/robot/RobotOverflowMenu.h"

#include <new>

#include "menu/CSafeDrawMenu.h"
#include "menu/MenuSkinImage.h"

namespace {

CSafeDrawMenu* g_menu = nullptr;
int g_holders = 0;

CSafeDrawMenu* MakeMenu(HWND parent) {
    auto* menu = new (std::nothrow) CSafeDrawMenu();
    if (!menu) return nullptr;
    IDrawMenu* draw = menu;
    draw->Init(parent, nullptr, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14), MenuSkinImage(),
               MenuSkinImage(L"MenuItem_bk_selected.png", 1, 0, 4, 0, 4),
               MakeMenuSkinImage(L"Menu_seperatorbk_default.png"), MenuSkinImage(), 9, 13, 9, 13, true);
    draw->SetTextColors(0x000000, 0xFFFFFF);
    draw->SetLeftMargin(24);
    draw->SetRightMargin(24);
    return menu;
}

}  // namespace

void AcquireRobotOverflowMenu(bool& held, HWND parent) {
    if (held) return;
    if (g_holders == 0) g_menu = MakeMenu(parent);
    ++g_holders;
    held = true;
}

void ReleaseRobotOverflowMenu(bool& held) {
    if (!held) return;
    held = false;
    if (g_menu) {
        g_menu->Close();
        g_menu->sink = nullptr;
    }
    if (--g_holders > 0) return;
    g_holders = 0;
    if (!g_menu) return;
    g_menu->Destroy();
    delete g_menu;
    g_menu = nullptr;
}

CSafeDrawMenu* GetRobotOverflowMenu() { return g_menu; }
