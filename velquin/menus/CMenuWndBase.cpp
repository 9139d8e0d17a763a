#include "menus/CMenuWndBase.h"

#include <oleacc.h>
#include <windowsx.h>

#include "UIlib.h"
#include "CAccProxy.h"
#include "CHighDpiWnd.h"
#include "CListContainerElementUI.h"
#include "CListUI.h"
#include "UIlib.h"
#include "Ulvent.h"
#include "menus/CPTMenuController.h"
#include "menus/list/CMenuListControls.h"

namespace {

constexpr DWORD kMenuStyle = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
constexpr DWORD kMenuExStyle = WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;
// Posted by a kept window to itself when it closes: build the content anew.
constexpr UINT WM_MENU_REBUILD = WM_APP + 0x3A1;
constexpr UINT kShowAtFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOOWNERZORDER;

DuiLib::IListItemUI* RowOf(DuiLib::CControlUI* control) {
    return control ? static_cast<DuiLib::IListItemUI*>(control->GetInterface(L"ListItem")) : nullptr;
}

}  // namespace

CMenuWndBase::~CMenuWndBase() {
    DeleteAccItems();
    if (accProxy_) QAccDestroyProxyObject(accProxy_);
    accProxy_ = nullptr;
    // The window object may go while its native window is still up (its
    // owner destroyed under an open menu): nothing may reach it afterwards.
    if (IsWindow()) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
        ::DestroyWindow(m_hWnd);
    }
}

HWND CMenuWndBase::Create(HWND parent, int scaleFactor) {
    if (scaleFactor > 0) SetScaleFactor(static_cast<UINT>(scaleFactor));
    auto* reference = static_cast<DuiLib::CHighDpiWnd*>(DuiLib::CWindowWnd::FromHandle(parent));
    const DWORD exStyle = kMenuExStyle | (IsActivatable() ? 0 : WS_EX_NOACTIVATE);
    return CPTUIWinPopupBase::Create(parent, L"", kMenuStyle, exStyle, 0, 0, 0, 0, nullptr, -1, reference, false);
}

void CMenuWndBase::ShowAt(POINT point) {
    if (!IsWindow()) return;
    ShowWindowAt(point.x, point.y, kShowAtFlags | (IsActivatable() ? 0 : SWP_NOACTIVATE));
}

void CMenuWndBase::ShowWindowAt(int x, int y, UINT flags) {
    int width = 0, height = 0;
    if (hasPendingSize_) {
        // One move for the size and the place: each costs a round trip (and
        // a new size a new drawing surface: an unchanged one is kept).
        hasPendingSize_ = false;
        RECT rect = {};
        GetWindowRectHdpi(&rect);
        if (rect.right - rect.left != pendingSize_.cx || rect.bottom - rect.top != pendingSize_.cy) {
            width = pendingSize_.cx;
            height = pendingSize_.cy;
            flags &= ~SWP_NOSIZE;
        }
    }
    SetWindowPosEx(nullptr, x, y, width, height, flags, nullptr);
}

