#include "UIlib.h"
#include "core/UIParse.h"
#include <algorithm>

namespace DuiLib {

DUI_REGISTER_CONTROL(L"Edit", CEditUI)

CEditUI::CEditUI()
{
    m_uTextStyle = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    m_bTabStop = true;
    m_rcTextPadding = {4, 3, 4, 3};
}

LPCTSTR CEditUI::GetClass() const { return L"EditUI"; }

LPVOID CEditUI::GetInterface(LPCTSTR pstrName)
{
    if (pstrName && wcscmp(pstrName, L"Edit") == 0) return this;
    return CLabelUI::GetInterface(pstrName);
}

UINT CEditUI::GetControlFlags() const
{
    if (!IsEnabled()) return CControlUI::GetControlFlags();
    return UIFLAG_SETCURSOR | (m_bTabStop ? UIFLAG_TABSTOP : 0);
}

void CEditUI::SetText(LPCTSTR pstrText)
{
    std::wstring s(pstrText ? pstrText : L"");
    if (s.size() > m_uMaxChar) s.resize(m_uMaxChar);
    m_sText = s.c_str();
    m_nCaret = m_nAnchor = GetLength(m_sText);
    Invalidate();
}

int CEditUI::GetLength(const CDuiString& s) { return s.GetLength(); }

void CEditUI::SetMaxChar(UINT uMax)
{
    m_uMaxChar = uMax;
    if (static_cast<UINT>(m_sText.GetLength()) > uMax) SetText(m_sText.Left(static_cast<int>(uMax)));
}

void CEditUI::SetSel(long nStartChar, long nEndChar)
{
    int len = m_sText.GetLength();
    if (nEndChar < 0 || nEndChar > len) nEndChar = len;
    if (nStartChar < 0) nStartChar = 0;
    if (nStartChar > len) nStartChar = len;
    m_nAnchor = static_cast<int>(nStartChar);
    m_nCaret = static_cast<int>(nEndChar);
    Invalidate();
}

void CEditUI::GetSel(long& nStart, long& nEnd) const
{
    nStart = std::min(m_nAnchor, m_nCaret);
    nEnd = std::max(m_nAnchor, m_nCaret);
}

void CEditUI::SetReplaceSel(LPCTSTR pszReplace)
{
    ReplaceSelection(pszReplace ? pszReplace : L"", true);
}

void CEditUI::ChangeText(const std::wstring& s, int caret)
{
    m_sText = s.c_str();
    m_nCaret = m_nAnchor = caret;
    Invalidate();
    if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_TEXTCHANGED);
}

// Replaces the selection, cut to what the limit and number-only rules allow.
void CEditUI::ReplaceSelection(const std::wstring& in, bool bNotify)
{
    long s, e;
    GetSel(s, e);
    std::wstring insert;
    for (wchar_t c : in) {
        if (c == L'\r' || c == L'\n') continue;
        if (m_bNumberOnly && !iswdigit(c)) continue;
        if (!m_sValidChars.IsEmpty() && m_sValidChars.Find(c) < 0) continue;
        insert += c;
    }
    std::wstring text = m_sText.Str();
    size_t room = m_uMaxChar > text.size() - static_cast<size_t>(e - s) ? m_uMaxChar - (text.size() - static_cast<size_t>(e - s)) : 0;
    if (insert.size() > room) insert.resize(room);
    if (insert.empty() && s == e) return;
    text.replace(static_cast<size_t>(s), static_cast<size_t>(e - s), insert);
    int caret = static_cast<int>(s + static_cast<long>(insert.size()));
    if (bNotify) ChangeText(text, caret);
    else { m_sText = text.c_str(); m_nCaret = m_nAnchor = caret; Invalidate(); }
}

