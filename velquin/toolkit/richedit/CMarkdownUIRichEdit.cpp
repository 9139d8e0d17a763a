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

bool CMarkdownUIRichEdit::IsRangeFree(int start, int end) const {
    for (const auto& link : Links())
        if (!(link.end < start || link.start > end)) return false;
    return true;
}

void CMarkdownUIRichEdit::OnLinkHovered() {
    const TextLinkInfo& link = GetCurrentLink();
    if (link.kind >= 1 && link.kind <= 4) SetToolTip(link.data);
}

void CMarkdownUIRichEdit::OnSetCursorEvent() {
    if (clearTooltipOnCursor) SetToolTip(L"");
}

void CMarkdownUIRichEdit::OnLinkClicked(HWND window, const DuiLib::CDuiString& text) {
    if (GetCurrentLink().kind != 0)
        ::PostMessageW(window, WM_MARKDOWN_REGISTERED_LINK, reinterpret_cast<WPARAM>(this), 0);
    else
        PostPlainLinkClick(window, text);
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
