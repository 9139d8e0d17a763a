#include "richedit/CRichEditUIEx.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>

bool ParseArgbColour(const wchar_t* text, DWORD& out) {
    if (!text) return false;
    if (*text == L'#') ++text;
    if (!*text) return false;
    wchar_t* end = nullptr;
    const unsigned long value = wcstoul(text, &end, 16);
    if (*end || wcslen(text) > 8) return false;
    out = static_cast<DWORD>(value);
    return true;
}

LPCTSTR CRichEditUIEx::GetClass() const {
    return L"RichEditUIEx";
}

LPVOID CRichEditUIEx::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"RichEditEx") == 0) return this;
    return CRichEditUI::GetInterface(pstrName);
}

void CRichEditUIEx::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    const wchar_t* value = pstrValue ? pstrValue : L"";
    if (wcscmp(pstrName, L"showlinenumber") == 0) {
        showLineNumbers_ = wcscmp(value, L"true") == 0;
    } else if (wcscmp(pstrName, L"linenumberbkcolor") == 0) {
        if (ParseArgbColour(value, gutterColour_)) Invalidate();
    } else if (wcscmp(pstrName, L"linenumbercolor") == 0) {
        if (ParseArgbColour(value, numberColour_)) Invalidate();
    } else if (wcscmp(pstrName, L"fixedlinenumberwidth") == 0) {
        wchar_t* end = nullptr;
        const long width = wcstol(value, &end, 10);
        if (end != value && width >= 0) fixedGutterWidth_ = static_cast<int>(width);
    } else {
        CRichEditUI::SetAttribute(pstrName, pstrValue);
    }
}

void CRichEditUIEx::DoInit() {
    CRichEditUI::DoInit();
    if (showLineNumbers_) SetEventMask(GetEventMask() | ENM_CHANGE);
    ComputeGutter();
    LRESULT ignored = 0;
    TxSendMessage(EM_EXLIMITTEXT, 0, GetLimitText(), &ignored);
}

void CRichEditUIEx::ComputeGutter() {
    if (!showLineNumbers_) return;
    if (fixedGutterWidth_ > 0) {
        gutterWidth_ = Scale(fixedGutterWidth_);
    } else {
        const SIZE digit = m_pManager ? DuiLib::CRenderEngine::NewGetTextSize(nullptr, m_pManager, L"0", GetFont(),
                                                                              DT_SINGLELINE, 9999)
                                      : SIZE{Scale(8), 0};
        int digits = lineCount_ > 0 ? static_cast<int>(std::log10(static_cast<double>(lineCount_))) + 1 : 1;
        if (digits < 2) digits = 2;
        gutterWidth_ = digit.cx * digits + Scale(8);
    }
    RECT inset = GetInset();
    const int left = Unscale(gutterWidth_);
    if (inset.left != left) {
        inset.left = left;
        SetInset(inset);
    }
}

void CRichEditUIEx::RebuildLineTable() {
    // The text as the text services hold it (code page 1200), so that the
    // table's indexes are the services' character positions.
    GETTEXTLENGTHEX lengthQuery = {GTL_NUMCHARS | GTL_PRECISE, 1200};
    LRESULT characters = 0;
    TxSendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&lengthQuery), 0, &characters);
    std::wstring buffer(static_cast<size_t>(characters) + 1, L'\0');
    GETTEXTEX query = {static_cast<DWORD>(buffer.size() * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr, nullptr};
    LRESULT copied = 0;
    TxSendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&query), reinterpret_cast<LPARAM>(&buffer[0]), &copied);
    buffer.resize(static_cast<size_t>(copied));
    textCache_ = buffer.c_str();
    lineTable_.clear();
    lineTable_.insert(0);
    const wchar_t* text = textCache_.GetData();
    const long length = textCache_.GetLength();
    for (long i = 0; i < length; ++i) {
        // "\r\n" is one break, a lone "\r" or "\n" one each.
        if (text[i] == L'\n' || (text[i] == L'\r' && text[i + 1] != L'\n')) lineTable_.insert(i + 1);
    }
    textCache_.Empty();
    lineCount_ = static_cast<int>(lineTable_.size());
}

void CRichEditUIEx::OnTxNotify(DWORD iNotify, void* pv) {
    CRichEditUI::OnTxNotify(iNotify, pv);
    if (iNotify != EN_CHANGE || !showLineNumbers_) return;
    RebuildLineTable();
    ComputeGutter();
}

void CRichEditUIEx::SetPos(RECT rc, bool bNeedInvalidate) {
    CRichEditUI::SetPos(rc, bNeedInvalidate);
    if (GetWordWrap() && showLineNumbers_) {
        lineCount_ = GetLineCount();
        ComputeGutter();
    }
}