bool CEditUI::OnKeyDown(TEventUI& event)
{
    bool shift = (event.wKeyState & MK_SHIFT) != 0;
    bool ctrl = (event.wKeyState & MK_CONTROL) != 0;
    int len = m_sText.GetLength();
    auto move = [&](int to) {
        m_nCaret = std::max(0, std::min(to, len));
        if (!shift) m_nAnchor = m_nCaret;
        Invalidate();
    };
    switch (event.chKey) {
    case VK_LEFT: move(m_nCaret - 1); return true;
    case VK_RIGHT: move(m_nCaret + 1); return true;
    case VK_HOME: move(0); return true;
    case VK_END: move(len); return true;
    case VK_DELETE:
        if (m_bReadOnly) return true;
        if (m_nAnchor == m_nCaret && m_nCaret < len) m_nCaret++;
        ReplaceSelection(L"", true);
        return true;
    case VK_RETURN:
        if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_RETURN);
        return true;
    default:
        break;
    }
    if (ctrl && event.chKey == 'A') { SetSel(0, -1); return true; }
    if (ctrl && (event.chKey == 'C' || event.chKey == 'X')) {
        if (!m_bPasswordMode) CopySelection();
        if (event.chKey == 'X' && !m_bReadOnly && !m_bPasswordMode) ReplaceSelection(L"", true);
        return true;
    }
    if (ctrl && event.chKey == 'V') {
        if (!m_bReadOnly) ReplaceSelection(ClipboardText(), true);
        return true;
    }
    return false;
}

void CEditUI::CopySelection()
{
    long s, e;
    GetSel(s, e);
    if (e <= s || !::OpenClipboard(m_pManager ? m_pManager->GetPaintWindow() : nullptr)) return;
    ::EmptyClipboard();
    size_t n = static_cast<size_t>(e - s);
    HGLOBAL g = ::GlobalAlloc(GMEM_MOVEABLE, (n + 1) * sizeof(wchar_t));
    if (g) {
        auto dst = static_cast<wchar_t*>(::GlobalLock(g));
        memcpy(dst, m_sText.GetData() + s, n * sizeof(wchar_t));
        dst[n] = 0;
        ::GlobalUnlock(g);
        if (!::SetClipboardData(CF_UNICODETEXT, g)) ::GlobalFree(g);
    }
    ::CloseClipboard();
}

std::wstring CEditUI::ClipboardText()
{
    std::wstring out;
    if (!::OpenClipboard(m_pManager ? m_pManager->GetPaintWindow() : nullptr)) return out;
    if (HANDLE h = ::GetClipboardData(CF_UNICODETEXT)) {
        if (auto p = static_cast<const wchar_t*>(::GlobalLock(h))) {
            out = p;
            ::GlobalUnlock(h);
        }
    }
    ::CloseClipboard();
    return out;
}

void CEditUI::OnChar(TCHAR ch)
{
    if (m_bReadOnly) return;
    if (ch == VK_BACK) {
        if (m_nAnchor == m_nCaret && m_nCaret > 0) m_nAnchor = m_nCaret - 1;
        ReplaceSelection(L"", true);
        return;
    }
    if (ch < 0x20) return;   // control characters (Enter, Tab, Ctrl+letters)
    ReplaceSelection(std::wstring(1, ch), true);
}

CDuiString CEditUI::DisplayText() const
{
    if (!m_bPasswordMode) return m_sText;
    return CDuiString(std::wstring(static_cast<size_t>(m_sText.GetLength()), m_cPasswordChar));
}

int CEditUI::HitCaret(POINT pt)
{
    if (!m_pManager) return m_sText.GetLength();
    RECT pad = GetTextPadding(true);
    int x = pt.x - (m_rcItem.left + pad.left) + m_nScrollX;
    CDuiString shown = DisplayText();
    HDC dc = m_pManager->GetPaintDC();
    HGDIOBJ old = ::SelectObject(dc, m_pManager->GetFont(m_iFont));
    int best = shown.GetLength();
    for (int i = 0; i <= shown.GetLength(); ++i) {
        SIZE sz = {0, 0};
        ::GetTextExtentPoint32W(dc, shown.GetData(), i, &sz);
        if (sz.cx >= x) {
            SIZE prev = {0, 0};
            if (i > 0) ::GetTextExtentPoint32W(dc, shown.GetData(), i - 1, &prev);
            best = (i > 0 && x - prev.cx < sz.cx - x) ? i - 1 : i;
            break;
        }
    }
    ::SelectObject(dc, old);
    return best;
}

