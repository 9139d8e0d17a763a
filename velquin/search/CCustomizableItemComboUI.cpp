// The customizable combo: attributes, rows and selection, keys, opening.
#include "search/CCustomizableItemComboUI.h"

#include <cwchar>

#include "search/CComboDropDownWindow.h"

namespace {

constexpr UINT kStateOpen = 0x10;
const wchar_t* const kStateNames[5] = {L"normalimage", L"hotimage", L"pushedimage", L"focusedimage", L"disabledimage"};

DWORD ParseColour(LPCTSTR value) {
    if (*value == L'#') ++value;
    return static_cast<DWORD>(wcstoul(value, nullptr, 16));
}

}  // namespace

CCustomizableItemComboUI::CCustomizableItemComboUI() {
    m_ListInfo.nFont = -1;
    m_ListInfo.dwTextColor = 0xFF000000;
    m_ListInfo.dwDisabledTextColor = 0xFF808080;
}

CCustomizableItemComboUI::~CCustomizableItemComboUI() {
    if (m_pDropDown) {
        m_pDropDown->Close();
        if (DuiLib::CVerticalLayoutUI* list = m_pDropDown->GetList()) list->RemoveAll();
    }
    FreeRemovedRows();
}

// Rows removed while the drop-down window exists may still be in its list:
// they are destroyed once it has let them go.
void CCustomizableItemComboUI::KeepRemovedRow(DuiLib::CControlUI* row) {
    if (row) m_removedWhileShown.push_back(row);
}

void CCustomizableItemComboUI::FreeRemovedRows() {
    std::vector<DuiLib::CControlUI*> rows;
    rows.swap(m_removedWhileShown);
    for (DuiLib::CControlUI* row : rows) delete row;
}

LPVOID CCustomizableItemComboUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"Combo") == 0) return this;
    if (pstrName && wcscmp(pstrName, L"IListOwner") == 0) return static_cast<DuiLib::IListOwnerUI*>(this);
    return CContainerUI::GetInterface(pstrName);
}

UINT CCustomizableItemComboUI::GetControlFlags() const {
    return IsKeyboardEnabled() ? UIFLAG_TABSTOP : 0;
}

void CCustomizableItemComboUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    const std::wstring name = pstrName;
    bool known = true;
    if (name == L"textpadding") {
        swscanf(pstrValue, L"%ld,%ld,%ld,%ld", &m_rcTextPadding.left, &m_rcTextPadding.top, &m_rcTextPadding.right,
                &m_rcTextPadding.bottom);
    } else if (name == L"font") {
        m_iFont = static_cast<int>(wcstol(pstrValue, nullptr, 10));
    } else if (name == L"textcolor") {
        m_dwTextColor = ParseColour(pstrValue);
    } else if (name == L"pushedtextcolor") {
        m_dwPushedTextColor = ParseColour(pstrValue);
    } else if (name == L"disabledtextcolor") {
        m_dwDisabledTextColor = ParseColour(pstrValue);
    } else if (name == L"foreimage") {
        m_sForeImageAttr = pstrValue;
    } else if (name == L"dropbox") {
        m_sDropBoxAttributes = pstrValue;
    } else if (name == L"dropboxsize") {
        SIZE logical = {0, 0};
        swscanf(pstrValue, L"%ld,%ld", &logical.cx, &logical.cy);
        m_uDropBoxScale = GetScaleFactor() ? GetScaleFactor() : 100;
        m_szDropBox = {Scale(logical.cx), Scale(logical.cy)};
    } else if (name == L"xoffset") {
        m_nXOffset = static_cast<int>(wcstol(pstrValue, nullptr, 10));
    } else if (name == L"popupedit") {
        m_bPopupEdit = wcscmp(pstrValue, L"true") == 0;
    } else {
        known = false;
        for (int i = 0; i < 5; ++i) {
            if (name == kStateNames[i]) {
                m_sStateImages[i] = pstrValue;
                known = true;
            } else if (name == std::wstring(L"empty_") + kStateNames[i]) {
                m_sEmptyImages[i] = pstrValue;
                known = true;
            }
        }
    }
    // The container sees every attribute too.
    CContainerUI::SetAttribute(pstrName, pstrValue);
    if (known) Invalidate();
}

