#include "UIlib.h"
#include "core/PaintManagerInternal.h"
#include "controls/CListItemCore.h"
#include <windowsx.h>
#include <algorithm>

namespace DuiLib {

static WORD KeyState()
{
    WORD s = 0;
    if (::GetKeyState(VK_CONTROL) < 0) s |= MK_CONTROL;
    if (::GetKeyState(VK_SHIFT) < 0) s |= MK_SHIFT;
    return s;
}

void CPaintManagerUI::FireEvent(CControlUI* pControl, int type, POINT pt, WPARAM wParam, LPARAM lParam,
                                WORD keyState, TCHAR chKey)
{
    if (!pControl) return;
    TEventUI event;
    event.Type = type;
    event.pSender = pControl;
    event.ptMouse = pt;
    event.wParam = wParam;
    event.lParam = lParam;
    event.wKeyState = keyState;
    event.chKey = chKey;
    event.dwTimestamp = ::GetTickCount();
    pControl->Event(event);
}

void CPaintManagerUI::SetHover(CControlUI* pNew, POINT pt, WPARAM keyState)
{
    if (pNew == m_pEventHover) return;
    std::weak_ptr<int> alive(m_life);
    CControlUI* old = m_pEventHover;
    std::weak_ptr<int> oldLife = old ? old->GetLifeToken() : std::weak_ptr<int>();
    m_pEventHover = nullptr;
    m_pToolTipPressed = nullptr;
    HideToolTip();
    // The row is told it lost the pointer while it still looks hot, before
    // the control inside it sees its own leave (and may remove itself).
    if (CListItemCore::InnermostRow(pNew) != HoverRow()) SetHoverRow(nullptr);
    if (alive.expired()) return;
    if (old && !oldLife.expired()) FireEvent(old, UIEVENT_MOUSELEAVE, pt, keyState, 0);
    if (alive.expired()) return;
    // The new control may have died while the old one handled its leave.
    if (pNew) pNew = FindControl(pt);
    m_pEventHover = pNew;
    if (pNew) FireEvent(pNew, UIEVENT_MOUSEENTER, pt, keyState, 0);
    if (alive.expired() || m_pEventHover != pNew) return;
    SetHoverRow(CListItemCore::InnermostRow(pNew));
}

CControlUI* CPaintManagerUI::HoverRow() const
{
    return m_hoverRowLife.expired() ? nullptr : m_pHoverRow;
}

void CPaintManagerUI::SetHoverRow(CControlUI* row)
{
    CControlUI* old = HoverRow();
    if (row == old) return;
    std::weak_ptr<int> alive(m_life);
    m_pHoverRow = nullptr;
    m_hoverRowLife.reset();
    if (old) CListItemCore::PointerLeft(old);
    if (alive.expired() || !row || row->GetManager() != this) return;
    std::weak_ptr<int> rowLife = row->GetLifeToken();
    CListItemCore::PointerEntered(row);
    if (alive.expired() || rowLife.expired()) return;
    m_pHoverRow = row;
    m_hoverRowLife = rowLife;
}

bool CPaintManagerUI::OnMouseMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    std::weak_ptr<int> alive(m_life);
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (uMsg == WM_MOUSEWHEEL) ::ScreenToClient(m_hWndPaint, &pt);
    m_ptLastMousePos = pt;
    WORD keys = static_cast<WORD>(GET_KEYSTATE_WPARAM(wParam));
    switch (uMsg) {
    case WM_MOUSEMOVE: {
        if (m_hWndPaint && !m_bMouseTracking) {
            TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE | TME_HOVER, m_hWndPaint, HOVER_DEFAULT};
            m_bMouseTracking = ::TrackMouseEvent(&tme) != FALSE;
        }
        CControlUI* hit = FindControl(pt);
        if (hit && hit->GetManager() != this) hit = nullptr;
        if (m_pEventClick) {
            // Pressed control keeps the mouse until the button goes up.
            FireEvent(m_pEventClick, UIEVENT_MOUSEMOVE, pt, wParam, lParam, keys);
            if (alive.expired()) return true;
            SetHover(hit == m_pEventClick ? hit : nullptr, pt, wParam);
            return true;
        }
        SetHover(hit, pt, wParam);
        if (!alive.expired() && m_pEventHover) FireEvent(m_pEventHover, UIEVENT_MOUSEMOVE, pt, wParam, lParam, keys);
        return true;
    }
    case WM_MOUSEHOVER:
        m_bMouseTracking = false;   // the next move arms hover again
        return OnMouseHover(pt, wParam);
    case WM_MOUSELEAVE:
        m_bMouseTracking = false;
        HideToolTip();
        if (!m_pEventClick) SetHover(nullptr, pt, 0);
        return true;
    case WM_LBUTTONDOWN: {
        HideToolTip();
        m_pToolTipPressed = m_pEventHover;
        if (m_hWndPaint) ::SetFocus(m_hWndPaint);
        m_bFocusIndicator = false;
        CControlUI* hit = FindControl(pt);
        if (!hit || hit->GetManager() != this) return false;
        m_pEventClick = hit;
        hit->SetFocus();
        if (alive.expired()) return true;
        if (m_pEventClick != hit) return true;   // died or was replaced while taking focus
        SetCapture();
        FireEvent(hit, UIEVENT_BUTTONDOWN, pt, wParam, lParam, keys);
        return true;
    }
    case WM_LBUTTONUP: {
        ReleaseCapture();
        CControlUI* click = m_pEventClick;
        m_pEventClick = nullptr;
        if (!click) return false;
        FireEvent(click, UIEVENT_BUTTONUP, pt, wParam, lParam, keys);
        return true;
    }
    case WM_LBUTTONDBLCLK: {
        CControlUI* hit = FindControl(pt);
        if (!hit || hit->GetManager() != this) return false;
        m_pEventClick = hit;
        SetCapture();
        FireEvent(hit, UIEVENT_DBLCLICK, pt, wParam, lParam, keys);
        return true;
    }
    case WM_RBUTTONDOWN: {
        HideToolTip();
        m_pToolTipPressed = m_pEventHover;
        CControlUI* hit = FindControl(pt);
        if (!hit || hit->GetManager() != this) return false;
        hit->SetFocus();
        if (alive.expired()) return true;
        FireEvent(FindControl(pt), UIEVENT_RBUTTONDOWN, pt, wParam, lParam, keys);
        return true;
    }
    case WM_MOUSEWHEEL: {
        CControlUI* hit = FindControl(pt);
        if (!hit || hit->GetManager() != this) return false;
        FireEvent(hit, UIEVENT_SCROLLWHEEL, pt, wParam, lParam, keys);
        if (alive.expired()) return true;
        // The content moved under a pointer that stayed: what is under it now
        // is hot, not the control that was there before the scroll.
        if (!m_pEventClick) {
            CControlUI* under = FindControl(pt);
            SetHover(under && under->GetManager() == this ? under : nullptr, pt, 0);
        }
        return true;
    }
    default:
        return false;
    }
}

