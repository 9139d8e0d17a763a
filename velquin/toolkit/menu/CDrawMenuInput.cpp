// The owner-drawn menu: window messages, pointer, keys and timers.
#include "menu/CDrawMenu.h"

#include <oleacc.h>

#include "Ulvent.h"
#include "utils/UIWindowUtils.h"

namespace {

POINT PointOf(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

BOOL CDrawMenu::ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                     DWORD mapId) {
    if (mapId != 0) return FALSE;
    result = 0;
    switch (message) {
    case WM_CREATE:
        if (layered_) {
            MarkInvisibleLayeredWindow(window);
            UpdateLayered();
        }
        return FALSE;
    case WM_MOUSEMOVE:
        OnMouseMove(lParam);
        return TRUE;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return TRUE;
    case WM_DRAWMENU_MOUSEENTER:
        if (mouseSink) mouseSink->OnMouseEnterMenu();
        if (autoCloseMs_ > 0 && m_hWnd) ::KillTimer(m_hWnd, 1);
        return TRUE;
    case WM_LBUTTONDOWN:
        buttonDown_ = true;
        return TRUE;
    case WM_LBUTTONUP:
        OnButtonUp(lParam);
        return TRUE;
    case WM_KEYDOWN:
        result = OnKeyDown(wParam);
        return TRUE;
    case WM_TIMER:
        if (wParam != 1) return FALSE;
        ::KillTimer(window, 1);
        Close();
        return TRUE;
    case WM_DRAWMENU_CLOSECHAIN: {
        IDrawMenu* top = this;
        for (int guard = 0; guard < 64 && top->GetParentMenu(); ++guard) top = top->GetParentMenu();
        top->Close();
        return TRUE;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) Close();
        return TRUE;
    case WM_MOUSEACTIVATE:
        result = MA_NOACTIVATE;
        return TRUE;
    case WM_ERASEBKGND:
        result = 1;
        return TRUE;
    case WM_PAINT:
        if (layered_) return FALSE;
        {
            PAINTSTRUCT paint;
            HDC dc = ::BeginPaint(window, &paint);
            DrawAll(dc);
            ::EndPaint(window, &paint);
        }
        return TRUE;
    case WM_GETOBJECT:
        result = OnGetObject(wParam, lParam);
        return TRUE;
    case WM_CLOSE:
        // Closing hides the window for the next showing; a close asked for
        // by an earlier showing is left alone.
        if (wParam != kDrawMenuCloseTag || static_cast<unsigned>(lParam) == showGeneration_) Close();
        return TRUE;
    case WM_DESTROY:
        OnWindowDestroyed();
        return FALSE;
    default:
        break;
    }
    return DuiLib::CHighDpiWnd::ProcessWindowMessage(window, message, wParam, lParam, result, mapId) ? TRUE : FALSE;
}

LRESULT CDrawMenu::OnGetObject(WPARAM wParam, LPARAM lParam) {
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
    if (!accProxy_) accProxy_ = QAccCreateProxyObject(m_hWnd, static_cast<IQAccViewMenuStub*>(this));
    return accProxy_ ? ::LresultFromObject(__uuidof(IAccessible), wParam, accProxy_) : 0;
}

LRESULT CDrawMenu::OnMouseMove(LPARAM lParam) {
    if (!tracking_) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
        ::PostMessageW(m_hWnd, WM_DRAWMENU_MOUSEENTER, 0, 0);
        tracking_ = true;
    }
    POINT point = PointOf(lParam);
    DuiLib::CHighDpi::ToLogic(point, this);
    UpdateHover(point);
    return 0;
}

bool CDrawMenu::HasItem(const CDrawMenuItem* item) const {
    for (CDrawMenuItem* each : items_)
        if (each == item) return true;
    return false;
}

void CDrawMenu::UpdateHover(POINT point) {
    std::weak_ptr<int> alive = life_;
    // Sinks may change the items while they are told: walk a copy.
    const std::vector<CDrawMenuItem*> items = items_;
    const std::vector<RECT> rects = ItemRects();
    std::vector<size_t> changed;
    CDrawMenuItem* entered = nullptr;
    RECT enteredRect = {0, 0, 0, 0};
    for (size_t i = 0; i < items.size(); ++i) {
        CDrawMenuItem* item = items[i];
        if (!HasItem(item)) continue;
        const RECT& rect = rects[i];
        const bool inside = ::PtInRect(&rect, point) != FALSE;
        if (!item->IsSelectable()) {
            item->hovered = false;
            if (item->disabled && item->reportDisabledHover && sink) {
                const int id = item->id;
                if (inside) sink->OnDisabledItemHover(id, rect);
                else sink->OnDisabledItemLeave(id);
                if (alive.expired()) return;
            }
            continue;
        }
        if (inside == item->hovered) continue;
        InvalidateItem(rect);
        if (sink) {
            if (inside) sink->OnMenuItemHover(item->id);
            else sink->OnMenuItemLeave(item->id);
            if (alive.expired()) return;
            if (!HasItem(item)) continue;
        }
        if (inside) {
            if (item->subMenu) {
                if (openSubMenu_ && openSubMenu_ != item->subMenu) openSubMenu_->Close();
                if (alive.expired()) return;
                openSubMenu_ = item->subMenu;
                entered = item;
                enteredRect = rect;
            } else if (openSubMenu_) {
                IDrawMenu* open = openSubMenu_;
                openSubMenu_ = nullptr;
                open->Close();
                if (alive.expired()) return;
            }
        }
        item->hovered = inside;
        changed.push_back(i);
        if (inside && m_hWnd)
            DuiLib::CAccProxy::AccNotifyEvent(EVENT_OBJECT_FOCUS, m_hWnd, nullptr, static_cast<LONG>(i + 1));
    }
    // Only the items whose hover changed are painted again.
    if (layered_ && !changed.empty() && items_ == items) UpdateLayeredItems(changed);
    else if (layered_ && !changed.empty()) UpdateLayered();
    if (entered && HasItem(entered) && m_hWnd) OpenSubMenu(entered, enteredRect, false);
}

