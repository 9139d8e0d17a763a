// CRichEditUI: input events and painting.
#include "CRichEditUI.h"
#include "CRichEditHost.h"

namespace DuiLib {

bool CRichEditUI::RouteToHook(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!m_pHook) return false;
    bool handled = false;
    m_pHook->MessageHandler(msg, wParam, lParam, handled);
    return handled;
}

bool CRichEditUI::HandleKeyEvent(TEventUI& event) {
    WPARAM key = event.chKey ? WPARAM(event.chKey) : event.wParam;
    UINT msg = event.Type == UIEVENT_KEYDOWN ? WM_KEYDOWN : event.Type == UIEVENT_KEYUP ? WM_KEYUP : WM_CHAR;
    if (RouteToHook(msg, key, event.lParam)) return true;
    bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0 || (event.wKeyState & MK_CONTROL);
    if (key == VK_RETURN && msg != WM_KEYUP) {
        bool insert = m_bMultiLine && (ctrl ? m_bWantCtrlReturn : m_bWantReturn);
        if (!insert) {
            if (msg == WM_KEYDOWN && m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_RETURN);
            return true;
        }
    }
    if (key == VK_TAB && !m_bWantTab) return false;
    TxSendMessage(msg, key, event.lParam, nullptr);
    if (msg != WM_KEYUP) OnContentChanged();
    return true;
}

void CRichEditUI::HandleMouseEvent(TEventUI& event) {
    UINT msg = 0;
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN: msg = WM_LBUTTONDOWN; break;
    case UIEVENT_BUTTONUP: msg = WM_LBUTTONUP; break;
    case UIEVENT_DBLCLICK: msg = WM_LBUTTONDBLCLK; break;
    case UIEVENT_RBUTTONDOWN: msg = WM_RBUTTONDOWN; break;
    case UIEVENT_MOUSEMOVE: msg = WM_MOUSEMOVE; break;
    default: return;
    }
    LPARAM pos = MAKELPARAM(event.ptMouse.x, event.ptMouse.y);
    if (RouteToHook(msg, event.wParam, pos)) return;
    if ((msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDOWN) && !IsFocused()) SetFocus();
    const POINT at = ToServices(event.ptMouse);
    TxSendMessage(msg, event.wKeyState ? event.wKeyState : event.wParam, MAKELPARAM(at.x, at.y), nullptr);
}

void CRichEditUI::DoEvent(TEventUI& event) {
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        if (m_pParent) m_pParent->DoEvent(event);
        else CContainerUI::DoEvent(event);
        return;
    }
    if (event.Type == UIEVENT_MOUSEENTER || event.Type == UIEVENT_MOUSELEAVE) {
        m_bHot = event.Type == UIEVENT_MOUSEENTER;
        Invalidate();
    }
    switch (event.Type) {
    case UIEVENT_SETCURSOR:
        if (m_pTwh && IsEnabled()) {
            RECT rc = m_pHost->ServicesRect();
            const POINT at = ToServices(event.ptMouse);
            m_pTwh->OnTxSetCursor(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, nullptr, &rc, at.x, at.y);
            return;
        }
        break;
    case UIEVENT_SETFOCUS:
        if (m_pTwh) {
            m_pTwh->OnTxUIActivate();
            TxSendMessage(WM_SETFOCUS, 0, 0, nullptr);
        }
        break;  // the base marks the focus; the manager reports it
    case UIEVENT_KILLFOCUS:
        if (m_pTwh) {
            TxSendMessage(WM_KILLFOCUS, 0, 0, nullptr);
            m_pTwh->OnTxUIDeactivate();
        }
        break;
    case UIEVENT_KEYDOWN:
    case UIEVENT_KEYUP:
    case UIEVENT_CHAR:
        if (IsEnabled() && HandleKeyEvent(event)) return;
        break;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_BUTTONUP:
    case UIEVENT_DBLCLICK:
    case UIEVENT_RBUTTONDOWN:
    case UIEVENT_MOUSEMOVE:
        if (IsEnabled()) HandleMouseEvent(event);
        return;
    case UIEVENT_CONTEXTMENU:
        if (m_pManager) {
            // The hook sees the menu request first, as the window's message:
            // the paint window and the point in screen coordinates.
            HWND window = m_pManager->GetPaintWindow();
            POINT screen = event.ptMouse;
            ::ClientToScreen(window, &screen);
            if (RouteToHook(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(screen.x, screen.y))) return;
        }
        if (m_pManager && IsContextMenuUsed()) m_pManager->SendNotify(this, DUI_MSGTYPE_MENU, event.wParam, event.lParam);
        return;
    case UIEVENT_SCROLLWHEEL:
        if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) {
            TxSendMessage(WM_VSCROLL, short(HIWORD(event.wParam)) > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
            SyncScrollBars();
        } else if (m_pParent) {
            m_pParent->DoEvent(event);
        }
        return;
    case UIEVENT_TIMER:
        // Timers the text services asked for (caret, drag scrolling).
        TxSendMessage(WM_TIMER, event.wParam, event.lParam, nullptr);
        return;
    default:
        break;
    }
    CContainerUI::DoEvent(event);
}

