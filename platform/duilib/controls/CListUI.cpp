#include "CListUI.h"

#include "CListBodyUI.h"
#include "CListHeaderUI.h"
#include "CListContainerElementUI.h"
#include "CListInfoAttributes.h"
#include "CListLabelElementUI.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"List", CListUI)

CListUI::CListUI(bool bTrackHover) : m_bTrackHover(bTrackHover) {
    m_pHeader = new CListHeaderUI;
    m_pList = new CListBodyUI(this);
    CVerticalLayoutUI::Add(m_pHeader);
    CVerticalLayoutUI::Add(m_pList);
}

LPCTSTR CListUI::GetClass() const { return L"ListUI"; }

LPVOID CListUI::GetInterface(LPCTSTR pstrName) {
    if (_wcsicmp(pstrName, L"List") == 0) return this;
    if (_wcsicmp(pstrName, L"IList") == 0) return static_cast<IListUI*>(this);
    if (_wcsicmp(pstrName, L"IListOwner") == 0) return static_cast<IListOwnerUI*>(this);
    return CVerticalLayoutUI::GetInterface(pstrName);
}

UINT CListUI::GetControlFlags() const { return UIFLAG_TABSTOP; }

CContainerUI* CListUI::GetList() const { return m_pList; }

CControlUI* CListUI::GetItemAt(int iIndex) const { return m_pList->GetItemAt(iIndex); }
int CListUI::GetItemIndex(CControlUI* pControl) const { return m_pList->GetItemIndex(pControl); }
int CListUI::GetCount() const { return m_pList->GetCount(); }
int CListUI::FindSelectable(int iIndex, bool bForward) const { return m_pList->FindSelectable(iIndex, bForward); }

void CListUI::AdoptRow(CControlUI* pControl) {
    if (IListItemUI* row = static_cast<IListItemUI*>(pControl->GetInterface(L"ListItem"))) row->SetOwner(this);
}

void CListUI::Reindex(int from) {
    for (int i = std::max(0, from); i < m_pList->GetCount(); ++i) {
        if (IListItemUI* row = static_cast<IListItemUI*>(m_pList->GetItemAt(i)->GetInterface(L"ListItem")))
            row->SetIndex(i);
    }
}

bool CListUI::SetItemIndex(CControlUI* pControl, int iIndex) {
    int old = m_pList->GetItemIndex(pControl);
    if (old < 0) return false;
    CControlUI* selected = m_iCurSel >= 0 ? m_pList->GetItemAt(m_iCurSel) : nullptr;
    if (!m_pList->SetItemIndex(pControl, iIndex)) return false;
    Reindex(std::min(old, iIndex));
    if (selected) m_iCurSel = m_pList->GetItemIndex(selected);
    return true;
}

bool CListUI::Add(CControlUI* pControl) { return AddAt(pControl, m_pList->GetCount()); }

bool CListUI::AddAt(CControlUI* pControl, int iIndex) {
    if (!pControl) return false;
    if (pControl->GetInterface(L"ListHeader")) {
        // A header from the layout replaces the built-in one.
        CVerticalLayoutUI::Remove(m_pHeader);
        m_pHeader = static_cast<CListHeaderUI*>(pControl);
        return CVerticalLayoutUI::AddAt(pControl, 0);
    }
    if (pControl->GetInterface(L"ListHeaderItem")) return m_pHeader->Add(pControl);
    if (iIndex < 0 || iIndex > m_pList->GetCount()) iIndex = m_pList->GetCount();
    AdoptRow(pControl);
    if (!m_pList->AddAt(pControl, iIndex)) return false;
    Reindex(iIndex);
    if (m_iCurSel >= iIndex) ++m_iCurSel;
    if (m_iHotItem >= iIndex) ++m_iHotItem;
    return true;
}

bool CListUI::Remove(CControlUI* pControl, bool bDoNotDestroy) {
    if (pControl && pControl->GetInterface(L"ListHeader")) return CVerticalLayoutUI::Remove(pControl, bDoNotDestroy);
    if (pControl && pControl->GetInterface(L"ListHeaderItem")) return m_pHeader->Remove(pControl, bDoNotDestroy);
    int index = m_pList->GetItemIndex(pControl);
    return index >= 0 && RemoveAt(index, bDoNotDestroy);
}

bool CListUI::RemoveAt(int iIndex, bool bDoNotDestroy) {
    CControlUI* item = m_pList->GetItemAt(iIndex);
    if (!item) return false;
    if (bDoNotDestroy) {
        if (IListItemUI* row = static_cast<IListItemUI*>(item->GetInterface(L"ListItem"))) {
            row->Select(false, false);
            row->SetOwner(nullptr);
        }
    }
    if (!m_pList->RemoveAt(iIndex, bDoNotDestroy)) return false;
    Reindex(iIndex);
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
    m_pList->RemoveAll();
}

bool CListUI::SelectItem(int iIndex, bool bTakeFocus, bool bTriggerEvent) {
    if (iIndex == m_iCurSel && iIndex >= 0) return true;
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
    if (prev && prev->GetInterface(L"ListItem")) {
        if (CListLabelElementUI* label = static_cast<CListLabelElementUI*>(prev->GetInterface(L"ListLabelElement")))
            label->HoverItem(false);
        else if (auto* box = static_cast<CListContainerElementUI*>(prev->GetInterface(L"ListContainerElement")))
            box->HoverItem(false);
    }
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
    RECT rc = m_pList->GetPos();
    if (rowHeight <= 0) return 1;
    return std::max(1, int((rc.bottom - rc.top) / rowHeight) - 1);
}