void CRichEditUIEx::DoPaint(HDC hDC, const RECT& rcPaint) {
    RECT clip;
    if (!m_pManager || !::IntersectRect(&clip, &rcPaint, &m_rcItem)) return;
    CRichEditUI::DoPaint(hDC, rcPaint);
    if (!showLineNumbers_) return;
    const int saved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, clip.left, clip.top, clip.right, clip.bottom);
    // A rounded border keeps the gutter inside its corners.
    const SIZE round = GetBorderRound();
    if (round.cx > 0 || round.cy > 0) {
        HRGN corners = ::CreateRoundRectRgn(m_rcItem.left, m_rcItem.top, m_rcItem.right + 1, m_rcItem.bottom + 1,
                                            Scale(round.cx), Scale(round.cy));
        ::ExtSelectClipRgn(hDC, corners, RGN_AND);
        ::DeleteObject(corners);
    }
    const RECT gutter = {m_rcItem.left, m_rcItem.top, m_rcItem.left + gutterWidth_, m_rcItem.bottom};
    if (gutterColour_) DuiLib::CRenderEngine::DrawColor(hDC, gutter, gutterColour_);
    const int count = GetLineCount();
    for (int line = GetFirstVisibleLine(); line >= 0 && line < count; ++line) {
        const long index = LineIndex(line);
        if (index < 0) break;
        auto entry = lineTable_.find(index);
        if (entry == lineTable_.end()) continue;  // a wrapped continuation
        const POINT at = GetCharPos(index);
        if (at.y >= rcPaint.bottom || at.y >= m_rcItem.bottom) break;
        wchar_t number[16];
        swprintf(number, 16, L"%d", static_cast<int>(std::distance(lineTable_.begin(), entry)) + 1);
        RECT box = {m_rcItem.left + Scale(4), at.y, m_rcItem.left + gutterWidth_ - Scale(4), m_rcItem.bottom};
        DuiLib::CRenderEngine::DrawText(hDC, m_pManager, box, number, numberColour_, GetFont(),
                                        DT_RIGHT | DT_SINGLELINE | DT_TOP);
    }
    ::RestoreDC(hDC, saved);
}

void CRichEditUIEx::SetScrollPos(SIZE szPos, bool bMsg) {
    (void)bMsg;
    const SIZE before = GetScrollPos();
    DuiLib::CScrollBarUI* vertical = GetVerticalScrollBar();
    if (vertical && vertical->IsVisible() && szPos.cy != before.cy) {
        ScrollTextTo(szPos.cy);
        SyncScrollBars();
        // Text services that would not go where the bar asked (they went
        // back instead) leave the bar where it was.
        if (szPos.cy > before.cy && vertical->GetScrollPos() < before.cy) vertical->SetScrollPos(before.cy);
    }
    DuiLib::CScrollBarUI* horizontal = GetHorizontalScrollBar();
    if (horizontal && horizontal->IsVisible() && szPos.cx != before.cx) {
        horizontal->SetScrollPos(szPos.cx);
        LRESULT ignored = 0;
        TxSendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, horizontal->GetScrollPos()), 0, &ignored);
    }
}

void CRichEditUIEx::ScrollTextTo(int barPosition) {
    ITextServices* services = GetTextServices();
    DuiLib::CScrollBarUI* vertical = GetVerticalScrollBar();
    if (!services || !vertical) return;
    LONG min = 0, max = 0, pos = 0, page = 0;
    BOOL enabled = FALSE;
    if (FAILED(services->TxGetVScroll(&min, &max, &pos, &page, &enabled))) return;
    // The bar's position in the services' own range.
    const LONG servicesRange = std::max<LONG>(0, max - min - page);
    const int barRange = vertical->GetScrollRange();
    LONG target = barRange > 0 ? min + static_cast<LONG>(::MulDiv(barPosition, servicesRange, barRange)) : barPosition;
    target = std::max<LONG>(min, std::min<LONG>(target, min + servicesRange));
    // A thumb position carries 16 bits; past that the text services read it
    // as a share of their range (thumb x max / 0xFFFF).
    const LONG thumb = max > 0xFFFF ? static_cast<LONG>(::MulDiv(target, 0xFFFF, max)) : target;
    LRESULT ignored = 0;
    TxSendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(thumb)), 0, &ignored);
    if (FAILED(services->TxGetVScroll(&min, &max, &pos, &page, &enabled))) return;
    // Services that took it otherwise are walked there by lines, to within
    // a page.
    const LONG slack = std::max<LONG>(page, 1);
    for (LONG last = -1; std::labs(target - pos) > slack && pos != last;) {
        last = pos;
        TxSendMessage(WM_VSCROLL, target > pos ? SB_LINEDOWN : SB_LINEUP, 0, &ignored);
        if (FAILED(services->TxGetVScroll(&min, &max, &pos, &page, &enabled))) return;
    }
}
