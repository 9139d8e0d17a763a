#include "CTabBarUI.h"

#include <algorithm>

#include "core/UIParse.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"TabBarSimpleItem", CTabBarSimpleItemUI)
DUI_REGISTER_CONTROL(L"HorizontalTabBar", CHorizontalTabBarUI)
DUI_REGISTER_CONTROL(L"BubbleOption", CBubbleOptionUI)

LPCTSTR CTabBarSimpleItemUI::GetClass() const { return L"TabBarSimpleItemUI"; }

LPVOID CTabBarSimpleItemUI::GetInterface(LPCTSTR pstrName)
{
    if (UIParse::SameName(pstrName, L"TabBarSimpleItem")) return this;
    return COptionUI::GetInterface(pstrName);
}

LPCTSTR CBubbleOptionUI::GetClass() const { return L"BubbleOptionUI"; }

LPVOID CBubbleOptionUI::GetInterface(LPCTSTR pstrName)
{
    if (UIParse::SameName(pstrName, L"BubbleOption")) return this;
    return CTabBarSimpleItemUI::GetInterface(pstrName);
}

void CBubbleOptionUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (_wcsicmp(pstrName, L"bubbletext") == 0) SetBubbleText(pstrValue);
    else if (_wcsicmp(pstrName, L"bubblebkimage") == 0) SetBubbleBkImage(pstrValue);
    else if (_wcsicmp(pstrName, L"showdot") == 0) ShowDot(pstrValue && _wcsicmp(pstrValue, L"true") == 0);
    else CTabBarSimpleItemUI::SetAttribute(pstrName, pstrValue);
}

void CBubbleOptionUI::SetBubbleText(LPCTSTR text)
{
    if (m_sBubbleText == (text ? text : L"")) return;
    m_sBubbleText = text ? text : L"";
    Invalidate();
}

void CBubbleOptionUI::ShowDot(bool show)
{
    if (m_bDot == show) return;
    m_bDot = show;
    Invalidate();
}

void CBubbleOptionUI::SetBubbleBkImage(LPCTSTR image)
{
    m_sBubbleBkImage = image ? image : L"";
    Invalidate();
}

void CBubbleOptionUI::SetBubbleRect(const RECT& rc)
{
    if (::EqualRect(&m_rcBubble, &rc)) return;
    m_rcBubble = rc;
    Invalidate();
}

void CBubbleOptionUI::SetDotPos(POINT pt)
{
    if (m_ptDot.x == pt.x && m_ptDot.y == pt.y) return;
    m_ptDot = pt;
    Invalidate();
}

RECT CBubbleOptionUI::GetBubblePos() const
{
    int shift = 0;
    return PlaceBubble(shift);
}

RECT CBubbleOptionUI::PlaceBubble(int& textShift) const
{
    RECT rc = {};
    textShift = 0;
    if (m_sBubbleText.IsEmpty()) return rc;
    const int height = Scale(16);
    const int width = (std::max)(height, Scale(8 + 7 * m_sBubbleText.GetLength()));
    // The bubble sits just after the centred text, kept inside its area (the
    // whole item unless its owner gave one) and cut to it. Where it would
    // not fit there, the text moves left to make room (as far as the item's
    // left edge), so the bubble never covers the text.
    RECT area = m_rcBubble;
    if (area.right <= area.left || area.bottom <= area.top)
        area = RECT{0, 0, m_rcItem.right - m_rcItem.left, m_rcItem.bottom - m_rcItem.top};
    int textWidth = 0;
    if (m_pManager && !m_sText.IsEmpty())
        textWidth = CRenderEngine::GetTextSize(m_pManager->GetPaintDC(), m_pManager, m_sText.GetData(), m_iFont,
                                               DT_SINGLELINE).cx;
    const int areaLeft = static_cast<int>(m_rcItem.left + area.left);
    const int areaRight = static_cast<int>(m_rcItem.left + area.right);
    const int textLeft = static_cast<int>(m_rcItem.left + m_rcItem.right - textWidth) / 2;
    int left = textLeft + textWidth + Scale(2);
    const int overflow = left + width - areaRight;
    if (overflow > 0 && textWidth > 0) {
        textShift = (std::min)(overflow, (std::max)(0, textLeft - static_cast<int>(m_rcItem.left)));
        left -= textShift;
    }
    left = (std::max)(areaLeft, (std::min)(left, areaRight - width));
    const int top = static_cast<int>(m_rcItem.top + area.top);
    rc = RECT{left, top, (std::min)(left + width, areaRight),
              (std::min)(top + height, static_cast<int>(m_rcItem.top + area.bottom))};
    return rc;
}

