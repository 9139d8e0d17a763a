#include "chat/messages/template/CMarkdownSafeDrawMenu.h"

#include <new>

#include "chat/messages/template/TemplateRichText.h"
#include "menu/MenuSkinImage.h"

namespace {

CMarkdownSafeDrawMenu* g_markdownMenu = nullptr;
int g_markdownMenuUsers = 0;

CMarkdownSafeDrawMenu* MakeMarkdownMenu(HWND owner) {
    auto* menu = new (std::nothrow) CMarkdownSafeDrawMenu();
    if (!menu) return nullptr;
    menu->Init(owner, nullptr, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14), MenuSkinImage(),
               MenuSkinImage(L"MENU_ITEM_SELECTED.PNG", 1, 0, 4, 0, 4),
               MakeMenuSkinImage(L"Menu_seperatorbk_default.png"), MenuSkinImage(), 9, 13, 9, 13, false);
    menu->SetIconGap(14);
    menu->SetRightIconGap(4);
    menu->SetTextColors(RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF));
    menu->SetLeftMargin(12);
    menu->SetRightMargin(12);
    return menu;
}

}  // namespace

CMarkdownSafeDrawMenu::~CMarkdownSafeDrawMenu() = default;

void CMarkdownSafeDrawMenu::DrawItem(CDrawMenuItem* item, HDC dc) {
    // The menu class draws background, pictures and texts; this menu only
    // changes the face its texts are drawn in (ItemFontFace).
    CSafeDrawMenu::DrawItem(item, dc);
}

Cmm::CStringT<wchar_t> CMarkdownSafeDrawMenu::ItemFontFace() { return GetSymbolFontName(); }

void AcquireMarkdownMenu(int& holder, HWND owner) {
    if (holder == 1) return;
    if (g_markdownMenuUsers == 0) {
        g_markdownMenu = MakeMarkdownMenu(owner);
        if (!g_markdownMenu) return;
    }
    ++g_markdownMenuUsers;
    holder = 1;
}

void ReleaseMarkdownMenu(int& holder) {
    if (holder == 0) return;
    holder = 0;
    if (!g_markdownMenu || g_markdownMenuUsers <= 0) return;
    // Nobody is called back through the menu after a user let go of it.
    g_markdownMenu->Close();
    g_markdownMenu->sink = nullptr;
    if (--g_markdownMenuUsers > 0) return;
    g_markdownMenu->Destroy();
    delete g_markdownMenu;
    g_markdownMenu = nullptr;
}

CMarkdownSafeDrawMenu* GetMarkdownMenu() { return g_markdownMenu; }

int GetMarkdownMenuUsers() { return g_markdownMenuUsers; }