bool CPaintManagerUI::OnKeyMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    std::weak_ptr<int> alive(m_life);
    WORD keys = KeyState();
    if (uMsg == WM_KEYDOWN && wParam == VK_TAB && !(m_pFocus && m_pFocus->IsMsgFocusControlWant(uMsg, wParam, lParam))) {
        m_bFocusIndicator = true;
        SetNextTabControl(::GetKeyState(VK_SHIFT) >= 0);
        return true;
    }
    if (uMsg == WM_SYSKEYDOWN || uMsg == WM_SYSCHAR) {
        if (uMsg == WM_SYSCHAR) {
            std::vector<CControlUI*> all;
            PaintManagerInternal::CollectTabStops(m_pRoot, all);
            for (CControlUI* c : all) {
                if (c->GetShortcut() && towupper(c->GetShortcut()) == towupper(static_cast<wint_t>(wParam))) {
                    c->SetFocus();
                    if (!alive.expired()) c->Activate();
                    return true;
                }
            }
        }
        if (m_pFocus) FireEvent(m_pFocus, UIEVENT_SYSKEY, m_ptLastMousePos, wParam, lParam, keys, static_cast<TCHAR>(wParam));
        return false;
    }
    int type = uMsg == WM_KEYDOWN ? UIEVENT_KEYDOWN : uMsg == WM_KEYUP ? UIEVENT_KEYUP : UIEVENT_CHAR;
    if (!m_pFocus) {
        if (uMsg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE) && m_pRoot) {
            SendNotify(m_pRoot, wParam == VK_RETURN ? DUI_MSGTYPE_DIALOGIDOK : DUI_MSGTYPE_DIALOGIDCANCEL);
            return true;
        }
        return false;
    }
    m_pEventKey = m_pFocus;
    FireEvent(m_pFocus, type, m_ptLastMousePos, wParam, lParam, keys, static_cast<TCHAR>(wParam));
    if (alive.expired()) return true;
    m_pEventKey = nullptr;
    if (uMsg == WM_KEYDOWN && wParam == VK_ESCAPE && m_pRoot) SendNotify(m_pRoot, DUI_MSGTYPE_DIALOGIDCANCEL);
    return true;
}

