#include "UIlib.h"
#include "core/UIParse.h"
#include "CListUI.h"
#include "ListScrollCode.h"

#include "CListHeaderUI.h"
#include "CListContainerElementUI.h"
#include "CListInfoAttributes.h"
#include "CListLabelElementUI.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"List", CListUI)

CListUI::CListUI(bool bTrackHover) : m_pHeader(new CListHeaderUI), m_bTrackHover(bTrackHover) {}

CListUI::~CListUI() { delete m_pHeader; }

LPCTSTR CListUI::GetClass() const { return L"ListUI"; }

LPVOID CListUI::GetInterface(LPCTSTR pstrName) {
    if (UIParse::SameName(pstrName, L"List")) return this;
    if (UIParse::SameName(pstrName, L"IList")) return static_cast<IListUI*>(this);
    if (UIParse::SameName(pstrName, L"IListOwner")) return static_cast<IListOwnerUI*>(this);
    return CListBodyUI::GetInterface(pstrName);
}

UINT CListUI::GetControlFlags() const { return UIFLAG_TABSTOP; }

CContainerUI* CListUI::GetList() const { return const_cast<CListUI*>(this); }

void CListUI::IndicesChangedFrom(int from) { m_iStaleIndexFrom = std::min(m_iStaleIndexFrom, std::max(0, from)); }

void CListUI::UpdateItemIndices() {
    if (m_iStaleIndexFrom == INT_MAX) return;
    const int from = m_iStaleIndexFrom;
    // Cleared first: a row's SetIndex that asks an index finds them current.
    m_iStaleIndexFrom = INT_MAX;
    for (int i = from; i < GetCount(); ++i) {
        if (IListItemUI* row = static_cast<IListItemUI*>(GetItemAt(i)->GetInterface(L"ListItem")))
            row->SetIndex(i);
    }
}

bool CListUI::SetItemIndex(CControlUI* pControl, int iIndex) {
    int old = GetItemIndex(pControl);
    if (old < 0) return false;
    CControlUI* selected = m_iCurSel >= 0 ? GetItemAt(m_iCurSel) : nullptr;
    if (!CVerticalLayoutUI::SetItemIndex(pControl, iIndex)) return false;
    IndicesChangedFrom(std::min(old, iIndex));
    if (selected) m_iCurSel = GetItemIndex(selected);
    return true;
}

bool CListUI::Add(CControlUI* pControl) { return AddAt(pControl, GetCount()); }

bool CListUI::AddAt(CControlUI* pControl, int iIndex) {
    if (!pControl) return false;
    // Rows first: filling a long list asks each new row this once.
    auto* row = static_cast<IListItemUI*>(pControl->GetInterface(L"ListItem"));
    if (!row && pControl->GetInterface(L"ListHeader")) {
        if (pControl == m_pHeader) return true;
        // A header from the layout replaces the built-in one.
        if (m_pManager) m_pManager->ReapObjects(m_pHeader);
        delete m_pHeader;
        m_pHeader = static_cast<CListHeaderUI*>(pControl);
        if (m_pManager) m_pManager->InitControls(m_pHeader, this);
        NeedUpdate();
        return true;
    }
    if (!row && pControl->GetInterface(L"ListHeaderItem")) return m_pHeader->Add(pControl);
    if (iIndex < 0 || iIndex > GetCount()) iIndex = GetCount();
    if (row) row->SetOwner(this);
    if (!CVerticalLayoutUI::AddAt(pControl, iIndex)) return false;
    if (row) row->SetIndex(iIndex);
    IndicesChangedFrom(iIndex + 1);
    if (m_iCurSel >= iIndex) ++m_iCurSel;
    if (m_iHotItem >= iIndex) ++m_iHotItem;
    return true;
}

bool CListUI::Remove(CControlUI* pControl, bool bDoNotDestroy) {
    if (pControl && pControl->GetInterface(L"ListHeaderItem")) return m_pHeader->Remove(pControl, bDoNotDestroy);
    int index = GetItemIndex(pControl);
    return index >= 0 && RemoveAt(index, bDoNotDestroy);
}

