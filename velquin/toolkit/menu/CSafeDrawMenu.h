#pragma once

#include <memory>

#include "menu/CDrawMenu.h"

class CSafeDrawMenu;

// Watches the owner of a menu whose modal show is pending, and starts that
// show when the owner dispatches WM_DRAWMENU_STARTMODAL.
class CSafeDrawMenuParent : public CDrawMenuParent {
public:
    explicit CSafeDrawMenuParent(CSafeDrawMenu* menu);

protected:
    bool OnWatchedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    CSafeDrawMenu* safeMenu_;
};

// The owner-drawn menu for handlers deep in another message's dispatch: a
// modal show does not run its message loop inside the caller. It records
// the request, posts WM_DRAWMENU_STARTMODAL to the owner and returns; the
// menu opens, modal, when the owner's message loop dispatches that message.
// Everything else is CDrawMenu's.
class CSafeDrawMenu : public CDrawMenu {
public:
    CSafeDrawMenu();
    ~CSafeDrawMenu() override;

    void Show(HWND owner, POINT point, bool popLeft, bool modal, int autoCloseMs, bool popUp, bool isSubMenu,
              DuiLib::IScalable* scalable) override;
    // Closes as CDrawMenu does and stops watching the owner.
    void Close() override;

    // Runs the recorded modal show (from the owner's dispatch).
    void ShowPendingMenu();
    // The window watched for a pending show, null when none.
    HWND GetPendingOwner() const { return safeParent_->GetWatched(); }
    // The point the pending show opens at (screen, logical pixels).
    POINT GetPendingPoint() const { return pending_.point; }

private:
    struct PendingShow {
        HWND owner = nullptr;
        POINT point = {0, 0};
        bool popLeft = false;
        int autoCloseMs = 0;
        bool popUp = false;
        bool isSubMenu = false;
        DuiLib::IScalable* scalable = nullptr;
    };
    std::unique_ptr<CSafeDrawMenuParent> safeParent_;
    PendingShow pending_;
};
