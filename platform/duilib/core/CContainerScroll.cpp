#include <algorithm>

#include "UIlib.h"
#include "core/ContainerInternal.h"
#include "core/PaintManagerInternal.h"

namespace DuiLib {

SIZE CContainerUI::GetScrollPos() const
{
    SIZE sz = {0, 0};
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) sz.cy = m_pVerticalScrollBar->GetScrollPos();
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible()) sz.cx = m_pHorizontalScrollBar->GetScrollPos();
    return sz;
}

SIZE CContainerUI::GetScrollRange() const
{
    SIZE sz = {0, 0};
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) sz.cy = m_pVerticalScrollBar->GetScrollRange();
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible()) sz.cx = m_pHorizontalScrollBar->GetScrollRange();
    return sz;
}

void CContainerUI::SetScrollPos(SIZE szPos, bool bMsg)
{
    // Invalidated before its scroll bars move: they lie within it, so what
    // they invalidate then takes no second call to the window server.
    auto moves = [](CScrollBarUI* bar, int pos) {
        return bar && bar->IsVisible() && std::max(0, std::min(pos, bar->GetScrollRange())) != bar->GetScrollPos();
    };
    if (moves(m_pVerticalScrollBar, szPos.cy) || moves(m_pHorizontalScrollBar, szPos.cx)) Invalidate();
    int cx = 0, cy = 0;
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) {
        int old = m_pVerticalScrollBar->GetScrollPos();
        m_pVerticalScrollBar->SetScrollRange(m_pVerticalScrollBar->GetScrollRange());
        m_bScrollProcess = true;
        m_pVerticalScrollBar->SetScrollPos(szPos.cy);
        m_bScrollProcess = false;
        cy = m_pVerticalScrollBar->GetScrollPos() - old;
    }
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible()) {
        int old = m_pHorizontalScrollBar->GetScrollPos();
        m_bScrollProcess = true;
        m_pHorizontalScrollBar->SetScrollPos(szPos.cx);
        m_bScrollProcess = false;
        cx = m_pHorizontalScrollBar->GetScrollPos() - old;
    }
    if (cx == 0 && cy == 0) return;
    {
        // The container is invalid as a whole: what its children invalidate
        // while they move is within it.
        PaintManagerInternal::CInvalidationCover cover(m_pManager);
        Invalidate();
        if (!ContainerInternal::ShiftRowsLazily(this, SIZE{-cx, -cy})) {
            for (int i = 0; i < GetCount(); ++i) {
                CControlUI* p = GetItemAt(i);
                if (p->IsVisible() && !p->IsFloat()) p->Move(SIZE{-cx, -cy}, false);
            }
        }
    }
    if (bMsg && m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_SCROLL, static_cast<WPARAM>(cx), static_cast<LPARAM>(cy));
}

static int LineOf(CScrollBarUI* sb) { return sb ? sb->GetLineSize() : 8; }

// A wheel notch moves the lines the system's wheel setting names (three
// unless the user chose otherwise), each as high as a line of the window's
// default text; the "one screen" setting moves a page. Several notches in
// one message move that many times as far.
int CContainerUI::WheelDistance(short delta) const
{
    const int notches = delta / WHEEL_DELTA != 0 ? delta / WHEEL_DELTA : (delta > 0 ? 1 : -1);
    UINT lines = 3;
    if (!::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) lines = 3;
    if (lines == WHEEL_PAGESCROLL) {
        const RECT content = GetContentRect(m_rcItem);
        return notches * static_cast<int>(content.bottom - content.top);
    }
    int lineHeight = Scale(16);
    if (m_pManager) {
        if (TFontInfo* font = m_pManager->GetDefaultFontInfo(); font && font->tm.tmHeight > 0)
            lineHeight = font->tm.tmHeight + font->tm.tmExternalLeading;
    }
    return notches * static_cast<int>(lines) * lineHeight;
}

void CContainerUI::ScrollByWheel(short delta)
{
    SIZE s = GetScrollPos();
    s.cy -= WheelDistance(delta);
    SetScrollPos(s);
}