bool CListUI::RemoveAt(int iIndex, bool bDoNotDestroy) {
    CControlUI* item = GetItemAt(iIndex);
    if (!item) return false;
    if (bDoNotDestroy) {
        if (IListItemUI* row = static_cast<IListItemUI*>(item->GetInterface(L"ListItem"))) {
            row->Select(false, false);
            row->SetOwner(nullptr);
        }
    }
    if (!CVerticalLayoutUI::RemoveAt(iIndex, bDoNotDestroy)) return false;
    IndicesChangedFrom(iIndex);
    // The selection follows its row; a removed selection is cleared.
    if (m_iCurSel == iIndex) m_iCurSel = -1;
    else if (m_iCurSel > iIndex) --m_iCurSel;
    if (m_iHotItem == iIndex) m_iHotItem = -1;
    else if (m_iHotItem > iIndex) --m_iHotItem;
    return true;
}

void CListUI::RemoveAll() {
    m_iCurSel = -1;
    m_iHotItem = -1;
    m_iStaleIndexFrom = INT_MAX;
    CVerticalLayoutUI::RemoveAll();
}

bool CListUI::SelectItem(int iIndex, bool bTakeFocus, bool bTriggerEvent) {
    if (iIndex == m_iCurSel && iIndex >= 0) return true;
    // Every change of the selection says whether a key made it: a later
    // selection by mouse or by code is not one made by keyboard.
    m_bSelectByKeyboard = m_bKeyboardSelecting;
    int old = m_iCurSel;
    if (old >= 0) {
        m_iCurSel = -1;
        if (CControlUI* prev = GetItemAt(old))
            if (IListItemUI* row = static_cast<IListItemUI*>(prev->GetInterface(L"ListItem"))) row->Select(false, false);
    }
    CControlUI* item = iIndex >= 0 ? GetItemAt(iIndex) : nullptr;
    IListItemUI* row = item ? static_cast<IListItemUI*>(item->GetInterface(L"ListItem")) : nullptr;
    if (!row || !item->IsVisible() || !item->IsEnabled()) return false;
    m_iCurSel = iIndex;
    if (!row->Select(true, bTriggerEvent)) {
        m_iCurSel = -1;
        return false;
    }
    EnsureVisible(iIndex);
    if (bTakeFocus) item->SetFocus();
    if (bTriggerEvent && m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMSELECT, iIndex, old);
    return true;
}

void CListUI::OnHoverItemChanged(int iIndex) {
    if (!m_bTrackHover || iIndex == m_iHotItem) return;
    int old = m_iHotItem;
    m_iHotItem = iIndex;
    CControlUI* prev = GetItemAt(old);
    if (IListItemUI* row = prev ? static_cast<IListItemUI*>(prev->GetInterface(L"ListItem")) : nullptr)
        row->HoverItem(false);
}

int CListUI::StepSelectable(int from, int step) const {
    for (int i = from + step; i >= 0 && i < GetCount(); i += step) {
        CControlUI* item = GetItemAt(i);
        if (item->GetInterface(L"ListItem") && item->IsVisible() && item->IsEnabled()) return i;
    }
    return -1;
}

int CListUI::PageRows() const {
    CControlUI* item = GetItemAt(m_iCurSel >= 0 ? m_iCurSel : 0);
    int rowHeight = item ? item->GetHeight() : 0;
    RECT rc = m_rcItem;
    if (rowHeight <= 0) return 1;
    return std::max(1, int((rc.bottom - rc.top) / rowHeight) - 1);
}

bool CListUI::SelectItemByKeyboard(int iIndex, bool bTakeFocus) {
    m_bKeyboardSelecting = true;
    const bool selected = SelectItem(iIndex, bTakeFocus, true);
    m_bKeyboardSelecting = false;
    return selected;
}

void CListUI::SelectByKeyboard(int iIndex) {
    if (iIndex < 0) return;
    SelectItemByKeyboard(iIndex, true);
    if (m_bTrackHover && m_iCurSel == iIndex) {
        OnHoverItemChanged(iIndex);
        if (auto* row = static_cast<IListItemUI*>(GetItemAt(iIndex)->GetInterface(L"ListItem"))) row->HoverItem(true);
    }
}

int CListUI::GetNextItem(bool bForward) const {
    const int count = GetCount();
    if (!bForward) {
        int next = StepSelectable(m_iCurSel < 0 ? count : m_iCurSel, -1);
        if (next < 0 && m_bWrapSelect) next = StepSelectable(count, -1);
        return next;
    }
    int next = StepSelectable(m_iCurSel, 1);
    if (next < 0 && m_bWrapSelect) next = StepSelectable(-1, 1);
    return next;
}