RECT CBubbleOptionUI::GetDotPos() const
{
    const int size = Scale(8);
    POINT at = m_ptDot;
    if (at.x < 0 || at.y < 0) at = POINT{(m_rcItem.right - m_rcItem.left) / 2 + Scale(3), Scale(6)};
    return {m_rcItem.left + at.x, m_rcItem.top + at.y, m_rcItem.left + at.x + size, m_rcItem.top + at.y + size};
}

void CBubbleOptionUI::PaintText(HDC hDC)
{
    int shift = 0;
    RECT rc = PlaceBubble(shift);
    // The text drawn where the bubble left it room.
    const RECT item = m_rcItem;
    ::OffsetRect(&m_rcItem, -shift, 0);
    CTabBarSimpleItemUI::PaintText(hDC);
    m_rcItem = item;
    if (!m_sBubbleText.IsEmpty()) {
        if (m_sBubbleBkImage.IsEmpty() ||
            !CRenderEngine::DrawImageString(hDC, m_pManager, rc, rc, m_sBubbleBkImage, nullptr)) {
            HBRUSH brush = ::CreateSolidBrush(RGB(0xE0, 0x28, 0x28));
            HGDIOBJ oldBrush = ::SelectObject(hDC, brush);
            HGDIOBJ oldPen = ::SelectObject(hDC, ::GetStockObject(NULL_PEN));
            // Without a pen the fill stops one pixel short of the right and
            // bottom given: handed the bubble's own rectangle it covers that
            // and nothing beyond, where a neighbour that does not repaint
            // would keep the red.
            const int radius = rc.bottom - rc.top;
            ::RoundRect(hDC, rc.left, rc.top, rc.right, rc.bottom, radius, radius);
            ::SelectObject(hDC, oldPen);
            ::SelectObject(hDC, oldBrush);
            ::DeleteObject(brush);
        }
        CRenderEngine::DrawText(hDC, m_pManager, rc, m_sBubbleText, 0xFFFFFFFF, m_iFont,
                                DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    if (m_bDot && m_sBubbleText.IsEmpty()) {
        const RECT dot = GetDotPos();
        HBRUSH brush = ::CreateSolidBrush(RGB(0xE0, 0x28, 0x28));
        HGDIOBJ oldBrush = ::SelectObject(hDC, brush);
        HGDIOBJ oldPen = ::SelectObject(hDC, ::GetStockObject(NULL_PEN));
        ::Ellipse(hDC, dot.left, dot.top, dot.right, dot.bottom);
        ::SelectObject(hDC, oldPen);
        ::SelectObject(hDC, oldBrush);
        ::DeleteObject(brush);
    }
}

LPCTSTR CHorizontalTabBarUI::GetClass() const { return L"HorizontalTabBarUI"; }

LPVOID CHorizontalTabBarUI::GetInterface(LPCTSTR pstrName)
{
    if (UIParse::SameName(pstrName, L"HorizontalTabBar") || UIParse::SameName(pstrName, L"TabBar")) return this;
    return CHorizontalLayoutUI::GetInterface(pstrName);
}

void CHorizontalTabBarUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (_wcsicmp(pstrName, L"wraparound") == 0) m_bWrapAround = pstrValue && _wcsicmp(pstrValue, L"true") == 0;
    else CHorizontalLayoutUI::SetAttribute(pstrName, pstrValue);
}

int CHorizontalTabBarUI::GetSelectedIndex() const
{
    for (int i = 0; i < GetCount(); ++i) {
        auto* option = static_cast<COptionUI*>(GetItemAt(i)->GetInterface(L"Option"));
        if (option && option->IsSelected()) return i;
    }
    return -1;
}

COptionUI* CHorizontalTabBarUI::GetSelectedItem() const
{
    int i = GetSelectedIndex();
    return i >= 0 ? static_cast<COptionUI*>(GetItemAt(i)->GetInterface(L"Option")) : nullptr;
}

COptionUI* CHorizontalTabBarUI::SwitchToNextTabItem(bool forward, bool wrap)
{
    const int count = GetCount();
    if (count == 0) return nullptr;
    const int from = GetSelectedIndex();
    const int step = forward ? 1 : -1;
    int i = from < 0 ? (forward ? -1 : count) : from;
    for (int tried = 0; tried < count; ++tried) {
        i += step;
        if (i < 0 || i >= count) {
            if (!wrap) return nullptr;
            i = (i + count) % count;
        }
        if (i == from) return nullptr;
        CControlUI* item = GetItemAt(i);
        auto* option = static_cast<COptionUI*>(item->GetInterface(L"Option"));
        if (!option || !item->IsVisible() || !item->IsEnabled()) continue;
        option->Selected(true);
        if (COptionUI* previous = from >= 0 ? static_cast<COptionUI*>(GetItemAt(from)->GetInterface(L"Option")) : nullptr)
            if (previous != option && previous->IsSelected() && !*previous->GetGroup()) previous->Selected(false);
        return option;
    }
    return nullptr;
}

}  // namespace DuiLib
