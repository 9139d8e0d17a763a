#include "CComboUI.h"

#include "CListComboLabelElementUI.h"
#include "core/UIParse.h"

#include "CComboWnd.h"
#include "CListInfoAttributes.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"Combo", CComboUI)

CComboUI::CComboUI() {
    m_ListInfo.uTextStyle = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    m_ListInfo.rcTextPadding = {4, 0, 4, 0};
}

CComboUI::~CComboUI() {
    if (m_pWindow) {
        // The popup must not hand rows back to a dead combo.
        HWND wnd = m_pWindow->GetHWND();
        m_pWindow->DetachOwner();
        ::DestroyWindow(wnd);
    }
    delete m_pEdit;
}

LPCTSTR CComboUI::GetClass() const { return L"ComboUI"; }

LPVOID CComboUI::GetInterface(LPCTSTR pstrName) {
    if (UIParse::SameName(pstrName, L"Combo")) return this;
    if (UIParse::SameName(pstrName, L"IListOwner")) return static_cast<IListOwnerUI*>(this);
    return CContainerUI::GetInterface(pstrName);
}

UINT CComboUI::GetControlFlags() const { return UIFLAG_TABSTOP; }

void CComboUI::DoInit() {
    if (m_iCurSel < 0 && GetCount() > 0 && m_sText.IsEmpty() && !m_pEdit) SelectItem(0, false, false);
}

void CComboUI::Reindex(int from) {
    for (int i = std::max(0, from); i < GetCount(); ++i)
        if (auto* row = static_cast<IListItemUI*>(GetItemAt(i)->GetInterface(L"ListItem"))) row->SetIndex(i);
}

bool CComboUI::Add(CControlUI* pControl) { return AddAt(pControl, GetCount()); }

bool CComboUI::AddAt(CControlUI* pControl, int iIndex) {
    if (!pControl) return false;
    if (iIndex < 0 || iIndex > GetCount()) iIndex = GetCount();
    if (auto* row = static_cast<IListItemUI*>(pControl->GetInterface(L"ListItem"))) row->SetOwner(this);
    if (!CContainerUI::AddAt(pControl, iIndex)) return false;
    Reindex(iIndex);
    if (m_iCurSel >= iIndex) ++m_iCurSel;
    return true;
}

bool CComboUI::Remove(CControlUI* pControl, bool bDoNotDestroy) {
    int index = GetItemIndex(pControl);
    return index >= 0 && RemoveAt(index, bDoNotDestroy);
}

bool CComboUI::RemoveAt(int iIndex, bool bDoNotDestroy) {
    if (m_pWindow) CloseDropDown();
    if (!CContainerUI::RemoveAt(iIndex, bDoNotDestroy)) return false;
    Reindex(iIndex);
    if (m_iCurSel == iIndex) m_iCurSel = -1;
    else if (m_iCurSel > iIndex) --m_iCurSel;
    return true;
}

void CComboUI::RemoveAll() {
    if (m_pWindow) CloseDropDown();
    m_iCurSel = -1;
    CContainerUI::RemoveAll();
}

bool CComboUI::SetItemIndex(CControlUI* pControl, int iIndex) {
    CControlUI* selected = GetItemAt(m_iCurSel);
    int old = GetItemIndex(pControl);
    if (!CContainerUI::SetItemIndex(pControl, iIndex)) return false;
    Reindex(std::min(old, iIndex));
    if (selected) m_iCurSel = GetItemIndex(selected);
    return true;
}

bool CComboUI::SelectItem(int iIndex, bool bTakeFocus, bool bTriggerEvent) {
    (void)bTakeFocus;  // the combo keeps the focus, not its rows
    if (iIndex == m_iCurSel && iIndex >= 0) return true;
    int old = m_iCurSel;
    if (CControlUI* prev = GetItemAt(old)) {
        m_iCurSel = -1;
        if (auto* row = static_cast<IListItemUI*>(prev->GetInterface(L"ListItem"))) row->Select(false, false);
    }
    CControlUI* item = iIndex >= 0 ? GetItemAt(iIndex) : nullptr;
    auto* row = item ? static_cast<IListItemUI*>(item->GetInterface(L"ListItem")) : nullptr;
    if (!row || !item->IsEnabled()) {
        Invalidate();
        return false;
    }
    m_iCurSel = iIndex;
    row->Select(true, false);
    // A row with a combo label shows that label in the closed combo.
    auto* labelled = static_cast<CListComboLabelElementUI*>(item->GetInterface(L"ListComboLabelElement"));
    m_sText = labelled ? labelled->GetComboText() : item->GetText();
    if (m_pEdit) m_pEdit->SetText(m_sText);
    if (m_pWindow) m_pWindow->EnsureVisible(iIndex);
    Invalidate();
    if (bTriggerEvent && m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMSELECT, iIndex, old);
    return true;
}