void CListUI::GetVisibleItemsRange(int& first, int& last) const {
    first = last = -1;
    RECT view = GetPos();
    const RECT inset = GetInset(true);
    view.top += inset.top;
    view.bottom -= inset.bottom;
    if (view.bottom <= view.top) return;
    for (int i = 0, count = GetCount(); i < count; ++i) {
        CControlUI* row = GetItemAt(i);
        if (!row || !row->IsVisible()) continue;
        const RECT pos = row->GetPos();
        if (pos.bottom <= pos.top || pos.bottom <= view.top) continue;
        if (pos.top >= view.bottom) break;
        if (first < 0) first = i;
        last = i;
    }
}

bool CListUI::HandleKey(UINT key) {
    int count = GetCount();
    switch (key) {
    case VK_UP:
    case VK_DOWN:
        SelectByKeyboard(GetNextItem(key == VK_DOWN));
        return true;
    case VK_PRIOR:
    case VK_NEXT: {
        bool up = key == VK_PRIOR;
        int target = m_iCurSel + (up ? -PageRows() : PageRows());
        target = std::min(std::max(target, 0), count - 1);
        int next = FindSelectable(target, !up);
        if (next < 0) next = FindSelectable(target, up);
        SelectByKeyboard(next);
        return true;
    }
    case VK_HOME:
        SelectByKeyboard(StepSelectable(-1, 1));
        return true;
    case VK_END:
        SelectByKeyboard(StepSelectable(count, -1));
        return true;
    case VK_RETURN:
        if (CControlUI* item = GetItemAt(m_iCurSel)) item->Activate();
        return true;
    default:
        return false;
    }
}

void CListUI::DoEvent(TEventUI& event) {
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        if (m_pParent) m_pParent->DoEvent(event);
        else CVerticalLayoutUI::DoEvent(event);
        return;
    }
    switch (event.Type) {
    case UIEVENT_KEYDOWN:
        if (IsKeyboardEnabled() && HandleKey(EventKey(event))) return;
        break;
    case UIEVENT_SCROLLWHEEL:
        if (CScrollBarUI* bar = GetVerticalScrollBar(); bar && bar->IsVisible()) {
            ScrollByWheel(short(HIWORD(event.wParam)));
        } else if (m_pParent) {
            m_pParent->DoEvent(event);  // an outer container may scroll instead
        }
        return;
    default:
        break;
    }
    CVerticalLayoutUI::DoEvent(event);
}

void CListUI::EnsureVisible(int iIndex) {
    if (CControlUI* item = GetItemAt(iIndex)) CVerticalLayoutUI::EnsureVisible(item);
}

void CListUI::EnsureVisibleEx(int iIndex) {
    CControlUI* item = GetItemAt(iIndex);
    if (!item) return;
    if (IsUpdateNeeded() || item->IsUpdateNeeded() || IsRectEmpty(&item->GetPos())) SetPos(m_rcItem, false);
    EnsureVisible(iIndex);
}

void CListUI::Scroll(int dx, int dy) {
    SIZE pos = GetScrollPos();
    SetScrollPos({pos.cx + dx, pos.cy + dy});
}

void CListUI::SetItemHeight(int cy) {
    if (CScrollBarUI* bar = GetVerticalScrollBar()) bar->SetLineSize(cy);
}

int CListUI::HeaderHeight(bool bScaled) {
    if (!m_pHeader->IsVisible() || m_pHeader->GetCount() == 0) return 0;
    SIZE avail = {m_rcItem.right - m_rcItem.left, m_rcItem.bottom - m_rcItem.top};
    return m_pHeader->EstimateSize(avail, bScaled).cy;
}

