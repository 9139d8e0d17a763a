#include "menu/CDrawMenuParent.h"

#include <commctrl.h>

#include "menu/CDrawMenu.h"

CDrawMenuParent::~CDrawMenuParent() {
    Release();
}

bool CDrawMenuParent::Watch(HWND window) {
    if (window == watched_ && window) return true;
    Release();
    if (!::IsWindow(window)) return false;
    if (!::SetWindowSubclass(window, &SubclassProc, reinterpret_cast<UINT_PTR>(this),
                             reinterpret_cast<DWORD_PTR>(this)))
        return false;
    watched_ = window;
    return true;
}

void CDrawMenuParent::Release() {
    if (!watched_) return;
    if (::IsWindow(watched_)) ::RemoveWindowSubclass(watched_, &SubclassProc, reinterpret_cast<UINT_PTR>(this));
    watched_ = nullptr;
}

bool CDrawMenuParent::OnWatchedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Closing a menu runs its owner's code, which may delete the menu and
    // this object with it: nothing here touches a member after a close.
    if (message == WM_DESTROY) {
        CDrawMenu* menu = menu_;
        const bool hasWindow = menu->m_hWnd != nullptr;
        Release();
        if (hasWindow) menu->Close();
        return false;  // the window still hears of its own destruction
    }
    if (message == WM_ACTIVATE) {
        if (LOWORD(wParam) == WA_INACTIVE && menu_->m_hWnd) menu_->Close();
        return false;
    }
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST && menu_->IsVisible()) {
        result = ::SendMessageW(menu_->m_hWnd, message, wParam, lParam);
        return result != 0;
    }
    return false;
}

LRESULT CALLBACK CDrawMenuParent::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                               DWORD_PTR data) {
    auto* self = reinterpret_cast<CDrawMenuParent*>(data);
    LRESULT result = 0;
    if (self && self->OnWatchedMessage(message, wParam, lParam, result)) return result;
    return ::DefSubclassProc(window, message, wParam, lParam);
}