DuiLib::IListItemUI* CCustomizableItemComboUI::RowAt(int iIndex) const {
    DuiLib::CControlUI* row = GetItemAt(iIndex);
    return row ? static_cast<DuiLib::IListItemUI*>(row->GetInterface(L"ListItem")) : nullptr;
}

bool CCustomizableItemComboUI::SelectItem(int iIndex, bool, bool) {
    // A row being selected tells its owner again: that is not a new choice.
    if (m_bSelecting) return true;
    if (IsVisible() && !m_bKeyboardSelection) CloseDropDown();
    m_bKeyboardSelection = false;
    return SelectItemAt(iIndex, true);
}

bool CCustomizableItemComboUI::SelectItemAndMark(int iIndex) {
    if (IsVisible() && !m_bKeyboardSelection) CloseDropDown();
    m_bKeyboardSelection = false;
    const bool selected = SelectItemAt(iIndex, false);
    if (IsVisible()) m_bListChangedByUser = true;
    return selected;
}

bool CCustomizableItemComboUI::SelectItemFromKeyboard(int iIndex) {
    m_bKeyboardSelection = true;
    return SelectItem(iIndex, true, true);
}

bool CCustomizableItemComboUI::SelectItemAt(int iIndex, bool notify) {
    if (iIndex == m_iCurSel) return true;
    const int previous = m_iCurSel;
    if (DuiLib::IListItemUI* old = RowAt(m_iCurSel)) old->Select(false, false);
    m_iCurSel = -1;
    if (GetCount() == 0 || iIndex < 0) return false;
    DuiLib::CControlUI* control = GetItemAt(iIndex);
    DuiLib::IListItemUI* row = RowAt(iIndex);
    if (!control || !row || !control->IsEnabled()) return false;
    m_iCurSel = iIndex;
    m_bSelecting = true;
    row->Select(true, false);
    m_bSelecting = false;
    if (notify) CContainerUI::SetText(control->GetText());
    else m_sText = control->GetText();
    if (notify && m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMSELECT, iIndex, previous);
    Invalidate();
    return true;
}

void CCustomizableItemComboUI::SetHotItem(int iIndex) {
    if (iIndex == m_iHotIndex) return;
    if (DuiLib::IListItemUI* old = RowAt(m_iHotIndex)) old->HoverItem(false);
    m_iHotIndex = iIndex;
    if (RowAt(iIndex) && m_pDropDown && m_pDropDown->GetHWND())
        DuiLib::CAccProxy::AccNotifyEvent(EVENT_OBJECT_FOCUS, m_pDropDown->GetHWND(), GetItemAt(iIndex), 0);
}

DuiLib::CDuiString CCustomizableItemComboUI::GetText() const {
    DuiLib::CControlUI* row = GetItemAt(m_iCurSel);
    return row ? row->GetText() : DuiLib::CDuiString();
}

void CCustomizableItemComboUI::SetText(LPCTSTR pstrText) {
    CContainerUI::SetText(pstrText);
    DuiLib::CControlUI* selected = GetItemAt(m_iCurSel);
    if (selected && selected->GetText() == pstrText) return;
    for (int i = 0; i < GetCount(); ++i) {
        if (GetItemAt(i)->GetText() == pstrText) {
            SelectItemAt(i, true);
            return;
        }
    }
}

void CCustomizableItemComboUI::RenumberFrom(int first) {
    for (int i = first < 0 ? 0 : first; i < GetCount(); ++i)
        if (DuiLib::IListItemUI* row = RowAt(i)) row->SetIndex(i);
}

bool CCustomizableItemComboUI::Add(DuiLib::CControlUI* pControl) {
    return AddAt(pControl, GetCount());
}