bool CComboUI::Activate() {
    if (!CControlUI::Activate() || m_pWindow || GetCount() == 0) return false;
    if (m_pManager) m_pManager->SendNotify(this, L"cmb_before_dropdown");
    m_pWindow = CComboWnd::Open(this);
    if (!m_pWindow) return false;
    if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_DROPDOWN);
    Invalidate();
    return true;
}

void CComboUI::CloseDropDown() {
    if (m_pWindow) ::SendMessageW(m_pWindow->GetHWND(), WM_CLOSE, 0, 0);
}

void CComboUI::OnDropClosed() {
    m_pWindow = nullptr;
    m_uButtonState &= ~UISTATE_PUSHED;
    Invalidate();
    if (m_pManager) m_pManager->SendNotify(this, L"cmb_dropdown_closed");
}

CDuiString CComboUI::GetText() const { return m_pEdit ? m_pEdit->GetText() : m_sText; }

void CComboUI::SetText(LPCTSTR pstrText) {
    m_sText = pstrText ? pstrText : L"";
    if (m_pEdit) m_pEdit->SetText(m_sText);
    Invalidate();
}

void CComboUI::SetEditable(bool bEditable) {
    if (bEditable == IsEditable()) return;
    if (!bEditable) {
        delete m_pEdit;
        m_pEdit = nullptr;
    } else {
        m_pEdit = new CEditUI;
        m_pEdit->SetText(m_sText);
        m_pEdit->OnNotify += MakeDelegate(this, &CComboUI::OnEditNotify);
        if (m_pManager) m_pEdit->SetManager(m_pManager, this, true);
    }
    NeedUpdate();
}

bool CComboUI::OnEditNotify(void* param) {
    TNotifyUI* msg = static_cast<TNotifyUI*>(param);
    if (msg && msg->sType == DUI_MSGTYPE_TEXTCHANGED && m_pManager) {
        m_sText = m_pEdit->GetText();
        m_pManager->SendNotify(this, DUI_MSGTYPE_TEXTCHANGED);
    }
    return true;
}

void CComboUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
    CContainerUI::SetManager(pManager, pParent, bInit);
    if (m_pEdit) m_pEdit->SetManager(pManager, this, bInit);
}

RECT CComboUI::TextRect() const {
    RECT pad = ScaledRect(m_rcTextPadding);
    return {m_rcItem.left + pad.left, m_rcItem.top + pad.top, m_rcItem.right - pad.right, m_rcItem.bottom - pad.bottom};
}

void CComboUI::SetPos(RECT rc, bool bNeedInvalidate) {
    // The rows are laid out by the drop window, not here.
    CControlUI::SetPos(rc, bNeedInvalidate);
    if (m_pEdit) m_pEdit->SetPos(TextRect(), bNeedInvalidate);
}

SIZE CComboUI::EstimateSize(SIZE szAvailable, bool bScaled) {
    SIZE sz = CControlUI::EstimateSize(szAvailable, bScaled);
    if (sz.cy == 0) sz.cy = bScaled ? Scale(24) : 24;
    return sz;
}

CControlUI* CComboUI::FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags) {
    if ((uFlags & UIFIND_VISIBLE) && !IsVisible()) return nullptr;
    if (m_pEdit) {
        if (CControlUI* hit = m_pEdit->FindControl(Proc, pData, uFlags)) return hit;
    }
    return CControlUI::FindControl(Proc, pData, uFlags);
}