void CContainerUI::LineUp() { SIZE s = GetScrollPos(); s.cy -= LineOf(m_pVerticalScrollBar); SetScrollPos(s); }
void CContainerUI::LineDown() { SIZE s = GetScrollPos(); s.cy += LineOf(m_pVerticalScrollBar); SetScrollPos(s); }
void CContainerUI::PageUp() { SIZE s = GetScrollPos(); s.cy -= GetContentRect(m_rcItem).bottom - GetContentRect(m_rcItem).top; SetScrollPos(s); }
void CContainerUI::PageDown() { SIZE s = GetScrollPos(); s.cy += GetContentRect(m_rcItem).bottom - GetContentRect(m_rcItem).top; SetScrollPos(s); }
void CContainerUI::HomeUp() { SIZE s = GetScrollPos(); s.cy = 0; SetScrollPos(s); }
void CContainerUI::EndDown() { SIZE s = GetScrollPos(); s.cy = GetScrollRange().cy; SetScrollPos(s); }
void CContainerUI::LineLeft() { SIZE s = GetScrollPos(); s.cx -= LineOf(m_pHorizontalScrollBar); SetScrollPos(s); }
void CContainerUI::LineRight() { SIZE s = GetScrollPos(); s.cx += LineOf(m_pHorizontalScrollBar); SetScrollPos(s); }
void CContainerUI::PageLeft() { SIZE s = GetScrollPos(); s.cx -= GetContentRect(m_rcItem).right - GetContentRect(m_rcItem).left; SetScrollPos(s); }
void CContainerUI::PageRight() { SIZE s = GetScrollPos(); s.cx += GetContentRect(m_rcItem).right - GetContentRect(m_rcItem).left; SetScrollPos(s); }
void CContainerUI::HomeLeft() { SIZE s = GetScrollPos(); s.cx = 0; SetScrollPos(s); }
void CContainerUI::EndRight() { SIZE s = GetScrollPos(); s.cx = GetScrollRange().cx; SetScrollPos(s); }

void CContainerUI::EnableScrollBar(bool bEnableVertical, bool bEnableHorizontal)
{
    if (bEnableVertical && !m_pVerticalScrollBar) {
        m_pVerticalScrollBar = new CScrollBarUI;
        m_pVerticalScrollBar->SetOwner(this);
        m_pVerticalScrollBar->SetManager(m_pManager, nullptr, false);
        m_pVerticalScrollBar->SetVisible(false);
    } else if (!bEnableVertical && m_pVerticalScrollBar) {
        delete m_pVerticalScrollBar;
        m_pVerticalScrollBar = nullptr;
    }
    if (bEnableHorizontal && !m_pHorizontalScrollBar) {
        m_pHorizontalScrollBar = new CScrollBarUI;
        m_pHorizontalScrollBar->SetHorizontal(true);
        m_pHorizontalScrollBar->SetOwner(this);
        m_pHorizontalScrollBar->SetManager(m_pManager, nullptr, false);
        m_pHorizontalScrollBar->SetVisible(false);
    } else if (!bEnableHorizontal && m_pHorizontalScrollBar) {
        delete m_pHorizontalScrollBar;
        m_pHorizontalScrollBar = nullptr;
    }
    NeedUpdate();
}

// rc: the container's rectangle; required sizes: the content's, in pixels.
void CContainerUI::ProcessScrollBar(RECT rc, int cxRequired, int cyRequired)
{
    RECT inset = GetInset(true);
    if (m_pVerticalScrollBar) {
        int avail = rc.bottom - rc.top - inset.top - inset.bottom;
        if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible()) avail -= m_pHorizontalScrollBar->GetFixedHeight(true);
        if (cyRequired > avail) {
            m_pVerticalScrollBar->SetScrollRange(cyRequired - avail);
            m_pVerticalScrollBar->SetVisible(true);
            int w = m_pVerticalScrollBar->GetFixedWidth(true);
            RECT r = {rc.right - w, rc.top, rc.right, rc.bottom};
            if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible()) r.bottom -= m_pHorizontalScrollBar->GetFixedHeight(true);
            m_pVerticalScrollBar->SetPos(r, false);
        } else if (m_pVerticalScrollBar->IsVisible()) {
            m_pVerticalScrollBar->SetScrollPos(0);
            m_pVerticalScrollBar->SetScrollRange(0);
            m_pVerticalScrollBar->SetVisible(false);
        }
    }
    if (m_pHorizontalScrollBar) {
        int avail = rc.right - rc.left - inset.left - inset.right;
        if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) avail -= m_pVerticalScrollBar->GetFixedWidth(true);
        if (cxRequired > avail) {
            m_pHorizontalScrollBar->SetScrollRange(cxRequired - avail);
            m_pHorizontalScrollBar->SetVisible(true);
            int h = m_pHorizontalScrollBar->GetFixedHeight(true);
            RECT r = {rc.left, rc.bottom - h, rc.right, rc.bottom};
            if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) r.right -= m_pVerticalScrollBar->GetFixedWidth(true);
            m_pHorizontalScrollBar->SetPos(r, false);
        } else if (m_pHorizontalScrollBar->IsVisible()) {
            m_pHorizontalScrollBar->SetScrollPos(0);
            m_pHorizontalScrollBar->SetScrollRange(0);
            m_pHorizontalScrollBar->SetVisible(false);
        }
    }
}

void CContainerUI::EnsureVisible(CControlUI* pControl)
{
    if (!pControl || !m_pVerticalScrollBar || !m_pVerticalScrollBar->IsVisible()) return;
    RECT content = GetContentRect(m_rcItem);
    RECT r = pControl->GetPos();
    SIZE pos = GetScrollPos();
    if (r.top < content.top) pos.cy -= content.top - r.top;
    else if (r.bottom > content.bottom) pos.cy += r.bottom - content.bottom;
    else return;
    SetScrollPos(pos);
}

} // namespace DuiLib
