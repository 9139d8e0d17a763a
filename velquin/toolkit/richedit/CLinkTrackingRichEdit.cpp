#include "richedit/CLinkTrackingRichEdit.h"

#include <richedit.h>

TextLinkInfo CLinkTrackingRichEdit::FindLink(int start, int end, const DuiLib::CDuiString& text) const {
    for (auto it = m_vecLinks.rbegin(); it != m_vecLinks.rend(); ++it)
        if (it->start == start && it->end == end && it->text == text) return *it;
    return TextLinkInfo();
}

void CLinkTrackingRichEdit::OnTxNotify(DWORD iNotify, void* pv) {
    if (iNotify != EN_LINK || !pv) {
        CRichEditUI::OnTxNotify(iNotify, pv);
        return;
    }
    auto* link = static_cast<ENLINK*>(pv);
    HWND window = m_pManager ? m_pManager->GetPaintWindow() : nullptr;
    std::weak_ptr<int> alive = GetLifeToken();
    if (window && ::IsWindow(window))
        ::SendMessageW(window, WM_NOTIFY, static_cast<WPARAM>(::GetWindowLongPtrW(window, GWLP_ID)),
                       reinterpret_cast<LPARAM>(link));
    // The window may have removed the edit while it handled the notice.
    if (alive.expired()) return;
    OnLinkEvent(link->msg, static_cast<int>(link->chrg.cpMin), static_cast<int>(link->chrg.cpMax));
}

void CLinkTrackingRichEdit::OnLinkEvent(UINT message, int start, int end) {
    HWND window = m_pManager ? m_pManager->GetPaintWindow() : nullptr;
    const DuiLib::CDuiString text = GetTextRange(start, end);
    SetHighlightTextPos(start, end);
    if (message == WM_SETCURSOR) {
        m_bOverLink = true;
        m_nHoverStart = start;
        m_nHoverEnd = end;
        m_curLink = FindLink(start, end, text);
        OnLinkHovered();
    } else if (message == WM_LBUTTONUP && !text.IsEmpty() && window && ::IsWindow(window)) {
        OnLinkClicked(window, text);
    }
}

const TextLinkInfo* CLinkTrackingRichEdit::OwnLookLinkAt(POINT pt) const {
    if (!::PtInRect(&m_rcItem, pt)) return nullptr;
    bool any = false;
    for (const TextLinkInfo& link : m_vecLinks) any |= link.ownLook;
    if (!any) return nullptr;
    const int at = CharFromPos(pt);
    for (const TextLinkInfo& link : m_vecLinks)
        if (link.ownLook && at >= link.start && at < link.end) return &link;
    return nullptr;
}

void CLinkTrackingRichEdit::PostPlainLinkClick(HWND window, const DuiLib::CDuiString& text) {
    // A click opens the edit's own address, else the text clicked now (not
    // the text of an earlier click).
    if (!*GetLinkAddress() || m_sClickedAddress == GetLinkAddress()) {
        SetLinkAddress(text);
        m_sClickedAddress = text;
    }
    ::PostMessageW(window, WM_TEXTLINK_CLICKED, reinterpret_cast<WPARAM>(static_cast<DuiLib::CControlUI*>(this)), 0);
}

void CLinkTrackingRichEdit::LeaveLink() {
    m_bOverLink = false;
    m_curLink = TextLinkInfo();
    m_nHoverStart = m_nHoverEnd = -1;
    m_nLastLinkStart = m_nLastLinkEnd = -1;
    SetHighlightTextPos(-1, -1);
    if (m_pManager) m_pManager->SendNotify(this, m_pszLeave);
}

void CLinkTrackingRichEdit::DoEvent(DuiLib::TEventUI& event) {
    if (IsEnabled()) {
        std::weak_ptr<int> alive = GetLifeToken();
        switch (event.Type) {
        case DuiLib::UIEVENT_SETCURSOR:
            OnSetCursorEvent();
            // The rich edit's EN_LINK during the base handling marks them
            // again while the pointer is on a link; a link of its own look
            // is marked here.
            m_bOverLink = false;
            m_curLink = TextLinkInfo();
            if (const TextLinkInfo* own = OwnLookLinkAt(event.ptMouse)) {
                OnLinkEvent(WM_SETCURSOR, own->start, own->end);
                ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
                return;
            }
            break;
        case DuiLib::UIEVENT_BUTTONUP:
            if (const TextLinkInfo* own = OwnLookLinkAt(event.ptMouse)) {
                const int start = own->start, end = own->end;
                CRichEditUI::DoEvent(event);
                if (alive.expired()) return;
                OnLinkEvent(WM_LBUTTONUP, start, end);
                return;
            }
            break;
        case DuiLib::UIEVENT_MOUSEENTER:
            m_bMouseIn = true;
            break;
        case DuiLib::UIEVENT_MOUSELEAVE:
            m_bMouseIn = false;
            if (m_bOverLink) LeaveLink();
            break;
        case DuiLib::UIEVENT_MOUSEMOVE:
            if (!m_pManager || !m_bMouseIn) break;
            if (m_bOverLink) {
                if (m_nHoverStart != m_nLastLinkStart && m_nHoverEnd != m_nLastLinkEnd) {
                    m_nLastLinkStart = m_nHoverStart;
                    m_nLastLinkEnd = m_nHoverEnd;
                    m_pManager->SendNotify(this, m_pszEnter);
                }
            } else if (m_nHighlightStart >= 0 && m_nHighlightEnd > m_nHighlightStart) {
                LeaveLink();
            }
            break;
        default:
            break;
        }
        // A notification's handler may have removed the edit.
        if (alive.expired()) return;
    }
    CRichEditUI::DoEvent(event);
}