void CPaintManagerUI::SetFocus(CControlUI* pControl, bool bFocusWnd)
{
    if (bFocusWnd && m_hWndPaint && ::GetFocus() != m_hWndPaint && pControl) ::SetFocus(m_hWndPaint);
    if (pControl == m_pFocus) return;
    std::weak_ptr<int> alive(m_life);
    if (CControlUI* old = m_pFocus) {
        m_pFocus = nullptr;
        std::weak_ptr<int> oldLife = old->GetLifeToken();
        FireEvent(old, UIEVENT_KILLFOCUS, m_ptLastMousePos, 0, 0);
        if (alive.expired()) return;
        if (!oldLife.expired()) SendNotify(old, DUI_MSGTYPE_KILLFOCUS);
        if (alive.expired()) return;
    }
    if (!pControl || pControl->GetManager() != this || !pControl->IsVisible() || !pControl->IsEnabled()) return;
    m_pFocus = pControl;
    std::weak_ptr<int> life = pControl->GetLifeToken();
    FireEvent(pControl, UIEVENT_SETFOCUS, m_ptLastMousePos, 0, 0);
    if (alive.expired() || life.expired()) return;
    SendNotify(pControl, DUI_MSGTYPE_SETFOCUS);
}

void CPaintManagerUI::SetFocusNeeded(CControlUI* pControl)
{
    SetFocus(pControl, false);
    m_bFocusNeeded = pControl == nullptr;
}

bool CPaintManagerUI::SetNextTabControl(bool bForward)
{
    std::vector<CControlUI*> stops;
    PaintManagerInternal::CollectTabStops(m_pRoot, stops);
    if (stops.empty()) return false;
    auto it = std::find(stops.begin(), stops.end(), m_pFocus);
    size_t next;
    if (it == stops.end()) next = bForward ? 0 : stops.size() - 1;
    else {
        size_t i = static_cast<size_t>(it - stops.begin());
        next = bForward ? (i + 1) % stops.size() : (i + stops.size() - 1) % stops.size();
    }
    SetFocus(stops[next]);
    for (CControlUI* p = stops[next]; p; p = p->GetParent()) {
        if (auto* c = static_cast<CContainerUI*>(p->GetParent() ? p->GetParent()->GetInterface(L"Container") : nullptr)) {
            c->EnsureVisible(p);
            break;
        }
    }
    return true;
}

void CPaintManagerUI::SetFocusIndicatorVisible(bool b)
{
    m_bFocusIndicator = b;
    if (m_pFocus) m_pFocus->Invalidate();
}

void CPaintManagerUI::SetCapture()
{
    if (m_hWndPaint) ::SetCapture(m_hWndPaint);
    m_bMouseCapture = true;
}

void CPaintManagerUI::ReleaseCapture()
{
    if (m_bMouseCapture && m_hWndPaint && ::GetCapture() == m_hWndPaint) ::ReleaseCapture();
    m_bMouseCapture = false;
}

bool CPaintManagerUI::OnSetCursor(LRESULT& lRes)
{
    if (!m_hWndPaint) return false;
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWndPaint, &pt);
    CControlUI* hit = FindControl(pt);
    if (!hit || (hit->GetControlFlags() & UIFLAG_SETCURSOR) == 0) return false;
    FireEvent(hit, UIEVENT_SETCURSOR, pt, 0, 0);
    lRes = TRUE;
    return true;
}