void CComboUI::DoEvent(TEventUI& event) {
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        if (m_pParent) m_pParent->DoEvent(event);
        else CContainerUI::DoEvent(event);
        return;
    }
    if (TrackHotState(m_uButtonState, event)) return;
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (IsEnabled()) {
            m_uButtonState |= UISTATE_PUSHED;
            Activate();
        }
        return;
    case UIEVENT_BUTTONUP:
        m_uButtonState &= ~UISTATE_CAPTURED;
        Invalidate();
        return;
    case UIEVENT_KEYDOWN: {
        UINT key = EventKey(event);
        if (key == VK_F4 || (key == VK_DOWN && (GetKeyState(VK_MENU) & 0x8000))) Activate();
        else if (key == VK_UP) SelectItem(FindSelectable(m_iCurSel - 1, false), false, true);
        else if (key == VK_DOWN) SelectItem(FindSelectable(m_iCurSel + 1, true), false, true);
        else if (key == VK_HOME) SelectItem(FindSelectable(0, true), false, true);
        else if (key == VK_END) SelectItem(FindSelectable(GetCount() - 1, false), false, true);
        return;
    }
    case UIEVENT_SCROLLWHEEL: {
        bool up = short(HIWORD(event.wParam)) > 0;
        int next = FindSelectable(m_iCurSel + (up ? -1 : 1), !up);
        if (next >= 0) SelectItem(next, false, true);
        return;
    }
    default:
        CContainerUI::DoEvent(event);
    }
}

void CComboUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (ApplyListInfoAttribute(m_ListInfo, pstrName, pstrValue)) return;
    if (_wcsicmp(pstrName, L"textpadding") == 0) SetTextPadding(ParseListRect(pstrValue));
    else if (_wcsicmp(pstrName, L"normalimage") == 0) SetNormalImage(pstrValue);
    else if (_wcsicmp(pstrName, L"hotimage") == 0) SetHotImage(pstrValue);
    else if (_wcsicmp(pstrName, L"pushedimage") == 0) SetPushedImage(pstrValue);
    else if (_wcsicmp(pstrName, L"focusedimage") == 0) SetFocusedImage(pstrValue);
    else if (_wcsicmp(pstrName, L"disabledimage") == 0) SetDisabledImage(pstrValue);
    else if (_wcsicmp(pstrName, L"arrowimage") == 0) SetArrowImage(pstrValue);
    else if (_wcsicmp(pstrName, L"dropbox") == 0) SetDropBoxAttributeList(pstrValue);
    else if (_wcsicmp(pstrName, L"editable") == 0) SetEditable(ParseListBool(pstrValue));
    else if (_wcsicmp(pstrName, L"dropboxsize") == 0) {
        RECT rc = ParseListRect(pstrValue);
        SetDropBoxSize({rc.left, rc.top});
    } else CContainerUI::SetAttribute(pstrName, pstrValue);
}

void CComboUI::DoPaint(HDC hDC, const RECT& rcPaint) {
    RECT clip;
    if (!IntersectRect(&clip, &rcPaint, &m_rcItem)) return;
    // Only the combo itself: its rows paint in the drop window.
    CControlUI::DoPaint(hDC, rcPaint);
    if (m_pEdit) m_pEdit->DoPaint(hDC, rcPaint);
}

void CComboUI::PaintStatusImage(HDC hDC) {
    LPCTSTR image = m_sNormalImage;
    if (!IsEnabled() && !m_sDisabledImage.IsEmpty()) image = m_sDisabledImage;
    else if ((m_uButtonState & UISTATE_PUSHED) && !m_sPushedImage.IsEmpty()) image = m_sPushedImage;
    else if ((m_uButtonState & UISTATE_HOT) && !m_sHotImage.IsEmpty()) image = m_sHotImage;
    else if (IsFocused() && !m_sFocusedImage.IsEmpty()) image = m_sFocusedImage;
    if (image && *image) DrawImage(hDC, image);
    if (!m_sArrowImage.IsEmpty()) DrawImage(hDC, m_sArrowImage);
}

void CComboUI::PaintText(HDC hDC) {
    if (m_pEdit) return;
    RECT rc = TextRect();
    DWORD color = IsEnabled() ? m_ListInfo.dwTextColor : m_ListInfo.dwDisabledTextColor;
    CRenderEngine::DrawText(hDC, m_pManager, rc, m_sText, GetAdjustColor(color), m_ListInfo.nFont,
                            m_ListInfo.uTextStyle | DT_SINGLELINE);
}

}  // namespace DuiLib
