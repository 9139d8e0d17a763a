#include "menu/CSafeDrawMenu.h"

CSafeDrawMenuParent::CSafeDrawMenuParent(CSafeDrawMenu* menu) : CDrawMenuParent(menu), safeMenu_(menu) {}

bool CSafeDrawMenuParent::OnWatchedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (CDrawMenuParent::OnWatchedMessage(message, wParam, lParam, result)) return true;
    if (message != WM_DRAWMENU_STARTMODAL) return false;
    // The modal loop runs from here; the menu, and this object with it, may
    // be deleted by the time it returns, so nothing is touched after.
    if (safeMenu_) safeMenu_->ShowPendingMenu();
    result = 0;
    return true;
}

CSafeDrawMenu::CSafeDrawMenu() : safeParent_(new CSafeDrawMenuParent(this)) {}

CSafeDrawMenu::~CSafeDrawMenu() = default;

void CSafeDrawMenu::Show(HWND owner, POINT point, bool popLeft, bool modal, int autoCloseMs, bool popUp,
                         bool isSubMenu, DuiLib::IScalable* scalable) {
    if (!modal) {
        CDrawMenu::Show(owner, point, popLeft, false, autoCloseMs, popUp, isSubMenu, scalable);
        return;
    }
    if (owner && safeParent_->GetWatched() != owner) {
        safeParent_->Release();
        safeParent_->Watch(owner);
    }
    // A second request before the first is consumed replaces it.
    pending_ = {owner, point, popLeft, autoCloseMs, popUp, isSubMenu, scalable};
    ::PostMessageW(owner, WM_DRAWMENU_STARTMODAL, 0, 0);
}

void CSafeDrawMenu::ShowPendingMenu() {
    const PendingShow show = pending_;
    CDrawMenu::Show(show.owner, show.point, show.popLeft, true, show.autoCloseMs, show.popUp, show.isSubMenu,
                    show.scalable);
}

void CSafeDrawMenu::Close() {
    CDrawMenu::Close();
    if (safeParent_->GetWatched()) safeParent_->Release();
}