bool CCustomizableItemComboUI::AddAt(DuiLib::CControlUI* pControl, int iIndex) {
    if (m_bCloseOnChange) CloseDropDown();
    if (!CContainerUI::AddAt(pControl, iIndex)) return false;
    if (auto* row = static_cast<DuiLib::IListItemUI*>(pControl->GetInterface(L"ListItem"))) {
        row->SetOwner(this);
        row->SetIndex(iIndex);
    }
    RenumberFrom(iIndex + 1);
    if (m_iCurSel >= iIndex) ++m_iCurSel;
    return true;
}

bool CCustomizableItemComboUI::Remove(DuiLib::CControlUI* pControl, bool bDoNotDestroy) {
    const int index = GetItemIndex(pControl);
    return index >= 0 && RemoveAt(index, bDoNotDestroy);
}

bool CCustomizableItemComboUI::RemoveAt(int iIndex, bool bDoNotDestroy) {
    if (m_bCloseOnChange) CloseDropDown();
    DuiLib::CControlUI* row = GetItemAt(iIndex);
    if (!row) return false;
    // A drop-down window still holds the row: it is destroyed when the
    // window has closed.
    const bool held = m_pDropDown != nullptr;
    if (!CContainerUI::RemoveAt(iIndex, bDoNotDestroy || held)) return false;
    if (held && !bDoNotDestroy) KeepRemovedRow(row);
    RenumberFrom(iIndex);
    if (iIndex == m_iCurSel) {
        m_iCurSel = -1;
        const int nearest = FindSelectable(iIndex - 1 < 0 ? 0 : iIndex - 1, false);
        if (nearest >= 0) SelectItem(nearest, false, true);
    } else if (iIndex < m_iCurSel) {
        --m_iCurSel;
    }
    return true;
}

void CCustomizableItemComboUI::RemoveAll() {
    CloseDropDown();
    m_iCurSel = -1;
    m_iHotIndex = -1;
    const bool held = m_pDropDown != nullptr;
    while (GetCount() > 0) {
        DuiLib::CControlUI* row = GetItemAt(GetCount() - 1);
        CContainerUI::RemoveAt(GetCount() - 1, held);
        if (held) KeepRemovedRow(row);
    }
}

bool CCustomizableItemComboUI::SetItemIndex(DuiLib::CControlUI* pControl, int iIndex) {
    const int old = GetItemIndex(pControl);
    if (old < 0 || old == iIndex) return old >= 0;
    DuiLib::CControlUI* selected = GetItemAt(m_iCurSel);
    if (!CContainerUI::SetItemIndex(pControl, iIndex)) return false;
    RenumberFrom(old < iIndex ? old : iIndex);
    if (selected) m_iCurSel = GetItemIndex(selected);
    return true;
}

bool CCustomizableItemComboUI::IsDropDownOpen() const {
    return m_pDropDown && m_pDropDown->GetHWND() && ::IsWindow(m_pDropDown->GetHWND()) && !m_pDropDown->IsClosing();
}

void CCustomizableItemComboUI::CloseDropDown() {
    if (m_pDropDown) m_pDropDown->Close();
}