void CListUI::SetPos(RECT rc, bool bNeedInvalidate) {
    // The header takes the top of the list: the rows are laid out below it
    // as if the top inset were that much larger. Its height is measured at
    // the new size, so the rectangle is taken first; the size event is
    // raised here, once header and columns are in place.
    const bool sizeChanged = !EqualRect(&rc, &m_rcItem);
    m_rcItem = rc;
    int header = HeaderHeight(false);
    RECT inset = m_rcInset;
    m_rcInset.top += header;
    CVerticalLayoutUI::SetPos(rc, bNeedInvalidate);
    m_rcInset = inset;
    RECT pad = GetInset(true);
    RECT rcHeader = {rc.left + pad.left, rc.top + pad.top, rc.right - pad.right, rc.top + pad.top + Scale(header)};
    if (CScrollBarUI* bar = GetVerticalScrollBar(); bar && bar->IsVisible()) {
        RECT barPos = bar->GetPos();
        barPos.top = std::max(barPos.top, rcHeader.bottom);
        bar->SetPos(barPos, false);
    }
    m_pHeader->SetPos(header > 0 ? rcHeader : RECT{rc.left, rc.top, rc.right, rc.top}, false);
    // Rows draw their columns where the header's titles are.
    m_ListInfo.nColumns = 0;
    for (int i = 0; header > 0 && i < m_pHeader->GetCount() && m_ListInfo.nColumns < UILIST_MAX_COLUMNS; ++i) {
        CControlUI* title = m_pHeader->GetItemAt(i);
        if (title->IsVisible()) m_ListInfo.rcColumn[m_ListInfo.nColumns++] = title->GetPos();
    }
    if (m_pManager) m_pManager->SendNotify(this, L"listupdated");
    if (sizeChanged) OnSize(this);
}

void CListUI::SetScrollPos(SIZE szPos, bool bMsg) {
    const int before = GetScrollPos().cy;
    CVerticalLayoutUI::SetScrollPos(szPos, bMsg);
    const int after = GetScrollPos().cy;
    if (after != before && m_pManager && m_pVerticalScrollBar)
        m_pManager->SendNotify(m_pVerticalScrollBar, L"listscroll", static_cast<WPARAM>(GetListScrollCode(*this)));
}

ListScrollCode GetListScrollCode(const CContainerUI& list) {
    const int position = list.GetScrollPos().cy;
    if (position <= 0) return kListScrolledToTop;
    return position >= list.GetScrollRange().cy ? kListScrolledToEnd : kListScrolledBetween;
}

void CListUI::Move(SIZE szOffset, bool bNeedInvalidate) {
    CVerticalLayoutUI::Move(szOffset, bNeedInvalidate);
    if (m_pHeader->IsVisible()) m_pHeader->Move(szOffset, false);
    for (int i = 0; i < m_ListInfo.nColumns; ++i) OffsetRect(&m_ListInfo.rcColumn[i], szOffset.cx, szOffset.cy);
}

SIZE CListUI::EstimateSize(SIZE szAvailable, bool bScaled) {
    SIZE sz = CVerticalLayoutUI::EstimateSize(szAvailable, bScaled);
    if (sz.cy > 0 && GetFixedHeight() == 0) sz.cy += HeaderHeight(bScaled);
    return sz;
}

void CListUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
    m_pHeader->SetManager(pManager, this, bInit);
    CVerticalLayoutUI::SetManager(pManager, pParent, bInit);
}

CControlUI* CListUI::FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags) {
    if ((uFlags & UIFIND_VISIBLE) && !IsVisible()) return nullptr;
    if (CControlUI* hit = m_pHeader->FindControl(Proc, pData, uFlags)) return hit;
    return CVerticalLayoutUI::FindControl(Proc, pData, uFlags);
}

void CListUI::DoPaint(HDC hDC, const RECT& rcPaint) {
    RECT clip;
    if (!IntersectRect(&clip, &rcPaint, &m_rcItem)) return;
    CVerticalLayoutUI::DoPaint(hDC, rcPaint);
    if (m_pHeader->IsVisible()) m_pHeader->DoPaint(hDC, rcPaint);
}

void CListUI::SetVisible(bool bVisible) {
    CVerticalLayoutUI::SetVisible(bVisible);
    m_pHeader->SetInternVisible(IsVisible());
}

void CListUI::SetInternVisible(bool bVisible) {
    CVerticalLayoutUI::SetInternVisible(bVisible);
    m_pHeader->SetInternVisible(IsVisible());
}

void CListUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (ApplyListInfoAttribute(m_ListInfo, pstrName, pstrValue)) {
        Invalidate();
    } else if (_wcsicmp(pstrName, L"header") == 0) {
        m_pHeader->SetVisible(_wcsicmp(pstrValue, L"hidden") != 0);
        NeedUpdate();
    } else if (_wcsicmp(pstrName, L"headerbkimage") == 0) {
        m_pHeader->SetBkImage(pstrValue);
    } else if (_wcsicmp(pstrName, L"wrapselect") == 0) {
        m_bWrapSelect = ParseListBool(pstrValue);
    } else {
        CVerticalLayoutUI::SetAttribute(pstrName, pstrValue);
    }
}

}  // namespace DuiLib
