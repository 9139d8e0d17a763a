#include <algorithm>
#include <climits>
#include <cwctype>

#include "UIlib.h"
#include "core/UIParse.h"
#include "CListLabelElementUI.h"
#include "TextLineSelection.h"

#include "CListUI.h"

namespace DuiLib {

namespace {

// The font a list draws its label rows in.
HFONT ListFont(CPaintManagerUI* manager, IListOwnerUI* owner) {
    if (!manager) return nullptr;
    TListInfoUI* info = owner ? owner->GetListInfo() : nullptr;
    return manager->GetFont(info ? info->nFont : -1);
}

}  // namespace

DUI_REGISTER_CONTROL(L"ListLabelElement", CListLabelElementUI)

LPCTSTR CListLabelElementUI::GetClass() const { return L"ListLabelElementUI"; }

LPVOID CListLabelElementUI::GetInterface(LPCTSTR pstrName) {
    if (UIParse::SameName(pstrName, L"ListItem")) return static_cast<IListItemUI*>(this);
    if (UIParse::SameName(pstrName, L"ListLabelElement") || UIParse::SameName(pstrName, L"ListElement")) return this;
    return CControlUI::GetInterface(pstrName);
}

SIZE CListLabelElementUI::EstimateSize(SIZE szAvailable, bool bScaled) {
    SIZE sz = CControlUI::EstimateSize(szAvailable, bScaled);
    if (sz.cy == 0 && m_pManager) {
        // Without a fixed height a row is one line of the list's font.
        TListInfoUI* info = m_core.GetOwner() ? m_core.GetOwner()->GetListInfo() : nullptr;
        TFontInfo* font = m_pManager->GetFontInfo(info ? info->nFont : -1);
        RECT pad = info ? info->rcTextPadding : RECT{0, 0, 0, 0};
        int pixels = (font ? font->tm.tmHeight : Scale(16)) + Scale(8) + Scale(pad.top + pad.bottom);
        sz.cy = bScaled ? pixels : Unscale(pixels);
    }
    return sz;
}

void CListLabelElementUI::DoPaint(HDC hDC, const RECT& rcPaint) {
    RECT clip;
    if (!IntersectRect(&clip, &rcPaint, &m_rcItem)) return;
    m_core.PaintBk(hDC);
    if (m_sBkImage.GetLength()) PaintBkImage(hDC);
    if (m_nSelStart >= 0 && m_nSelEnd > m_nSelStart && m_pManager) {
        RECT text = TextRect();
        RECT band = {CharX(m_nSelStart), text.top, CharX(m_nSelEnd), text.bottom};
        CRenderEngine::DrawColor(hDC, band, m_pManager->GetDefaultSelectedBkColor());
    }
    DrawItemText(hDC, m_rcItem);
    m_core.PaintLines(hDC);
    PaintBorder(hDC);
}

RECT CListLabelElementUI::TextRect() const {
    IListOwnerUI* owner = m_core.GetOwner();
    TListInfoUI* info = owner ? owner->GetListInfo() : nullptr;
    RECT pad = info ? ScaledRect(info->rcTextPadding) : RECT{0, 0, 0, 0};
    return {m_rcItem.left + pad.left, m_rcItem.top + pad.top, m_rcItem.right - pad.right, m_rcItem.bottom - pad.bottom};
}


int CListLabelElementUI::CharX(int index) const {
    if (!m_pManager) return TextRect().left;
    return TextLineCharX(ListFont(m_pManager, m_core.GetOwner()), m_sText, index, TextRect());
}

int CListLabelElementUI::CharIndexAt(POINT pt) const {
    return TextLineCharIndexAt(ListFont(m_pManager, m_core.GetOwner()), m_sText, m_rcItem, TextRect(), pt);
}

void CListLabelElementUI::SelectContent(const tagContentSelect& select) {
    int start = -1, end = -1;
    SelectTextLine(ListFont(m_pManager, m_core.GetOwner()), m_sText, m_rcItem, TextRect(), select, start, end);
    if (start == m_nSelStart && end == m_nSelEnd) return;
    m_nSelStart = start;
    m_nSelEnd = end;
    Invalidate();
}

void CListLabelElementUI::GetSelectedContent(tagSelectedContent& content) {
    if (m_nSelStart < 0 || m_nSelEnd <= m_nSelStart) return;
    if (!content.sText.IsEmpty()) content.sText += L"\r\n";
    content.sText += CDuiString(m_sText.GetData() + m_nSelStart, m_nSelEnd - m_nSelStart);
}

void CListLabelElementUI::DrawItemText(HDC hDC, const RECT& rcItem) {
    IListOwnerUI* owner = m_core.GetOwner();
    TListInfoUI* info = owner ? owner->GetListInfo() : nullptr;
    TListInfoUI fallback;
    if (!info) info = &fallback;
    RECT pad = ScaledRect(info->rcTextPadding);
    DWORD color = GetAdjustColor(m_core.TextColor());
    CListUI* list = m_core.GetOwnerControl() ? static_cast<CListUI*>(m_core.GetOwnerControl()->GetInterface(L"List")) : nullptr;
    IListCallbackUI* callback = list ? list->GetTextCallback() : nullptr;
    int columns = callback ? info->nColumns : 0;
    for (int i = 0; i < (columns > 0 ? columns : 1); ++i) {
        RECT rc = rcItem;
        if (columns > 0) {
            rc.left = info->rcColumn[i].left;
            rc.right = info->rcColumn[i].right;
        }
        rc.left += pad.left;
        rc.right -= pad.right;
        rc.top += pad.top;
        rc.bottom -= pad.bottom;
        CDuiString text = columns > 0 ? CDuiString(callback->GetItemText(m_core.GetOwnerControl(), GetIndex(), i)) : m_sText;
        if (text.IsEmpty()) continue;
        if (info->bShowHtml) {
            int links = 0;
            CRenderEngine::DrawHtmlText(hDC, m_pManager, rc, text, color, nullptr, nullptr, links, info->nFont,
                                        info->uTextStyle);
        } else {
            CRenderEngine::DrawText(hDC, m_pManager, rc, text, color, info->nFont, info->uTextStyle);
        }
    }
}

}  // namespace DuiLib
