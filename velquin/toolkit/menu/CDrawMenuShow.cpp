// The owner-drawn menu: showing, placing, the modal loop, choosing and
// closing.
#include <vector>

#include "menu/CDrawMenu.h"

namespace {

bool IsButtonDownMessage(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_NCLBUTTONDOWN ||
           message == WM_NCRBUTTONDOWN;
}

}  // namespace

POINT PlaceDrawMenu(POINT point, SIZE size, const RECT& area, bool popLeft, bool popUp, int parentWidth) {
    const int w = size.cx, h = size.cy;
    POINT at;
    if (popUp) {
        at.y = point.y - h;
        if (at.y < area.top) at.y = area.top;
        if (point.y > area.bottom) at.y = area.bottom - h;
    } else {
        at.y = point.y;
        if (point.y + h > area.bottom) at.y = area.bottom - h;
        if (point.y < area.top) at.y = area.top;
    }
    if (popLeft) {
        at.x = point.x - w;
        if (at.x < area.left) at.x = area.left;
        if (point.x > area.right) at.x = area.right - w;
    } else {
        at.x = point.x;
        if (point.x + w > area.right) {
            // A sub-menu flips to its parent's left side, overlapping it by 36.
            at.x = parentWidth >= 0 ? point.x - parentWidth - w + 36 : area.right - w;
        }
        if (point.x < area.left) at.x = area.left;
    }
    return at;
}

void CDrawMenu::Show(HWND owner, POINT point, bool popLeft, bool modal, int autoCloseMs, bool popUp,
                     bool isSubMenu, DuiLib::IScalable* scalable) {
    std::weak_ptr<int> alive = life_;
    if (!isSubMenu) {
        DuiLib::CModelessWindow::HideShowingInstance();
        // Closing runs owners' code, which may delete menus: close a copy,
        // skipping any that went meanwhile.
        std::set<CDrawMenu*>& registry = GetDrawMenuRegistry();
        std::vector<CDrawMenu*> menus(registry.begin(), registry.end());
        for (CDrawMenu* menu : menus)
            if (registry.count(menu)) menu->Close();
        if (alive.expired()) return;
    }
    if (!::IsWindow(owner)) return;
    if (scalable) {
        SetDpi(scalable->GetDpi());
        SetScaleFactor(scalable->GetScaleFactor());
    }
    if (items_.empty()) return;
    if (!m_hWnd || !::IsWindow(m_hWnd) || ::GetWindow(m_hWnd, GW_OWNER) != ::GetAncestor(owner, GA_ROOT))
        CreateMenuWindow(owner);
    if (!m_hWnd) return;
    ++showGeneration_;
    windowShown_ = true;
    autoCloseMs_ = autoCloseMs;
    MeasureContent();

    HWND windowOwner = ::GetWindow(m_hWnd, GW_OWNER);
    if (ownerWatch_->GetWatched() != windowOwner) ownerWatch_->Watch(windowOwner);
    if (owner != windowOwner && callerWatch_->GetWatched() != owner) callerWatch_->Watch(owner);

    RECT menuRect;
    GetMenuRect(&menuRect);
    const SIZE size = {menuRect.right - menuRect.left, menuRect.bottom - menuRect.top};
    RECT area = {0, 0, 0, 0};
    GetNearScreenRectByPointHdpi(point, &area, false);
    int parentWidth = -1;
    if (isSubMenu && parentMenu_) {
        RECT parentRect;
        parentMenu_->GetMenuRect(&parentRect);
        parentWidth = parentRect.right - parentRect.left;
    }
    const POINT at = PlaceDrawMenu(point, size, area, popLeft, popUp, parentWidth);
    RECT place = {at.x, at.y, at.x + size.cx, at.y + size.cy};
    if (GetScaleFactor() != 100) DuiLib::CHighDpi::ToPixel(place, this);
    const UINT flags = SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
    DuiLib::CHighDpi::SetPositionFlag(this, &place, flags);
    if (layered_) {
        // The bitmap goes to the window before it shows, so the menu never
        // appears with the picture of its last showing (a kept window
        // already in place is not moved again).
        RECT current = {};
        if (!::GetWindowRect(m_hWnd, &current) || !::EqualRect(&current, &place))
            ::SetWindowPos(m_hWnd, nullptr, place.left, place.top, place.right - place.left,
                           place.bottom - place.top, flags & ~SWP_SHOWWINDOW);
        UpdateLayered();
        if (alive.expired()) return;
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE);
    } else {
        ::SetWindowPos(m_hWnd, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                       flags);
    }
    DuiLib::CHighDpi::RestorePositionFlag(this);

    if (autoCloseMs_ > 0) ::SetTimer(m_hWnd, 1, static_cast<UINT>(autoCloseMs_), nullptr);
    DuiLib::CAccProxy::AccNotifyEvent(EVENT_SYSTEM_MENUPOPUPSTART, m_hWnd, nullptr, 0);
    if (sink) sink->OnMenuShown();
    if (alive.expired()) return;
    if (selectFirst_) {
        if (modal) OnArrowKey(VK_DOWN);
        selectFirst_ = false;
    }
    if (modal && m_hWnd) RunModalLoop();
}