void CEditUI::DoEvent(TEventUI& event)
{
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        if (m_pParent) m_pParent->DoEvent(event);
        return;
    }
    if (TrackHotState(m_uButtonState, event)) return;
    switch (event.Type) {
    case UIEVENT_SETCURSOR:
        if (IsEnabled()) { ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM)); return; }
        break;
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS:
        CControlUI::DoEvent(event);
        // The edit types in place, with no native edit window: editing
        // starts and ends with the keyboard focus.
        if (m_pManager && IsEnabled() && !m_bReadOnly)
            m_pManager->SendNotify(this, event.Type == UIEVENT_SETFOCUS ? L"win_edit_start" : L"win_edit_end");
        return;
    case UIEVENT_BUTTONDOWN:
        if (IsEnabled()) {
            m_nCaret = HitCaret(event.ptMouse);
            if (!(event.wKeyState & MK_SHIFT)) m_nAnchor = m_nCaret;
            m_uButtonState |= UISTATE_CAPTURED;
            Invalidate();
        }
        return;
    case UIEVENT_MOUSEMOVE:
        if (m_uButtonState & UISTATE_CAPTURED) { m_nCaret = HitCaret(event.ptMouse); Invalidate(); }
        return;
    case UIEVENT_BUTTONUP:
        m_uButtonState &= ~UISTATE_CAPTURED;
        return;
    case UIEVENT_KEYDOWN:
        if (IsEnabled() && OnKeyDown(event)) return;
        break;
    case UIEVENT_CHAR:
        if (IsEnabled()) { OnChar(event.chKey); return; }
        break;
    default:
        break;
    }
    CLabelUI::DoEvent(event);
}

SIZE CEditUI::EstimateSize(SIZE szAvailable, bool bScaled)
{
    SIZE sz = CControlUI::EstimateSize(szAvailable, true);
    if (sz.cy == 0 && m_pManager) sz.cy = m_pManager->GetFontInfo(m_iFont)->tm.tmHeight + Scale(8);
    if (!bScaled) sz = SIZE{Unscale(sz.cx), Unscale(sz.cy)};
    return sz;
}

LPCTSTR CEditUI::GetStateImage() const
{
    const CDuiString* image = &m_sNormalImage;
    if (!IsEnabled()) image = &m_sDisabledImage;
    else if (IsFocused()) image = &m_sFocusedImage;
    else if (m_uButtonState & UISTATE_HOT) image = &m_sHotImage;
    return image->IsEmpty() ? m_sNormalImage.GetData() : image->GetData();
}

void CEditUI::PaintStatusImage(HDC hDC)
{
    if (m_dwEditBkColor >> 24) CRenderEngine::DrawColor(hDC, m_rcItem, m_dwEditBkColor);
    LPCTSTR image = GetStateImage();
    if (image && *image) DrawImage(hDC, image);
}