SIZE CMenuWndBase::GetMenuSize() {
    if (hasPendingSize_) return pendingSize_;
    RECT rect = {};
    GetWindowRectHdpi(&rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

void CMenuWndBase::Close() {
    if (!IsWindow() || parked_) return;
    // Gone from sight at once; the focus goes back to the window that owns
    // the menu first, so the hiding is not taken as the menus losing it (a
    // kept menu's own sub-menus close with it, so their focus too).
    const HWND focus = ::GetFocus();
    if (focus == m_hWnd || (KeepsWindow() && focus && ::GetWindow(focus, GW_OWNER) == m_hWnd)) {
        HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
        if (owner && ::IsWindowVisible(owner)) ::SetFocus(owner);
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    if (KeepsWindow()) {
        Park();
        return;
    }
    DuiLib::CWindowWnd::Close(IDOK);
}

void CMenuWndBase::Park() {
    if (parked_ || !IsWindow()) return;
    parked_ = true;
    fresh_ = false;
    CloseOwnedWindows();
    OnMenuDestroy();
    // The content is built anew once the message that closed the menu has
    // returned (its controls may be in use until then), so the next opening
    // finds it as a new window would.
    PostMessage(WM_MENU_REBUILD);
}

void CMenuWndBase::CloseOwnedWindows() {
    // A destroyed menu takes the windows it owns along; a hidden one would
    // leave them standing.
    struct Search {
        HWND owner;
        std::vector<HWND> owned;
    } search{m_hWnd, {}};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (::GetWindow(window, GW_OWNER) == s->owner && ::IsWindowVisible(window)) s->owned.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    for (HWND window : search.owned)
        if (::IsWindow(window)) ::SendMessageW(window, WM_CLOSE, 0, 0);
}

void CMenuWndBase::RebuildParked() {
    if (!parked_ || fresh_ || !IsWindow()) return;
    fresh_ = true;
    // Made as on the window's creation, without the opening's filling; the
    // window keeps the size it had (the next opening's is most likely the
    // same).
    RECT before = {};
    ::GetWindowRect(m_hWnd, &before);
    rebuilding_ = true;
    OnCreateWindow();
    rebuilding_ = false;
    RECT after = {};
    ::GetWindowRect(m_hWnd, &after);
    if (!::EqualRect(&before, &after))
        ::SetWindowPos(m_hWnd, nullptr, before.left, before.top, before.right - before.left, before.bottom - before.top,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    PaintAhead();
}

void CMenuWndBase::PaintAhead() {
    // Laid out and painted once off screen, so the pictures the opening
    // draws are loaded by then.
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    RECT client = {};
    if (!pm || !::GetClientRect(m_hWnd, &client) || ::IsRectEmpty(&client)) return;
    HDC screen = ::GetDC(m_hWnd);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    pm->UpdateLayout();
    pm->PaintTo(memory, client);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(m_hWnd, screen);
}

bool CMenuWndBase::Reopen(HWND parent, int scaleFactor) {
    if (!parked_ || !IsWindow() || !KeepsWindow()) return false;
    const HWND owner = parent ? ::GetAncestor(parent, GA_ROOT) : nullptr;
    if (::GetWindow(m_hWnd, GW_OWNER) != owner) return false;
    if (scaleFactor > 0 && GetScaleFactor() != static_cast<UINT>(scaleFactor)) return false;
    RebuildParked();
    parked_ = false;
    fresh_ = false;
    OnInitWindow();
    return true;
}

void CMenuWndBase::SetMenuSize(int width, int height, UINT flags) {
    if (!IsWindow()) return;
    if (height < 0) height = 0;
    if (KeepsWindow() && !IsWindowVisible()) {
        // Filled before it shows: the size goes with the showing.
        pendingSize_ = SIZE{width, height};
        hasPendingSize_ = true;
        return;
    }
    hasPendingSize_ = false;
    SetWindowPosEx(nullptr, 0, 0, width, height, flags, nullptr);
}

// ---- List operations -------------------------------------------------------

DuiLib::CListContainerElementUI* CMenuWndBase::GetListElement(int index) const {
    if (!menuList_ || index < 0 || index >= menuList_->GetCount()) return nullptr;
    DuiLib::CControlUI* item = menuList_->GetItemAt(index);
    return item ? static_cast<DuiLib::CListContainerElementUI*>(item->GetInterface(L"ListContainerElement")) : nullptr;
}

int CMenuWndBase::GetCurSel() const { return menuList_ ? menuList_->GetCurSel() : -1; }

void CMenuWndBase::ClearItemHover() {
    if (!menuList_) return;
    for (int i = 0; i < menuList_->GetCount(); ++i) {
        auto* row = dynamic_cast<DuiLib::CListContainerElementUI*>(menuList_->GetItemAt(i));
        if (row && row->IsHot()) row->HoverItem(false);
    }
}

void CMenuWndBase::SelectItem(bool forward) {
    if (!menuList_) return;
    const int next = menuList_->GetNextItem(forward);
    if (next >= 0) menuList_->SelectItem(next, false, true);
}

void CMenuWndBase::ActivateSelectedItem() {
    if (!menuList_) return;
    DuiLib::CControlUI* item = menuList_->GetItemAt(menuList_->GetCurSel());
    if (item && RowOf(item)) item->Activate();
}

void CMenuWndBase::RegisterAccList(DuiLib::CListUI* list) {
    menuList_ = list;
    RaiseAccEvent(EVENT_SYSTEM_MENUPOPUPSTART);
}

void CMenuWndBase::RaiseAccEvent(DWORD event, LONG child) {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    DuiLib::CAccProxy::AccNotifyEvent(event, m_hWnd, pm ? pm->GetRoot() : nullptr, child);
}

// ---- Accessibility ---------------------------------------------------------

void CMenuWndBase::DeleteAccItems() {
    for (CListMenuItem* item : accItems_) delete item;
    accItems_.clear();
}

void CMenuWndBase::SetAccFocusItem(int index, int limit) {
    for (CListMenuItem* item : accItems_) item->focused = 0;
    if (index >= 0 && index < static_cast<int>(accItems_.size()) && (limit < 0 || index <= limit))
        accItems_[index]->focused = 1;
    RaiseAccEvent(EVENT_OBJECT_FOCUS, index + 1);
}

IQAccViewMenuItemStub* CMenuWndBase::GetItem(int index) {
    if (index < 0 || index >= static_cast<int>(accItems_.size())) return nullptr;
    return accItems_[index];
}

int CMenuWndBase::GetHoveredIndex() {
    for (size_t i = 0; i < accItems_.size(); ++i)
        if (accItems_[i]->focused) return static_cast<int>(i);
    return -1;
}

RECT CMenuWndBase::GetWindowRect() {
    RECT rect = {};
    if (IsWindow()) CPTUIWinPopupBase::GetWindowRect(&rect);
    return rect;
}

RECT CMenuWndBase::GetItemScreenRect(int index) { return ElementScreenRect(index); }

RECT CMenuWndBase::ElementScreenRect(int index) {
    DuiLib::CListContainerElementUI* element = GetListElement(index);
    if (!element || !IsWindow()) return RECT{};
    RECT rect = element->GetPos();
    ClientToScreenRect(&rect);
    return rect;
}

LRESULT CMenuWndBase::OnGetObject(WPARAM wParam, LPARAM lParam) {
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
    if (!accProxy_) accProxy_ = QAccCreateProxyObject(nullptr, static_cast<IQAccViewMenuStub*>(this));
    if (!accProxy_) return 0;
    if (accItems_.empty()) BuildAccItems();
    return ::LresultFromObject(__uuidof(IAccessible), wParam, accProxy_);
}

// ---- Messages --------------------------------------------------------------

void CMenuWndBase::OnHoverMove(LPARAM lParam) {
    if (!menuList_) return;
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (point.x == lastMouse_.x && point.y == lastMouse_.y) return;
    lastMouse_ = point;
    for (int i = 0; i < menuList_->GetCount(); ++i) {
        DuiLib::CControlUI* item = menuList_->GetItemAt(i);
        auto* element = item ? static_cast<DuiLib::CListContainerElementUI*>(item->GetInterface(L"ListContainerElement"))
                             : nullptr;
        if (!element || !element->IsVisible()) continue;
        const RECT rect = element->GetPos();
        if (!::PtInRect(&rect, point)) continue;
        if (!element->IsSelected()) element->Select(true, true);
        return;
    }
}

void CMenuWndBase::OnMenuDestroy() {
    OnUninit();
    DeleteAccItems();
    RaiseAccEvent(EVENT_SYSTEM_MENUPOPUPEND);
    // The last pointer position stays with the window object: a reopened
    // menu ignores a first move to where the pointer already was.
    menuList_ = nullptr;
}

bool CMenuWndBase::HandleMenuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_DESTROY:
        // A kept window gave its end notice when it was closed.
        if (!parked_) OnMenuDestroy();
        parked_ = false;
        return false;
    case WM_CLOSE:
        if (!KeepsWindow()) return false;
        Close();
        return true;
    case WM_MENU_REBUILD: RebuildParked(); return true;
    case WM_MOUSEACTIVATE:
        if (IsActivatable()) return false;
        result = MA_NOACTIVATE;
        return true;
    case WM_GETOBJECT: result = OnGetObject(wParam, lParam); return true;
    case WM_MOUSEMOVE: OnHoverMove(lParam); return false;
    default: return false;
    }
}

LRESULT CMenuWndBase::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleMenuMessage(message, wParam, lParam, result)) return result;
    return CPTUIWinPopupBase::HandleMessage(message, wParam, lParam);
}