void CDrawMenu::MeasureContent() {
    if (fixedWidth_ != 0) {
        contentWidth_ = fixedWidth_;
        return;
    }
    contentWidth_ = MeasureItems();
    if (maxWidth_ > 0 && contentWidth_ > maxWidth_) contentWidth_ = maxWidth_;
}

bool CDrawMenu::IsChainWindow(HWND window) {
    if (window && window == m_hWnd) return true;
    auto* sub = dynamic_cast<CDrawMenu*>(openSubMenu_);
    return sub && sub != this && GetDrawMenuRegistry().count(sub) && sub->IsVisible() && sub->IsChainWindow(window);
}

bool CDrawMenu::IsShowing(const std::weak_ptr<int>& alive, HWND window, unsigned generation) const {
    return ::IsWindow(window) && !alive.expired() && m_hWnd == window && windowShown_ &&
           showGeneration_ == generation;
}

void CDrawMenu::RunModalLoop() {
    const HWND window = m_hWnd;
    const unsigned generation = showGeneration_;
    std::weak_ptr<int> alive = life_;
    MSG msg;
    // The loop lasts as long as this showing (the window outlives a close;
    // showing the menu again starts a showing of its own).
    while (IsShowing(alive, window, generation)) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The caller's exit code travels on with the quit message.
            if (::IsWindow(window)) ::PostMessageW(window, WM_DRAWMENU_CLOSECHAIN, 0, 0);
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (got == -1) return;
        bool end = msg.message == WM_CANCELMODE;
        if (IsButtonDownMessage(msg.message) && !(alive.lock() && IsChainWindow(msg.hwnd))) end = true;
        if (end) ::PostMessageW(window, WM_DRAWMENU_CLOSECHAIN, 0, 0);
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) msg.hwnd = window;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
        if (end) return;
    }
}

void CDrawMenu::Close() {
    if (!m_hWnd) return;
    std::weak_ptr<int> alive = life_;
    tracking_ = false;
    autoCloseMs_ = 0;
    ::KillTimer(m_hWnd, 1);
    std::vector<IDrawMenu*> subMenus;
    for (CDrawMenuItem* item : items_) {
        item->hovered = false;
        if (item->subMenu) subMenus.push_back(item->subMenu);
    }
    openSubMenu_ = nullptr;
    for (IDrawMenu* sub : subMenus) {
        sub->Close();
        if (alive.expired()) return;
    }
    ReleaseWatches();
    // A window made ready but not shown has nothing to close; one that was
    // shown is hidden and kept for the next showing (making a popup window
    // is the dearest part of showing a menu).
    if (!m_hWnd || !windowShown_) return;
    DuiLib::CAccProxy::AccNotifyEvent(EVENT_SYSTEM_MENUPOPUPEND, m_hWnd, nullptr, 0);
    TRACKMOUSEEVENT cancel = {sizeof(cancel), TME_LEAVE | TME_CANCEL, m_hWnd, 0};
    ::TrackMouseEvent(&cancel);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    if (alive.expired()) return;
    EndShowing();
}

