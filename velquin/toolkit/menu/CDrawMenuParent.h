#pragma once

#include <windows.h>

class CDrawMenu;

// Watches one foreign window for a menu: the window's destruction and
// deactivation close the menu, and its key messages go to the menu while it
// shows. Watching hooks into the window's subclass chain, so several
// watchers of one window (a menu, its sub-menus, another menu's guard) come
// and go in any order without disturbing each other.
class CDrawMenuParent {
public:
    explicit CDrawMenuParent(CDrawMenu* menu) : menu_(menu) {}
    // Stops watching.
    virtual ~CDrawMenuParent();
    CDrawMenuParent(const CDrawMenuParent&) = delete;
    CDrawMenuParent& operator=(const CDrawMenuParent&) = delete;

    // Watches `window` instead of the one watched now; false for a non-window.
    bool Watch(HWND window);
    // Stops watching; the window's own procedure is untouched otherwise.
    void Release();
    HWND GetWatched() const { return watched_; }

protected:
    // One message of the watched window; true (with `result`) when it stops
    // there. The base reacts to destruction, deactivation and keys.
    virtual bool OnWatchedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    CDrawMenu* Menu() const { return menu_; }

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);

    CDrawMenu* menu_;
    HWND watched_ = nullptr;
};
