#include "menus/ContextMenuSkin.h"

#include "UIlib.h"
#include "menu/CDrawMenu.h"
#include "menu/MenuSkinImage.h"

void InitContextMenuSkin(IDrawMenu* menu, HWND owner, IDrawMenuSink* sink) {
    if (!menu || !::IsWindow(owner)) return;
    menu->Init(owner, sink, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14), MenuSkinImage(),
               MenuSkinImage(L"MENU_ITEM_SELECTED.PNG", 1, 0, 4, 0, 4),
               MakeMenuSkinImage(L"Menu_seperatorbk_default.png"), MenuSkinImage(), 9, 13, 9, 13, true);
    menu->SetTextColors(RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF));
}

void ApplyContextMenuScale(CDrawMenu* menu, DuiLib::IScalable* scale) {
    if (!menu || !scale || !scale->GetScaleFactor()) return;
    menu->SetScaleFactor(scale->GetScaleFactor());
    menu->SetDpi(scale->GetDpi() ? scale->GetDpi()
                                 : static_cast<UINT>(::MulDiv(96, static_cast<int>(scale->GetScaleFactor()), 100)));
}

void ShowContextMenuDeferred(CDrawMenu* menu, HWND owner, IDrawMenuSink* sink, POINT screenPoint,
                             DuiLib::IScalable* scale) {
    if (!menu || !::IsWindow(owner)) return;
    ApplyContextMenuScale(menu, scale);
    menu->sink = sink;
    menu->CreateMenuWindow(owner);
    // The scale was taken above: the deferred show keeps no pointer to the
    // caller's scale object.
    menu->Show(owner, screenPoint, false, true, 0, false, false, nullptr);
}

POINT ContextMenuClientToScreen(HWND owner, POINT point, DuiLib::IScalable* scale) {
    DuiLib::CScalable fallback;
    DuiLib::CHighDpi::ClientToScreenHdpi(owner, &point, scale ? scale : &fallback);
    return point;
}

POINT ContextMenuScreenPixelsToClient(HWND owner, POINT screenPixels, DuiLib::IScalable* scale) {
    DuiLib::CScalable fallback;
    if (owner) ::ScreenToClient(owner, &screenPixels);
    DuiLib::CHighDpi::ToLogic(screenPixels, scale ? scale : &fallback);
    return screenPixels;
}

DuiLib::CScalable ContextMenuScaleOf(DuiLib::CPaintManagerUI* manager) {
    DuiLib::CScalable scale;
    if (manager && manager->GetScaleFactor()) {
        scale.SetScaleFactor(manager->GetScaleFactor());
        scale.SetDpi(static_cast<UINT>(::MulDiv(96, static_cast<int>(manager->GetScaleFactor()), 100)));
    }
    return scale;
}
