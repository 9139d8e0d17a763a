#include "richedit/CTextLinkUIRichEdit.h"

#include <richedit.h>

TextLinkInfo CTextLinkUIRichEdit::FindTextLink(int start, int end, const DuiLib::CDuiString& text) const {
    for (auto it = m_vecLinks.rbegin(); it != m_vecLinks.rend(); ++it)
        if (it->start == start && it->end == end && it->text == text) return *it;
    return TextLinkInfo();
}

void CTextLinkUIRichEdit::OnTxNotify(DWORD iNotify, void* pv) {
    if (iNotify != EN_LINK || !pv) {
        CRichEditUI::OnTxNotify(iNotify, pv);
        return;
    }
    auto* link = static_cast<ENLINK*>(pv);
    HWND window = m_pManager ? m_pManager->GetPaintWindow() : nullptr;
    if (window)
        ::SendMessageW(window, WM_NOTIFY, static_cast<WPARAM>(::GetWindowLongPtrW(window, GWLP_ID)),
                       reinterpret_cast<LPARAM>(link));
    const DuiLib::CDuiString text = GetTextRange(link->chrg.cpMin, link->chrg.cpMax);
    SetHighlightTextPos(link->chrg.cpMin, link->chrg.cpMax);
    if (link->msg == WM_SETCURSOR) {
        m_bOverLink = true;
        m_curLink = FindTextLink(link->chrg.cpMin, link->chrg.cpMax, text);
        // An unregistered link still counts by its range.
        if (m_curLink.text.IsEmpty()) {
            m_curLink.start = link->chrg.cpMin;
            m_curLink.end = link->chrg.cpMax;
        }
    } else if (link->msg == WM_LBUTTONUP && !text.IsEmpty() && window) {
        if (DuiLib::CDuiString(GetLinkAddress()).IsEmpty()) SetLinkAddress(text);
        ::PostMessageW(window, WM_TEXTLINK_CLICKED, reinterpret_cast<WPARAM>(this), 0);
    }
}

void CTextLinkUIRichEdit::LeaveLink() {
    m_bOverLink = false;
    m_curLink = TextLinkInfo();
    m_nLastLinkStart = m_nLastLinkEnd = -1;
    SetHighlightTextPos(-1, -1);
    if (m_pManager) m_pManager->SendNotify(this, L"mouseleavetextlink");
}

void CTextLinkUIRichEdit::DoEvent(DuiLib::TEventUI& event) {
    if (IsEnabled()) {
        switch (event.Type) {
        case DuiLib::UIEVENT_SETCURSOR:
            // The rich edit's EN_LINK during the base handling sets them
            // again while the pointer is on a link.
            m_bOverLink = false;
            m_curLink = TextLinkInfo();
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
                if (m_curLink.start != m_nLastLinkStart && m_curLink.end != m_nLastLinkEnd) {
                    m_nLastLinkStart = m_curLink.start;
                    m_nLastLinkEnd = m_curLink.end;
                    m_pManager->SendNotify(this, L"mouseentertextlink");
                }
            } else if (m_nHighlightStart >= 0 && m_nHighlightEnd > m_nHighlightStart) {
                LeaveLink();
            }
            break;
        default:
            break;
        }
    }
    CRichEditUI::DoEvent(event);
}
