#include "richedit/CMarkdownUIRichEdit.h"

#include <algorithm>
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
    if (!ownerHandler) return 0;
    if (uMsg == WM_MARKDOWN_REGISTERED_LINK && wParam == reinterpret_cast<WPARAM>(this))
        return ownerHandler->MessageHandler(uMsg, wParam, lParam, bHandled);
    // A context menu asked for over this edit is the owner's.
    if (uMsg == WM_CONTEXTMENU && filterManager_ && IsVisible()) {
        POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::ScreenToClient(filterManager_->GetPaintWindow(), &point);
        if (filterManager_->FindControl(point) == this) return ownerHandler->MessageHandler(uMsg, wParam, lParam, bHandled);
    }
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
    // Measuring at another width leaves the services' lines at that width
    // and their text origin at the measure's own. An edit laid out where it
    // stands (its control keeps that layout: placing it again at the same
    // rectangle tells the services nothing) is told its rectangle again, or
    // its links and characters would be hit tested as if it stood at the
    // window's corner. Measured at its own width it keeps its layout.
    const bool placed = edit->GetLaidOutContentHeight() >= 0;
    const DuiLib::CDuiPoint origin = placed ? edit->GetCharPos(0) : DuiLib::CDuiPoint();
    LONG w = width, h = 0;
    SIZEL extent = {-1, -1};
    // Mode 0: fit to the content, trailing blanks of a line included.
    if (SUCCEEDED(services->TxGetNaturalSize(DVASPECT_CONTENT, dc, nullptr, nullptr, 0, &extent, &w, &h)))
        size = {w, h};
    if (!manager || !manager->GetPaintDC()) ::ReleaseDC(nullptr, dc);
    if (placed) {
        const DuiLib::CDuiPoint now = edit->GetCharPos(0);
        if (width != text.right - text.left || now.x != origin.x || now.y != origin.y) {
            RECT again = text;
            services->OnTxInPlaceActivate(&again);
        }
    }
    return size;
}

RECT GetLinkCharRect(DuiLib::CRichEditUI* edit, int linkEnd) {
    DuiLib::CPaintManagerUI* manager = edit ? edit->GetManager() : nullptr;
    if (!manager || !manager->GetPaintWindow()) return RECT{0, 0, 0, 0};
    HWND window = manager->GetPaintWindow();
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(window, &cursor);
    const long at = edit->CharFromPos(cursor);
    const long line = edit->LineFromChar(at);
    const long lineEnd = edit->LineIndex(static_cast<int>(line)) + edit->LineLength(static_cast<int>(line)) - 1;
    const long last = std::max(at, std::min(lineEnd, static_cast<long>(linkEnd) - 1));
    const DuiLib::CDuiPoint pos = edit->GetCharPos(last);
    const DuiLib::CDuiString character = edit->GetTextRange(last, last + 1);
    SIZE size = {0, 0};
    if (HDC dc = ::GetDC(window)) {
        HGDIOBJ old = ::SelectObject(dc, manager->GetFont(edit->GetFont()));
        ::GetTextExtentPoint32W(dc, character.GetData(), character.GetLength(), &size);
        if (old) ::SelectObject(dc, old);
        ::ReleaseDC(window, dc);
    }
    return RECT{pos.x, pos.y, pos.x + size.cx, pos.y + size.cy};
}