bool CCustomizableItemComboUI::Activate() {
    if (!CControlUI::Activate() || GetCount() == 0) return false;
    if (IsDropDownOpen()) {
        m_pDropDown->RepositionDropDown();
        if (DuiLib::IListItemUI* row = RowAt(m_iCurSel)) row->HoverItem(true);
        return true;
    }
    if (m_pDropDown) return false;  // closing: its loop is still unwinding
    std::weak_ptr<int> alive = GetLifeToken();
    m_pDropDown = new CComboDropDownWindow();
    m_iSelectedAtOpen = m_iCurSel;
    if (m_pManager) m_pManager->SendNotify(this, L"cmb_before_dropdown");
    if (alive.expired()) return false;
    if (!m_pDropDown->InitDropDown(this, m_iCurSel)) {
        delete m_pDropDown;
        m_pDropDown = nullptr;
        return false;
    }
    m_uButtonState |= kStateOpen;
    Invalidate();
    if (m_pManager) m_pManager->SendNotify(this, L"cmb_after_dropdown");
    CComboDropDownWindow* dropDown = m_pDropDown;
    dropDown->RunLoop();
    // The combo may have gone with its window while the loop ran.
    delete dropDown;
    if (alive.expired()) return true;
    m_pDropDown = nullptr;
    m_uButtonState &= ~kStateOpen;
    Invalidate();
    if (m_pManager && m_pManager->GetFocus() == this && ::GetActiveWindow() == m_pManager->GetPaintWindow())
        DuiLib::CAccProxy::AccNotifyEvent(EVENT_OBJECT_FOCUS, m_pManager->GetPaintWindow(), this, 0);
    return true;
}

void CCustomizableItemComboUI::OnDropDownClosed() {
    // The window's list has let every row go.
    FreeRemovedRows();
    std::weak_ptr<int> alive = GetLifeToken();
    if (m_pManager) m_pManager->SendNotify(this, L"cmb_dropdown_closed");
    if (alive.expired()) return;
    SetHotItem(-1);
    for (int i = 0; i < GetCount(); ++i) {
        DuiLib::CControlUI* row = GetItemAt(i);
        row->SetManager(m_pManager, this, false);
        row->SetPos({0, 0, 0, 0}, false);
    }
}

void CCustomizableItemComboUI::OnFilterTextChanged(const DuiLib::CDuiString& text) {
    if (text == m_sFilterText || !m_pDataProvider) return;
    m_sFilterText = text;
    m_pDataProvider->OnComboFilterTextChanged(text, this);
    if (m_pManager) m_pManager->SetFocus(this, false);
}

void CCustomizableItemComboUI::SetPos(RECT rc, bool bNeedInvalidate) {
    if (!IsDropDownOpen())
        for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetPos({0, 0, 0, 0}, false);
    CControlUI::SetPos(rc, bNeedInvalidate);
}

void CCustomizableItemComboUI::SetEnabled(bool bEnable) {
    CContainerUI::SetEnabled(bEnable);
    if (!bEnable) m_uButtonState = 0;
}

SIZE CCustomizableItemComboUI::EstimateSize(SIZE szAvailable, bool bScaled) {
    return CControlUI::EstimateSize(szAvailable, bScaled);
}

void CCustomizableItemComboUI::ReLayout() {
    // Text padding is kept logical; the drop-down size follows the new scale.
    const UINT scale = GetScaleFactor() ? GetScaleFactor() : 100;
    if (scale != m_uDropBoxScale) {
        m_szDropBox.cx = ::MulDiv(m_szDropBox.cx, static_cast<int>(scale), static_cast<int>(m_uDropBoxScale));
        m_szDropBox.cy = ::MulDiv(m_szDropBox.cy, static_cast<int>(scale), static_cast<int>(m_uDropBoxScale));
        m_uDropBoxScale = scale;
    }
    CContainerUI::ReLayout();
}

void CCustomizableItemComboUI::SetComboVisible(bool visible) {
    m_bCloseOnChange = visible;
    if (visible && IsDropDownOpen()) m_pDropDown->RefillDropDownList();
    SetDropListVisible(visible);
    SetVisible(visible);
}

void CCustomizableItemComboUI::SetDropListVisible(bool visible) {
    if (IsDropDownOpen()) m_pDropDown->SetListVisible(visible);
}

void CCustomizableItemComboUI::ClearFilterText() {
    if (!m_bPopupEdit) return;
    if (IsDropDownOpen()) m_pDropDown->ClearSearchText();
    else m_sFilterText.Empty();
}

void CCustomizableItemComboUI::SetFooterVisible(bool visible) {
    if (!m_bFooterEnabled) {
        m_bFooterVisible = false;
        return;
    }
    m_bFooterVisible = visible;
    if (IsDropDownOpen()) m_pDropDown->SetFooterVisible(visible);
}