// The rectangles of the update region a paint's device context (from
// BeginPaint) covers, when painting them one by one costs less than painting
// their bounding box: controls that change far apart (animated images, say)
// then repaint alone, not everything between them. Empty when the bounding
// box is the better choice. The region is the context's own (its system
// region, in screen coordinates): asking the window for its update region
// would be one more call to the window server at every paint.
static std::vector<RECT> UpdateParts(HDC hdc)
{
    std::vector<RECT> parts;
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    if (!region) return parts;
    RECT box;
    POINT origin = {0, 0};
    if (::GetRandomRgn(hdc, region, SYSRGN) == 1 && ::GetDCOrgEx(hdc, &origin) &&
        ::OffsetRgn(region, -origin.x, -origin.y) == COMPLEXREGION && ::GetRgnBox(region, &box) != ERROR) {
        const DWORD size = ::GetRegionData(region, 0, nullptr);
        std::vector<BYTE> buffer(size);
        auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
        if (size && ::GetRegionData(region, size, data) == size && data->rdh.nCount <= 32) {
            const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
            long long area = 0;
            for (DWORD i = 0; i < data->rdh.nCount; ++i)
                area += static_cast<long long>(rects[i].right - rects[i].left) * (rects[i].bottom - rects[i].top);
            const long long boxArea = static_cast<long long>(box.right - box.left) * (box.bottom - box.top);
            if (area * 4 < boxArea * 3) parts.assign(rects, rects + data->rdh.nCount);
        }
    }
    ::DeleteObject(region);
    return parts;
}

namespace {

// The off-screen surface the windows of one thread paint through, kept
// between paints: making a bitmap of the whole window for every paint cost
// several times the painting itself. A nested paint, or a paint on another
// thread, makes its own.
class PaintSurface {
public:
    ~PaintSurface() { Free(); }
    // A DC of at least cx x cy compatible with `hdc`, or null (then the
    // caller makes its own). Release hands it back.
    HDC Acquire(HDC hdc, int cx, int cy)
    {
        if (m_busy || (m_thread && m_thread != ::GetCurrentThreadId())) return nullptr;
        if (!m_dc || m_cx < cx || m_cy < cy) {
            Free();
            HDC dc = ::CreateCompatibleDC(hdc);
            HBITMAP bmp = dc ? ::CreateCompatibleBitmap(hdc, cx, cy) : nullptr;
            if (!bmp) {
                if (dc) ::DeleteDC(dc);
                return nullptr;
            }
            m_old = ::SelectObject(dc, bmp);
            m_dc = dc;
            m_bmp = bmp;
            m_cx = cx;
            m_cy = cy;
            m_thread = ::GetCurrentThreadId();
        }
        // Each paint starts from the DC's first state, as with a new DC.
        m_saved = ::SaveDC(m_dc);
        m_busy = true;
        return m_dc;
    }
    void Release()
    {
        ::RestoreDC(m_dc, m_saved);
        m_busy = false;
    }

private:
    void Free()
    {
        if (!m_dc) return;
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bmp);
        ::DeleteDC(m_dc);
        m_dc = nullptr;
        m_bmp = nullptr;
        m_thread = 0;
    }
    HDC m_dc = nullptr;
    HBITMAP m_bmp = nullptr;
    HGDIOBJ m_old = nullptr;
    int m_cx = 0, m_cy = 0;
    DWORD m_thread = 0;
    int m_saved = 0;
    bool m_busy = false;
};

PaintSurface g_paintSurface;

} // namespace

bool CPaintManagerUI::OnPaintMessage()
{
    if (m_bLayered && (::GetWindowLong(m_hWndPaint, GWL_EXSTYLE) & WS_EX_LAYERED)) return PaintLayered();
    // A control may take the manager down while it paints: the window and
    // the paint are finished without it.
    const HWND hWnd = m_hWndPaint;
    std::weak_ptr<int> alive(m_life);
    // Laid out before the paint begins: what the layout invalidates (a
    // scroll bar that appears, a label fitted to its text) joins the region
    // this paint validates and draws, instead of asking for a second paint.
    UpdateLayout();
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(hWnd, &ps);
    if (alive.expired()) {
        ::EndPaint(hWnd, &ps);
        return true;
    }
    std::vector<RECT> parts = UpdateParts(hdc);
    m_uInvalidPass = 0;  // validated: what is invalidated from here waits for the next paint
    RECT rcClient;
    ::GetClientRect(hWnd, &rcClient);
    int w = rcClient.right, h = rcClient.bottom;
    if (parts.empty()) parts.push_back(ps.rcPaint);
    if (w > 0 && h > 0) {
        HDC mem = g_paintSurface.Acquire(hdc, w, h);
        HBITMAP bmp = nullptr;
        HGDIOBJ old = nullptr;
        if (!mem) {
            mem = ::CreateCompatibleDC(hdc);
            bmp = ::CreateCompatibleBitmap(hdc, w, h);
            old = ::SelectObject(mem, bmp);
        }
        for (const RECT& rc : parts) {
            const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
            // Only the painted part is taken from the window (what shows
            // where nothing paints) and handed back to it.
            ::BitBlt(mem, rc.left, rc.top, cx, cy, hdc, rc.left, rc.top, SRCCOPY);
            PaintTo(mem, rc);
            if (alive.expired()) break;
            ::BitBlt(hdc, rc.left, rc.top, cx, cy, mem, rc.left, rc.top, SRCCOPY);
        }
        if (bmp) {
            ::SelectObject(mem, old);
            ::DeleteObject(bmp);
            ::DeleteDC(mem);
        } else {
            g_paintSurface.Release();
        }
    }
    ::EndPaint(hWnd, &ps);
    return true;
}