void CListUI::SelectByKeyboard(int iIndex) {
    if (iIndex < 0) return;
    m_bSelectByKeyboard = true;
    SelectItem(iIndex, true, true);
    if (m_bTrackHover && m_iCurSel == iIndex) {
        OnHoverItemChanged(iIndex);
        CControlUI* item = GetItemAt(iIndex);
        if (auto* label = static_cast<CListLabelElementUI*>(item->GetInterface(L"ListLabelElement"))) label->HoverItem(true);
        else if (auto* box = static_cast<CListContainerElementUI*>(item->GetInterface(L"ListContainerElement")))
            box->HoverItem(true);
    }
}

bool CListUI::HandleKey(UINT key) {
    int count = GetCount();
    switch (key) {
    case VK_UP: {
        int next = StepSelectable(m_iCurSel < 0 ? count : m_iCurSel, -1);
        if (next < 0 && m_bWrapSelect) next = StepSelectable(count, -1);
        SelectByKeyboard(next);
        return true;
    }
    case VK_DOWN: {
        int next = StepSelectable(m_iCurSel, 1);
        if (next < 0 && m_bWrapSelect) next = StepSelectable(-1, 1);
        SelectByKeyboard(next);
        return true;
    }
    case VK_PRIOR:
    case VK_NEXT: {
        bool up = key == VK_PRIOR;
        int target = m_iCurSel + (up ? -PageRows() : PageRows());
        target = std::min(std::max(target, 0), count - 1);
        int next = m_pList->FindSelectable(target, !up);
        if (next < 0) next = m_pList->FindSelectable(target, up);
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
        if (IsKeyboardEnabled() && HandleKey(event.chKey ? UINT(event.chKey) : UINT(event.wParam))) return;
        break;
    case UIEVENT_SCROLLWHEEL:
        if (CScrollBarUI* bar = m_pList->GetVerticalScrollBar(); bar && bar->IsVisible()) {
            if (short(HIWORD(event.wParam)) > 0) LineUp();
            else LineDown();
        } else if (m_pParent) {
            m_pParent->DoEvent(event);  // an outer container may scroll instead
        }
        return;
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS:
        Invalidate();
        return;
    default:
        break;
    }
    CVerticalLayoutUI::DoEvent(event);
}

void CListUI::EnsureVisible(int iIndex) {
    if (CControlUI* item = GetItemAt(iIndex)) m_pList->EnsureVisible(item);
}

void CListUI::EnsureVisibleEx(int iIndex) {
    if (IsUpdateNeeded() || m_pList->IsUpdateNeeded()) SetPos(m_rcItem, false);
    EnsureVisible(iIndex);
}

void CListUI::Scroll(int dx, int dy) {
    SIZE pos = m_pList->GetScrollPos();
    m_pList->SetScrollPos({pos.cx + dx, pos.cy + dy});
}

void CListUI::SetItemHeight(int cy) {
    if (CScrollBarUI* bar = m_pList->GetVerticalScrollBar()) bar->SetLineSize(cy);
}

SIZE CListUI::GetScrollPos() const { return m_pList->GetScrollPos(); }
SIZE CListUI::GetScrollRange() const { return m_pList->GetScrollRange(); }
void CListUI::SetScrollPos(SIZE szPos, bool bMsg) { m_pList->SetScrollPos(szPos, bMsg); }
void CListUI::LineUp() { m_pList->LineUp(); }
void CListUI::LineDown() { m_pList->LineDown(); }
void CListUI::PageUp() { m_pList->PageUp(); }
void CListUI::PageDown() { m_pList->PageDown(); }
void CListUI::HomeUp() { m_pList->HomeUp(); }
void CListUI::EndDown() { m_pList->EndDown(); }
void CListUI::EnableScrollBar(bool bEnableVertical, bool bEnableHorizontal) {
    m_pList->EnableScrollBar(bEnableVertical, bEnableHorizontal);
}
CScrollBarUI* CListUI::GetVerticalScrollBar() const { return m_pList->GetVerticalScrollBar(); }
CScrollBarUI* CListUI::GetHorizontalScrollBar() const { return m_pList->GetHorizontalScrollBar(); }

void CListUI::SetPos(RECT rc, bool bNeedInvalidate) {
    CVerticalLayoutUI::SetPos(rc, bNeedInvalidate);
    // Rows draw their columns where the header's titles are.
    m_ListInfo.nColumns = 0;
    if (!m_pHeader || !m_pHeader->IsVisible()) return;
    for (int i = 0; i < m_pHeader->GetCount() && m_ListInfo.nColumns < UILIST_MAX_COLUMNS; ++i) {
        CControlUI* title = m_pHeader->GetItemAt(i);
        if (title->IsVisible()) m_ListInfo.rcColumn[m_ListInfo.nColumns++] = title->GetPos();
    }
}

void CListUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (ApplyListInfoAttribute(m_ListInfo, pstrName, pstrValue)) {
        Invalidate();
    } else if (_wcsicmp(pstrName, L"header") == 0) {
        m_pHeader->SetVisible(_wcsicmp(pstrValue, L"hidden") != 0);
    } else if (_wcsicmp(pstrName, L"headerbkimage") == 0) {
        m_pHeader->SetBkImage(pstrValue);
    } else if (_wcsicmp(pstrName, L"wrapselect") == 0) {
        m_bWrapSelect = ParseListBool(pstrValue);
    } else if (_wcsicmp(pstrName, L"vscrollbar") == 0 || _wcsicmp(pstrName, L"hscrollbar") == 0 ||
               _wcsicmp(pstrName, L"childpadding") == 0 || _wcsicmp(pstrName, L"vscrollbarstyle") == 0 ||
               _wcsicmp(pstrName, L"hscrollbarstyle") == 0) {
        m_pList->SetAttribute(pstrName, pstrValue);
    } else {
        CVerticalLayoutUI::SetAttribute(pstrName, pstrValue);
    }
}

}  // namespace DuiLib