LRESULT CDrawMenu::OnMouseLeave() {
    std::weak_ptr<int> alive = life_;
    if (mouseSink) mouseSink->OnMouseLeaveMenu();
    if (alive.expired() || !tracking_) return 0;
    tracking_ = false;
    bool changed = false;
    const std::vector<CDrawMenuItem*> items = items_;
    const std::vector<RECT> rects = ItemRects();
    for (size_t i = 0; i < items.size(); ++i) {
        CDrawMenuItem* item = items[i];
        if (!item->hovered || !HasItem(item)) continue;
        item->hovered = false;
        changed = true;
        InvalidateItem(rects[i]);
        if (sink) {
            sink->OnMenuItemLeave(item->id);
            if (alive.expired()) return 0;
        }
    }
    if (layered_ && changed) UpdateLayered();
    if (autoCloseMs_ > 0 && m_hWnd) ::SetTimer(m_hWnd, 1, static_cast<UINT>(autoCloseMs_), nullptr);
    return 0;
}

LRESULT CDrawMenu::OnButtonUp(LPARAM lParam) {
    if (!buttonDown_) return 0;
    POINT point = PointOf(lParam);
    DuiLib::CHighDpi::ToLogic(point, this);
    const std::vector<RECT> rects = ItemRects();
    for (size_t i = 0; i < items_.size(); ++i) {
        CDrawMenuItem* item = items_[i];
        if (item->header || !::PtInRect(&rects[i], point)) continue;
        if (item->subMenu) {
            std::weak_ptr<int> alive = life_;
            if (openSubMenu_ && openSubMenu_ != item->subMenu) openSubMenu_->Close();
            if (!alive.expired() && HasItem(item)) OpenSubMenu(item, rects[i], false);
        } else {
            ActivateItem(item->id);
        }
        return 0;
    }
    return 0;
}

LRESULT CDrawMenu::OnKeyDown(WPARAM key) {
    switch (key) {
    case VK_RETURN:
    case VK_SPACE: {
        CDrawMenuItem* hovered = nullptr;
        for (CDrawMenuItem* item : items_)
            if (item->hovered) {
                hovered = item;
                break;
            }
        std::weak_ptr<int> alive = life_;
        const HWND window = m_hWnd;
        const bool chosen = hovered && ActivateItem(hovered->id);
        if (!chosen && !alive.expired() && window == m_hWnd) PostClose();
        return 1;
    }
    case VK_ESCAPE:
        PostClose();
        return 1;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        OnArrowKey(static_cast<UINT>(key));
        return 1;
    default:
        return 0;
    }
}

void CDrawMenu::MoveSelection(bool down) {
    const int count = static_cast<int>(items_.size());
    if (count == 0) return;
    int hovered = GetHoveredIndex();
    int start = down ? (hovered < 0 ? 0 : hovered + 1) : (hovered < 0 ? count - 1 : hovered - 1);
    int found = -1;
    // One pass round the list, wrapping once at the end.
    for (int step = 0; step < count; ++step) {
        int index = down ? (start + step) % count : ((start - step) % count + count) % count;
        if (index == hovered) break;
        if (items_[index]->IsSelectable()) {
            found = index;
            break;
        }
    }
    if (found < 0) return;
    for (CDrawMenuItem* item : items_) item->hovered = false;
    items_[found]->hovered = true;
    if (m_hWnd) DuiLib::CAccProxy::AccNotifyEvent(EVENT_OBJECT_FOCUS, m_hWnd, nullptr, found + 1);
    Repaint();
}

void CDrawMenu::OnArrowKey(UINT key) {
    if (key == VK_UP || key == VK_DOWN) {
        MoveSelection(key == VK_DOWN);
        return;
    }
    if (key == VK_RIGHT) {
        const int index = GetHoveredIndex();
        if (index < 0) return;
        CDrawMenuItem* item = items_[index];
        if (!item->subMenu) return;
        auto* sub = dynamic_cast<CDrawMenu*>(item->subMenu);
        if (item->subMenu->IsVisible() && sub && sub->GetHoveredIndex() >= 0) return;
        OpenSubMenu(item, ItemRects()[index], true);
        return;
    }
    if (key == VK_LEFT && IsVisible()) {
        const HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
        for (CDrawMenu* menu : GetDrawMenuRegistry()) {
            if (menu != this && menu->m_hWnd == owner && menu->IsVisible()) {
                Close();
                return;
            }
        }
    }
}