bool CPaintManagerUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    std::weak_ptr<int> alive(m_life);
    // The paint about to run (or a new size) is where the client stops
    // being known to wait whole: invalidations count again from here.
    if (uMsg == WM_PAINT) PaintManagerInternal::CInvalidationCover::Painting(this);
    if (uMsg == WM_PAINT || uMsg == WM_SIZE) m_uInvalidPass = 0;
    if (PaintManagerInternal::RunFilters(m_filters, m_life, uMsg, wParam, lParam, lRes)) return true;
    if (alive.expired()) return true;
    if (uMsg == GetAsyncMessage()) {
        DispatchPostedNotifications();
        return true;
    }
    switch (uMsg) {
    case WM_PAINT:
        if (!m_hWndPaint) return false;
        return OnPaintMessage();
    case WM_PRINTCLIENT: {
        RECT rc = {0, 0, GetClientSize().cx, GetClientSize().cy};
        PaintTo(reinterpret_cast<HDC>(wParam), rc);
        return true;
    }
    case WM_ERASEBKGND:
        lRes = 1;
        return true;
    case WM_SIZE:
        if (m_pFocus) FireEvent(m_pFocus, UIEVENT_WINDOWSIZE, m_ptLastMousePos, 0, 0);
        if (m_pRoot) m_pRoot->NeedUpdate();
        NeedUpdate();
        RequestLayeredPush();
        return false;
    case WM_SHOWWINDOW:
        if (wParam) RequestLayeredPush();
        return false;
    case WM_TIMER:
        return OnTimerMessage(wParam);
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT) return false;
        return OnSetCursor(lRes);
    case WM_GETMINMAXINFO: {
        auto mmi = reinterpret_cast<MINMAXINFO*>(lParam);
        if (m_szMinWindow.cx > 0) mmi->ptMinTrackSize = {ScalePixel(m_szMinWindow.cx), ScalePixel(m_szMinWindow.cy)};
        if (m_szMaxWindow.cx > 0) mmi->ptMaxTrackSize = {ScalePixel(m_szMaxWindow.cx), ScalePixel(m_szMaxWindow.cy)};
        return false;
    }
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        if (auto* c = m_pRoot ? static_cast<CContainerUI*>(m_pRoot->GetInterface(L"Container")) : nullptr) c->OnSysColorChanged();
        return false;
    case WM_CONTEXTMENU: {
        if (!m_pRoot) return false;
        POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ScreenToClient(m_hWndPaint, &pt);
        CControlUI* hit = FindControl(pt);
        if (!hit) return false;
        FireEvent(hit, UIEVENT_CONTEXTMENU, pt, reinterpret_cast<WPARAM>(hit), 0);
        return true;
    }
    case WM_KILLFOCUS:
        if (m_bMouseCapture) ReleaseCapture();
        return false;
    case WM_MOUSEMOVE: case WM_MOUSELEAVE: case WM_MOUSEHOVER: case WM_LBUTTONDOWN: case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_MOUSEWHEEL:
        return OnMouseMessage(uMsg, wParam, lParam);
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSCHAR:
        return OnKeyMessage(uMsg, wParam, lParam);
    default:
        return false;
    }
}

} // namespace DuiLib
