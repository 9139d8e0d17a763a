#include "richedit/CMarkdownUIRichEdit.h"

#include <cwchar>

CMarkdownUIRichEdit::~CMarkdownUIRichEdit() {
    if (filterManager_) filterManager_->RemoveMessageFilter(this);
}

LPCTSTR CMarkdownUIRichEdit::GetClass() const {
    return L"MarkdownUIRichEdit";
}

LPVOID CMarkdownUIRichEdit::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"MarkdownRichEdit") == 0) return this;
    return CRichEditUI::GetInterface(pstrName);
}

void CMarkdownUIRichEdit::SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit) {
    if (filterManager_) filterManager_->RemoveMessageFilter(this);
    filterManager_ = pManager;
    CRichEditUI::SetManager(pManager, pParent, bInit);
    if (pManager) pManager->AddMessageFilter(this);
}

void CMarkdownUIRichEdit::AddLinkRange(const TextLinkInfo& link) {
    links_.push_back(link);
}

TextLinkInfo CMarkdownUIRichEdit::FindLinkRange(int start, int end, const DuiLib::CDuiString& text) const {
    for (auto it = links_.rbegin(); it != links_.rend(); ++it)
        if (it->start == start && it->end == end && it->text == text) return *it;
    return TextLinkInfo();
}

bool CMarkdownUIRichEdit::IsRangeFree(int start, int end) const {
    for (const auto& link : links_)
        if (!(link.end < start || link.start > end)) return false;
    return true;
}

void CMarkdownUIRichEdit::OnTxNotify(DWORD iNotify, void* pv) {
    if (iNotify != EN_LINK || !pv) {
        CRichEditUI::OnTxNotify(iNotify, pv);
        return;
    }
    auto* link = static_cast<ENLINK*>(pv);
    HWND window = m_pManager ? m_pManager->GetPaintWindow() : nullptr;
    std::weak_ptr<int> alive = GetLifeToken();
    if (window && ::IsWindow(window))
        ::SendMessageW(window, WM_NOTIFY, static_cast<WPARAM>(::GetWindowLongPtrW(window, GWLP_ID)),
                       reinterpret_cast<LPARAM>(pv));
    if (alive.expired()) return;
    const int start = static_cast<int>(link->chrg.cpMin), end = static_cast<int>(link->chrg.cpMax);
    const DuiLib::CDuiString text = GetTextRange(start, end);
    SetHighlightTextPos(start, end);
    if (link->msg == WM_SETCURSOR) {
        linkHovered_ = true;
        hoveredStart_ = start;
        hoveredEnd_ = end;
        current_ = FindLinkRange(start, end, text);
        if (current_.kind >= 1 && current_.kind <= 4) SetToolTip(current_.data);
    } else if (link->msg == WM_LBUTTONUP && !text.IsEmpty() && window && ::IsWindow(window)) {
        if (current_.kind != 0) {
            ::PostMessageW(window, WM_MARKDOWN_REGISTERED_LINK, reinterpret_cast<WPARAM>(this), 0);
        } else {
            // The link action opens the edit's own address, else the text
            // clicked now (not the text of an earlier click).
            if (!*GetLinkAddress() || clickedAddress_ == GetLinkAddress()) {
                SetLinkAddress(text);
                clickedAddress_ = text;
            }
            ::PostMessageW(window, WM_MARKDOWN_PLAIN_LINK, reinterpret_cast<WPARAM>(this), 0);
        }
    }
}

void CMarkdownUIRichEdit::ClearLinkState(bool notify) {
    linkHovered_ = false;
    current_ = TextLinkInfo();
    hoveredStart_ = hoveredEnd_ = -1;
    reportedStart_ = reportedEnd_ = -1;
    SetHighlightTextPos(-1, -1);
    if (notify && m_pManager) m_pManager->SendNotify(this, L"mouseleavelink");
}

void CMarkdownUIRichEdit::DoEvent(DuiLib::TEventUI& event) {
    if (IsEnabled()) {
        std::weak_ptr<int> alive = GetLifeToken();
        switch (event.Type) {
        case DuiLib::UIEVENT_SETCURSOR:
            if (clearTooltipOnCursor) SetToolTip(L"");
            linkHovered_ = false;  // a following EN_LINK marks it again
            current_ = TextLinkInfo();
            break;
        case DuiLib::UIEVENT_MOUSEENTER:
            inside_ = true;
            break;
        case DuiLib::UIEVENT_MOUSELEAVE:
            inside_ = false;
            if (linkHovered_) ClearLinkState(true);
            break;
        case DuiLib::UIEVENT_MOUSEMOVE:
            if (!m_pManager || !inside_) break;
            if (linkHovered_ && hoveredStart_ != reportedStart_ && hoveredEnd_ != reportedEnd_) {
                reportedStart_ = hoveredStart_;
                reportedEnd_ = hoveredEnd_;
                m_pManager->SendNotify(this, L"mouseenterlink");
            } else if (!linkHovered_ && m_nHighlightStart >= 0) {
                ClearLinkState(true);
            }
            break;
        default:
            break;
        }
        if (alive.expired()) return;
    }
    CRichEditUI::DoEvent(event);
}

LRESULT CMarkdownUIRichEdit::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    if (uMsg == WM_MARKDOWN_REGISTERED_LINK && wParam == reinterpret_cast<WPARAM>(this) && ownerHandler)
        return ownerHandler->MessageHandler(uMsg, wParam, lParam, bHandled);
    return 0;
}

SIZE GetRichEditNaturalSize(DuiLib::CRichEditUI* edit, int width) {
    if (!edit) return {0, 0};
    const RECT text = edit->GetTextRect();
    SIZE size = {text.right - text.left, text.bottom - text.top};
    ITextServices* services = edit->GetTextServices();
    DuiLib::CPaintManagerUI* manager = edit->GetManager();
    if (!services) return size;
    HDC dc = manager && manager->GetPaintDC() ? manager->GetPaintDC() : ::GetDC(nullptr);
    LONG w = width, h = 0;
    SIZEL extent = {-1, -1};
    // Mode 0: fit to the content, trailing blanks of a line included.
    if (SUCCEEDED(services->TxGetNaturalSize(DVASPECT_CONTENT, dc, nullptr, nullptr, 0, &extent, &w, &h)))
        size = {w, h};
    if (!manager || !manager->GetPaintDC()) ::ReleaseDC(nullptr, dc);
    return size;
}