void CEditUI::PaintText(HDC hDC)
{
    RECT pad = GetTextPadding(true);
    RECT rc = {m_rcItem.left + pad.left, m_rcItem.top + pad.top, m_rcItem.right - pad.right, m_rcItem.bottom - pad.bottom};
    if (m_sText.IsEmpty() && !IsFocused() && !m_sPromptText.IsEmpty()) {
        CRenderEngine::DrawText(hDC, m_pManager, rc, m_sPromptText, m_dwPromptTextColor, m_iFont, m_uTextStyle);
        return;
    }
    DWORD color = IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
    if (color == 0) color = m_pManager ? m_pManager->GetDefaultFontColor() : 0xFF000000;
    CDuiString shown = DisplayText();
    // Selection highlight behind the text.
    long s, e;
    GetSel(s, e);
    HGDIOBJ old = ::SelectObject(hDC, m_pManager ? m_pManager->GetFont(m_iFont) : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE a = {0, 0}, b = {0, 0}, c = {0, 0};
    ::GetTextExtentPoint32W(hDC, shown.GetData(), static_cast<int>(s), &a);
    ::GetTextExtentPoint32W(hDC, shown.GetData(), static_cast<int>(e), &b);
    ::GetTextExtentPoint32W(hDC, shown.GetData(), m_nCaret, &c);
    ::SelectObject(hDC, old);
    int width = rc.right - rc.left;
    if (c.cx - m_nScrollX > width) m_nScrollX = c.cx - width;
    if (c.cx < m_nScrollX) m_nScrollX = c.cx;
    int saved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, rc.left, rc.top, rc.right, rc.bottom);
    if (IsFocused() && e > s && m_pManager)
        CRenderEngine::DrawColor(hDC, RECT{rc.left + a.cx - m_nScrollX, rc.top, rc.left + b.cx - m_nScrollX, rc.bottom},
                                 m_pManager->GetDefaultSelectedBkColor());
    RECT textRc = {rc.left - m_nScrollX, rc.top, rc.right + 9999, rc.bottom};
    CRenderEngine::DrawText(hDC, m_pManager, textRc, shown, color, m_iFont, m_uTextStyle & ~DT_END_ELLIPSIS);
    if (IsFocused() && !m_bReadOnly) {
        int x = rc.left + c.cx - m_nScrollX;
        CRenderEngine::DrawColor(hDC, RECT{x, rc.top + 1, x + 1, rc.bottom - 1}, color | 0xFF000000);
    }
    ::RestoreDC(hDC, saved);
}

namespace {
CEditUI* E(CControlUI* p) { return static_cast<CEditUI*>(p); }
const TAttributeEntry kEditAttributes[] = {
    {L"readonly", [](CControlUI* p, LPCTSTR v) { E(p)->SetReadOnly(UIParse::Bool(v)); }},
    {L"numberonly", [](CControlUI* p, LPCTSTR v) { E(p)->SetNumberOnly(UIParse::Bool(v)); }},
    {L"validchars", [](CControlUI* p, LPCTSTR v) { E(p)->SetValidChars(v); }},
    {L"password", [](CControlUI* p, LPCTSTR v) { E(p)->SetPasswordMode(UIParse::Bool(v)); }},
    {L"passwordchar", [](CControlUI* p, LPCTSTR v) { E(p)->SetPasswordChar(v[0] ? v[0] : L'*'); }},
    {L"maxchar", [](CControlUI* p, LPCTSTR v) { E(p)->SetMaxChar(static_cast<UINT>(UIParse::Int(v))); }},
    {L"prompttext", [](CControlUI* p, LPCTSTR v) { E(p)->SetPromptText(v); }},
    {L"prompttextcolor", [](CControlUI* p, LPCTSTR v) { E(p)->SetPromptTextColor(UIParse::Color(v)); }},
    {L"nativebkcolor", [](CControlUI* p, LPCTSTR v) { E(p)->SetNativeEditBkColor(UIParse::Color(v)); }},
    {L"normalimage", [](CControlUI* p, LPCTSTR v) { E(p)->SetNormalImage(v); }},
    {L"hotimage", [](CControlUI* p, LPCTSTR v) { E(p)->SetHotImage(v); }},
    {L"focusedimage", [](CControlUI* p, LPCTSTR v) { E(p)->SetFocusedImage(v); }},
    {L"disabledimage", [](CControlUI* p, LPCTSTR v) { E(p)->SetDisabledImage(v); }},
    {nullptr, nullptr},
};
} // namespace

void CEditUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (ApplyAttributeTable(kEditAttributes, this, pstrName, pstrValue)) return;
    CLabelUI::SetAttribute(pstrName, pstrValue);
}

} // namespace DuiLib
