#include "CComboWnd.h"

#include "CComboUI.h"

namespace DuiLib {

CComboWnd* CComboWnd::Open(CComboUI* owner) {
    CPaintManagerUI* pm = owner ? owner->GetManager() : nullptr;
    if (!pm) return nullptr;
    CComboWnd* wnd = new CComboWnd(owner);
    RECT rc = wnd->DropRect();
    if (!wnd->Create(pm->GetPaintWindow(), nullptr, WS_POPUP, WS_EX_TOOLWINDOW, rc)) {
        delete wnd;
        return nullptr;
    }
    ::ShowWindow(wnd->GetHWND(), SW_SHOW);
    ::SetFocus(wnd->GetHWND());
    if (owner->GetCurSel() >= 0) wnd->EnsureVisible(owner->GetCurSel());
    return wnd;
}

RECT CComboWnd::DropRect() const {
    CPaintManagerUI* pm = m_owner->GetManager();
    RECT pos = m_owner->GetPos();
    // As tall as the rows, at most the drop box height; as wide as the combo
    // unless the drop box asks for a width.
    int rows = 0;
    for (int i = 0; i < m_owner->GetCount(); ++i) {
        CControlUI* item = m_owner->GetItemAt(i);
        if (item->IsVisible()) rows += item->EstimateSize({pos.right - pos.left, 0}, true).cy;
    }
    SIZE box = m_owner->GetDropBoxSize();
    int maxHeight = pm->ScalePixel(box.cy > 0 ? box.cy : 150);
    int width = box.cx > 0 ? pm->ScalePixel(box.cx) : pos.right - pos.left;
    int height = std::min(rows + 2, maxHeight);
    POINT at = {pos.left, pos.bottom};
    ::ClientToScreen(pm->GetPaintWindow(), &at);
    RECT rc = {at.x, at.y, at.x + width, at.y + height};
    MONITORINFO mi = {sizeof(mi)};
    if (GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &mi) && rc.bottom > mi.rcWork.bottom) {
        // No room below: open above the combo.
        int top = at.y - (pos.bottom - pos.top) - height;
        rc.top = top;
        rc.bottom = top + height;
    }
    return rc;
}

void CComboWnd::BuildContent() {
    m_pm.Init(m_hWnd);
    CPaintManagerUI* ownerPm = m_owner->GetManager();
    m_pm.SetDPI(ownerPm->GetDPI());
    m_pm.SetScaleFactor(ownerPm->GetScaleFactor());
    m_pLayout = new CVerticalLayoutUI;
    m_pLayout->SetBkColor(0xFFFFFFFF);
    m_pLayout->SetBorderColor(0xFFC6C7D2);
    m_pLayout->SetBorderSize(1);
    m_pLayout->SetInset({1, 1, 1, 1});
    m_pLayout->EnableScrollBar();
    m_pLayout->ApplyAttributeList(m_owner->GetDropBoxAttributeList());
    // The rows stay the combo's: the layout only borrows them.
    m_pLayout->SetAutoDestroy(false);
    m_pLayout->SetDelayedDestroy(false);
    for (int i = 0; i < m_owner->GetCount(); ++i) m_pLayout->Add(m_owner->GetItemAt(i));
    m_pm.AttachDialog(m_pLayout);
    m_pm.AddNotifier(this);
}

void CComboWnd::ReturnRows() {
    if (m_rowsReturned || !m_pLayout) return;
    m_rowsReturned = true;
    m_pLayout->RemoveAll();
    if (m_owner) m_owner->SetManager(m_owner->GetManager(), m_owner->GetParent(), false);
}

void CComboWnd::EnsureVisible(int iIndex) {
    if (m_pLayout && m_pLayout->GetItemAt(iIndex)) {
        m_pm.UpdateLayout();
        m_pLayout->EnsureVisible(m_pLayout->GetItemAt(iIndex));
    }
}

void CComboWnd::Notify(TNotifyUI& msg) {
    // A click on a row has already selected it through its owner.
    if (msg.sType == DUI_MSGTYPE_ITEMCLICK) ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

LRESULT CComboWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_CREATE:
        BuildContent();
        return 0;
    case WM_DESTROY:
        ReturnRows();
        break;
    case WM_KILLFOCUS:
        if (m_hWnd != reinterpret_cast<HWND>(wParam)) ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        break;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE || wParam == VK_RETURN || wParam == VK_F4) {
            ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
            return 0;
        }
        if (m_owner && (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_HOME || wParam == VK_END)) {
            TEventUI event;
            event.Type = UIEVENT_KEYDOWN;
            event.chKey = TCHAR(wParam);
            event.wParam = wParam;
            m_owner->DoEvent(event);
            return 0;
        }
        break;
    default:
        break;
    }
    LRESULT lRes = 0;
    if (m_pm.MessageHandler(uMsg, wParam, lParam, lRes)) return lRes;
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

void CComboWnd::OnFinalMessage(HWND) {
    ReturnRows();
    CComboUI* owner = m_owner;
    delete this;
    if (owner) owner->OnDropClosed();
}

}  // namespace DuiLib