void CRichEditUI::SetHighlightTextPos(long nStart, long nEnd) {
    m_nHighlightStart = nStart;
    m_nHighlightEnd = nEnd;
    Invalidate();
}

void CRichEditUI::PaintHighlight(HDC hDC) {
    if (m_nHighlightStart < 0 || m_nHighlightEnd <= m_nHighlightStart) return;
    // One band per line the range touches, from the first to the last char.
    long first = LineFromChar(m_nHighlightStart), last = LineFromChar(m_nHighlightEnd - 1);
    RECT text = GetTextRect();
    for (long line = first; line <= last; ++line) {
        long from = line == first ? m_nHighlightStart : LineIndex(int(line));
        long to = line == last ? m_nHighlightEnd : LineIndex(int(line)) + LineLength(int(line));
        CDuiPoint a = GetCharPos(from), b = GetCharPos(to);
        CDuiPoint next = GetCharPos(LineIndex(int(line + 1)));
        int height = line + 1 < GetLineCount() && next.y > a.y ? next.y - a.y : Scale(16);
        RECT band = {a.x, a.y, b.y == a.y ? b.x : text.right, a.y + height};
        IntersectRect(&band, &band, &text);
        CRenderEngine::DrawColor(hDC, band, m_dwHighlightColor);
    }
}

void CRichEditUI::PaintPrompt(HDC hDC) {
    if (m_sPrompt.IsEmpty() || GetTextLength() > 0) return;
    RECT rc = GetTextRect();
    rc.left += Scale(1);
    CRenderEngine::DrawText(hDC, m_pManager, rc, m_sPrompt, m_dwPromptColor, m_iFont,
                            DT_SINGLELINE | DT_LEFT | (m_bMultiLine ? DT_TOP : DT_VCENTER) | DT_END_ELLIPSIS);
}

void CRichEditUI::DoPaint(HDC hDC, const RECT& rcPaint) {
    RECT clip;
    if (!IntersectRect(&clip, &rcPaint, &m_rcItem)) return;
    // Background and border; the text; then children and scroll bars over it.
    std::weak_ptr<int> life(m_life);
    CControlUI::DoPaint(hDC, rcPaint);
    if (life.expired()) return;
    // Text put in behind the edit's back (streamed in, a font remade) is
    // placed before it is drawn.
    FollowManagerFont();
    UpdateVAlign();
    PaintHighlight(hDC);
    if (m_pTwh) {
        // Drawn where the services placed the text, moved to where it stands.
        RECT text = GetTextRect();
        const RECT told = m_pHost->ServicesRect();
        const POINT offset = m_pHost->ServicesOffset();
        RECTL bounds = {told.left, told.top, told.right, told.bottom};
        IntersectRect(&clip, &clip, &text);
        int saved = SaveDC(hDC);
        IntersectClipRect(hDC, clip.left, clip.top, clip.right, clip.bottom);
        if (offset.x || offset.y) OffsetViewportOrgEx(hDC, offset.x, offset.y, nullptr);
        ::OffsetRect(&clip, -offset.x, -offset.y);
        m_pTwh->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, hDC, nullptr, &bounds, nullptr, &clip, nullptr, 0,
                       TXTVIEW_ACTIVE);
        RestoreDC(hDC, saved);
    }
    PaintPrompt(hDC);
    PaintChildren(hDC, rcPaint);
    PaintOutline(hDC);
}

}  // namespace DuiLib