void CCustomizableItemComboUI::SetFooterText(LPCTSTR text) {
    m_sFooterText = text ? text : L"";
    if (IsDropDownOpen()) m_pDropDown->SetFooterText(m_sFooterText);
}

void CCustomizableItemComboUI::SetNormalImage(LPCTSTR image) {
    m_sStateImages[0] = image ? image : L"";
    Invalidate();
}

void CCustomizableItemComboUI::SetArrowImage(LPCTSTR image) {
    m_sArrowImage = image ? image : L"";
    Invalidate();
}

void CCustomizableItemComboUI::GetDropBoxLogicSize(SIZE& size) const {
    const int scale = static_cast<int>(m_uDropBoxScale ? m_uDropBoxScale : 100);
    size = {::MulDiv(m_szDropBox.cx, 100, scale), ::MulDiv(m_szDropBox.cy, 100, scale)};
}

void CCustomizableItemComboUI::GetTextPaddingLogic(RECT& rect) const {
    rect = m_rcTextPadding;
}

void CCustomizableItemComboUI::DoEvent(DuiLib::TEventUI& event) {
    if (!IsMouseEnabled() && event.Type > DuiLib::UIEVENT__MOUSEBEGIN && event.Type < DuiLib::UIEVENT__MOUSEEND) {
        if (m_pParent) m_pParent->DoEvent(event);
        else CContainerUI::DoEvent(event);
        return;
    }
    switch (event.Type) {
    case DuiLib::UIEVENT_BUTTONDOWN:
        if (IsEnabled()) Activate();
        return;
    case DuiLib::UIEVENT_KEYDOWN:
        OnKeyDown(event);
        return;
    case DuiLib::UIEVENT_SCROLLWHEEL:
        if (IsDropDownOpen() && m_pDropDown->GetList()) m_pDropDown->GetList()->DoEvent(event);
        return;
    case DuiLib::UIEVENT_MOUSEENTER:
        if (::PtInRect(&m_rcItem, event.ptMouse)) {
            m_uButtonState |= UISTATE_HOT;
            Invalidate();
        }
        return;
    case DuiLib::UIEVENT_MOUSELEAVE:
        m_uButtonState &= ~UISTATE_HOT;
        Invalidate();
        return;
    case DuiLib::UIEVENT_MOUSEMOVE:
    case DuiLib::UIEVENT_CONTEXTMENU:
        return;
    default:
        CContainerUI::DoEvent(event);
        return;
    }
}

void CCustomizableItemComboUI::OnKeyDown(DuiLib::TEventUI& event) {
    const bool open = IsDropDownOpen();
    switch (event.chKey) {
    case VK_RETURN:
        // Selecting again closes the drop-down.
        if (open) SelectItem(m_iCurSel, true, true);
        else Activate();
        return;
    case VK_ESCAPE:
        if (!open) return;
        if (RowAt(m_iSelectedAtOpen)) SelectItem(m_iSelectedAtOpen, true, true);
        CloseDropDown();
        return;
    case VK_UP:
    case VK_DOWN: {
        if (!open) {
            Activate();
            return;
        }
        const bool down = event.chKey == VK_DOWN;
        const int from = m_iCurSel < 0 ? (down ? 0 : GetCount() - 1) : m_iCurSel + (down ? 1 : -1);
        const int target = from < 0 ? -1 : FindSelectable(from, down);
        if (!down && (target < 0 || (m_iCurSel == 0 && target == m_iCurSel))) {
            m_pDropDown->FocusSearchEdit();
            return;
        }
        if (target < 0 || target == m_iCurSel || !RowAt(target)) return;
        SetHotItem(target);
        RowAt(target)->HoverItem(true);
        SelectItemFromKeyboard(target);
        m_pDropDown->ScrollItemIntoView(target, false);
        Invalidate();
        return;
    }
    default:
        CContainerUI::DoEvent(event);
        return;
    }
}