void CDrawMenu::EndShowing() {
    std::weak_ptr<int> alive = life_;
    // A window made ready but never shown goes without telling the owner of
    // a close it never saw open (a re-created window, a closed registry).
    const bool wasShown = windowShown_;
    windowShown_ = false;
    if (wasShown && sink) sink->OnMenuClosed();
    if (alive.expired()) return;
    if (wasShown && sink) sink->OnMenuDestroyed(this);
    if (alive.expired()) return;
    ReleaseWatches();
    buttonDown_ = false;
}

void CDrawMenu::OnWindowDestroyed() {
    std::weak_ptr<int> alive = life_;
    EndShowing();
    if (alive.expired()) return;
    ::RemovePropW(m_hWnd, L"PROP_INVISIBLE_LAYERED_WINDOW");
}

void CDrawMenu::PostClose() {
    if (m_hWnd) ::PostMessageW(m_hWnd, WM_CLOSE, kDrawMenuCloseTag, static_cast<LPARAM>(showGeneration_));
}

bool CDrawMenu::ActivateItem(int id) {
    CDrawMenuItem* item = FindItem(id);
    if (!item || item->subMenu || item->separator || item->disabled || item->header) return false;
    std::weak_ptr<int> alive = life_;
    const unsigned generation = showGeneration_;
    if (sink) {
        sink->OnMenuCommand(id);
        if (alive.expired()) return true;
        OnItemCommand(id);
        if (alive.expired()) return true;
    }
    buttonDown_ = false;
    // A sink that showed the menu again keeps that new showing.
    if (generation == showGeneration_) Close();
    if (alive.expired()) return true;
    IDrawMenu* parent = parentMenu_;
    auto* parentMenu = dynamic_cast<CDrawMenu*>(parent);
    if (parent && (!parentMenu || GetDrawMenuRegistry().count(parentMenu))) parent->Close();
    return true;
}

void CDrawMenu::OpenSubMenu(CDrawMenuItem* item, const RECT& itemRect, bool fromKeyboard) {
    IDrawMenu* sub = item->subMenu;
    if (!sub || !m_hWnd) return;
    std::weak_ptr<int> alive = life_;
    if (openSubMenu_ && openSubMenu_ != sub) openSubMenu_->Close();
    if (alive.expired() || !m_hWnd) return;
    openSubMenu_ = sub;
    POINT topLeft = {itemRect.left, itemRect.top}, bottomRight = {itemRect.right, itemRect.bottom};
    DuiLib::CHighDpi::ClientToScreenHdpi(m_hWnd, &topLeft, this);
    DuiLib::CHighDpi::ClientToScreenHdpi(m_hWnd, &bottomRight, this);
    if (sink) sink->OnSubMenuOpening(item->id);
    if (alive.expired() || !m_hWnd) return;
    auto* subMenu = dynamic_cast<CDrawMenu*>(sub);
    if (subMenuPlacement_ == 0) {
        if (fromKeyboard && subMenu) subMenu->selectFirst_ = true;
        sub->Show(m_hWnd, {bottomRight.x - 9, topLeft.y - 10}, false, true, 0, false, true, this);
    } else {
        sub->Show(m_hWnd, {topLeft.x, bottomRight.y}, false, false, 0, false, true, this);
        if (fromKeyboard && subMenu && subMenu->IsVisible()) subMenu->OnArrowKey(VK_DOWN);
    }
}

bool CDrawMenu::HandleOutsideClick(UINT message, POINT point) {
    if (!IsButtonDownMessage(message) || !IsVisible()) return false;
    POINT pixel = point;
    DuiLib::CHighDpi::ToPixel(pixel, this);
    if (::WindowFromPoint(pixel) == m_hWnd) return true;
    std::vector<IDrawMenu*> subMenus;
    for (CDrawMenuItem* item : items_)
        if (item->subMenu) subMenus.push_back(item->subMenu);
    for (IDrawMenu* sub : subMenus)
        if (sub->HandleOutsideClick(message, point)) return true;
    PostClose();
    return false;
}