DuiLib::CControlUI* CMenuWndBase::CreateControl(LPCTSTR className) {
    if (!className) return nullptr;
    if (wcscmp(className, L"ListContainerElementUIEx") == 0) return new CListContainerElementUIEx();
    if (wcscmp(className, L"CustomizeTabButton") == 0) return new CCustomizeTabButton();
    if (wcscmp(className, L"ListWithoutAccNotify") == 0) return new CListUIWithoutAccNotify();
    return nullptr;
}

// ---- Sub-menus -------------------------------------------------------------

bool CSubMenuNavigateMap::OfferToOwner(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!owner_) return false;
    BOOL handled = FALSE;
    result = owner_->PreHandleMessage(message, wParam, lParam, handled);
    return handled != FALSE;
}

LRESULT CSubMenuWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // A sub-menu closing with the focus hands it back to the menu that owns
    // it first, so its going is not taken as the menus losing the focus.
    if (message == WM_CLOSE && ::GetFocus() == m_hWnd) {
        if (HWND owner = ::GetWindow(m_hWnd, GW_OWNER)) ::SetFocus(owner);
    }
    if (OfferToOwner(message, wParam, lParam, result)) return result;
    if (message == WM_MOUSEACTIVATE) return IsActivatable() ? MA_ACTIVATE : MA_NOACTIVATE;
    return CMenuWndBase::HandleMessage(message, wParam, lParam);
}

void CSubMenuWnd::FitSubMenuSize(int width) {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!pm) return;
    int height = 0;
    if (DuiLib::CControlUI* frame = pm->FindControl(L"ver_frame")) {
        if (auto* container = static_cast<DuiLib::CContainerUI*>(frame->GetInterface(L"Container"))) {
            const RECT inset = container->GetInset();
            height += inset.top + inset.bottom;
        }
    }
    if (menuList_) {
        for (int i = 0; i < menuList_->GetCount(); ++i) {
            DuiLib::CControlUI* item = menuList_->GetItemAt(i);
            if (item && item->IsVisible()) height += item->GetFixedHeight();
        }
    }
    SetMenuSize(width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}
