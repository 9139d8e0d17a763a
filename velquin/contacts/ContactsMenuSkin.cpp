#include "contacts/ContactsMenuSkin.h"

#include "menu/CSafeDrawMenu.h"
#include "menu/MenuSkinImage.h"
#include "UIlib.h"
#include "strings/ResourceStrings.h"

void InitContactsMenuSkin(CSafeDrawMenu* menu, HWND owner, IDrawMenuSink* sink, const wchar_t* selectedItem,
                          const wchar_t* checkMark) {
    if (!menu) return;
    menu->Init(owner, sink, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14), MenuSkinImage(),
               MenuSkinImage(selectedItem, 1, 0, 4, 0, 4), MakeMenuSkinImage(L"Menu_seperatorbk_default.png"),
               checkMark ? MakeMenuSkinImage(checkMark) : MenuSkinImage(), 9, 13, 9, 13, true);
    menu->SetStoredColorPair(0x000000, 0xFFFFFF);
    // The texts keep clear of the menu's frame.
    menu->SetLeftMargin(16);
    menu->SetRightMargin(16);
    menu->SetStoredValueA(24);
    menu->SetStoredValueB(24);
}

void ScaleContactsMenuTo(CSafeDrawMenu* menu, DuiLib::CControlUI* anchor) {
    DuiLib::CPaintManagerUI* manager = anchor ? anchor->GetManager() : nullptr;
    if (!menu || !manager || !manager->GetScaleFactor()) return;
    const UINT factor = manager->GetScaleFactor();
    menu->SetScaleFactor(factor);
    menu->SetDpi(static_cast<UINT>(MulDiv(96, static_cast<int>(factor), 100)));
}

void TrackContactsMenu(CSafeDrawMenu* menu, HWND owner, IDrawMenuSink* sink, POINT point,
                       DuiLib::CControlUI* anchor) {
    if (!menu) return;
    ScaleContactsMenuTo(menu, anchor);
    menu->CreateMenuWindow(owner);
    menu->sink = sink;
    // Modal, shown once the owner's loop takes the posted request.
    menu->Show(owner, point, false, true, 0, false, false, nullptr);
}

void AddDrawMenuTextItem(CSafeDrawMenu* menu, int id, int stringId, bool enabled) {
    if (!menu) return;
    menu->AddItem(id, LoadResString(stringId).c_str(), nullptr, -1, -1, false, 32, 0, nullptr, nullptr);
    if (!enabled) menu->EnableItem(id, false);
}
