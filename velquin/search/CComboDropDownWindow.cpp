// The customizable combo's drop-down: building, placing and its loop.
#include "search/CComboDropDownWindow.h"

#include <algorithm>

#include "search/CCustomizableItemComboUI.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int kSearchExtra = 64;
constexpr int kPlainExtra = 36;
constexpr int kFooterHeight = 80;

HWND TopLevelOf(HWND window) {
    HWND root = ::GetAncestor(window, GA_ROOT);
    return root ? root : window;
}

}  // namespace

CComboDropDownWindow::~CComboDropDownWindow() {
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

bool CComboDropDownWindow::InitDropDown(CCustomizableItemComboUI* combo, int initialIndex) {
    DuiLib::CPaintManagerUI* owner = combo ? combo->GetManager() : nullptr;
    if (!owner || !owner->GetPaintWindow()) return false;
    m_pCombo = combo;
    m_iInitialIndex = initialIndex;
    SetDpi(owner->GetDPI());
    SetScaleFactor(owner->GetScaleFactor());
    RECT rc = ComputeDropDownRect();
    rc.left += combo->GetXOffset();
    rc.right += combo->GetXOffset();
    if (!Create(TopLevelOf(owner->GetPaintWindow()), nullptr, WS_POPUP, WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, rc))
        return false;
    ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    ::UpdateWindow(m_hWnd);
    ScrollItemIntoView(initialIndex, true);
    if (m_pSearchEdit) DuiLib::CAccProxy::AccNotifyEvent(EVENT_OBJECT_FOCUS, m_hWnd, m_pSearchEdit, 0);
    return true;
}

RECT CComboDropDownWindow::ComputeDropDownRect() const {
    DuiLib::CPaintManagerUI* owner = m_pCombo->GetManager();
    const RECT pos = m_pCombo->GetPos();
    const SIZE box = m_pCombo->GetDropBoxPixelSize();
    const int width = box.cx > 0 ? box.cx : pos.right - pos.left;
    int content = 0;
    for (int i = 0; i < m_pCombo->GetCount(); ++i) {
        DuiLib::CControlUI* row = m_pCombo->GetItemAt(i);
        if (row->IsVisible()) content += row->EstimateSize({width, 0}, true).cy;
    }
    if (content == 0 && m_pCombo->GetCount() > 0) content = m_pCombo->GetItemAt(0)->EstimateSize({width, 0}, true).cy;
    int height = content + owner->ScalePixel(m_pCombo->HasSearchEdit() ? kSearchExtra : kPlainExtra);
    if (box.cy > 0) height = std::min(height, static_cast<int>(box.cy));
    POINT at = {pos.left, pos.bottom + 1};
    ::ClientToScreen(owner->GetPaintWindow(), &at);
    RECT rc = {at.x, at.y, at.x + width, at.y + height};
    if (m_pCombo->IsFooterVisible()) rc.bottom += owner->ScalePixel(kFooterHeight);
    // Kept on the monitor of its top-left corner (the whole monitor).
    MONITORINFO info = {sizeof(info)};
    if (::GetMonitorInfoW(::MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &info)) {
        const RECT& m = info.rcMonitor;
        if (rc.right > m.right) ::OffsetRect(&rc, m.right - rc.right, 0);
        if (rc.bottom > m.bottom) ::OffsetRect(&rc, 0, m.bottom - rc.bottom);
    }
    return rc;
}

void CComboDropDownWindow::RepositionDropDown() {
    if (!m_hWnd || m_bClosing) return;
    RECT rc = ComputeDropDownRect();
    rc.left += m_pCombo->GetXOffset();
    rc.right += m_pCombo->GetXOffset();
    ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void CComboDropDownWindow::BuildContent() {
    DuiLib::CPaintManagerUI* owner = m_pCombo->GetManager();
    m_pm.Init(m_hWnd);
    m_pm.SetDPI(owner->GetDPI());
    m_pm.SetScaleFactor(owner->GetScaleFactor());
    m_pOuter = new DuiLib::CVerticalLayoutUI;
    m_pList = new DuiLib::CVerticalLayoutUI;
    if (LPCTSTR defaults = owner->GetDefaultAttributeList(L"VerticalLayout")) {
        m_pOuter->ApplyAttributeList(defaults);
        m_pList->ApplyAttributeList(defaults);
    }
    m_pOuter->SetInset({8, 16, 8, 20});
    m_pOuter->SetBkImage(L"restype='QPIMGRES' res='search_main_bg.png' corner='20,20,20,20'");
    if (m_pCombo->HasSearchEdit()) {
        m_pSearchEdit = new DuiLib::CRichEditUI;
        m_pSearchEdit->SetBkImage(
            L"restype='QPIMGRES' res='g_search.svg' dest='12,6,24,18' highcontrast_coloradaptive='true'");
        m_pSearchEdit->ApplyAttributeList(
            L"multiline=\"false\" autohscroll=\"true\" wanttab=\"true\" rich=\"false\" textpadding=\"5,5,0,0\" "
            L"wantreturn=\"false\" inset=\"30,4,10,0\" height=\"28\" font=\"1\" textcolor=\"#FF010101\"");
        m_pSearchEdit->SetAttribute(L"prompttext", LoadResString(1098).c_str());
        m_pSearchEdit->SetText(m_pCombo->GetFilterText());
        m_pOuter->Add(m_pSearchEdit);
    }
    // The rows stay the combo's.
    m_pList->SetAutoDestroy(false);
    m_pList->SetDelayedDestroy(false);
    m_pList->EnableScrollBar();
    m_pList->ApplyAttributeList(m_pCombo->GetDropBoxAttributes());
    m_pOuter->Add(m_pList);
    for (int i = 0; i < m_pCombo->GetCount(); ++i) m_pList->Add(m_pCombo->GetItemAt(i));
    if (m_pCombo->m_bFooterEnabled) {
        m_pFooter = new DuiLib::CLabelUI;
        m_pFooter->ApplyAttributeList(L"inset=\"1,1,1,1\" font=\"2\" textpadding=\"10,0,10,0\" "
                                      L"align=\"center,multiline\" valign=\"center\" height=\"80\" "
                                      L"textcolor=\"#FF747487\" disabledtextcolor=\"#FF747487\"");
        m_pFooter->SetEnabled(false);
        m_pFooter->SetVisible(m_pCombo->IsFooterVisible());
        m_pFooter->SetText(m_pCombo->GetFooterText());
        m_pOuter->Add(m_pFooter);
    }
    m_pm.AttachDialog(m_pOuter);
    m_pm.AddNotifier(this);
    if (auto* row = m_pCombo->GetItemAt(m_pCombo->GetCurSel()))
        if (auto* item = static_cast<DuiLib::IListItemUI*>(row->GetInterface(L"ListItem"))) item->HoverItem(true);
    FocusSearchEdit();
}

void CComboDropDownWindow::FocusSearchEdit() {
    if (m_pSearchEdit) m_pm.SetFocus(m_pSearchEdit, false);
}

void CComboDropDownWindow::RefillDropDownList() {
    if (!m_pList) return;
    m_pList->RemoveAll();
    for (int i = 0; i < m_pCombo->GetCount(); ++i) m_pList->Add(m_pCombo->GetItemAt(i));
    if (m_hWnd && !m_bClosing) RepositionDropDown();
}

void CComboDropDownWindow::ScrollItemIntoView(int index, bool toTop) {
    if (!m_pList || index < 0 || index >= m_pList->GetCount()) return;
    m_pm.UpdateLayout();
    const RECT row = m_pList->GetItemAt(index)->GetPos();
    const RECT list = m_pList->GetPos();
    const RECT inset = m_pList->GetInset(true);
    SIZE scroll = m_pList->GetScrollPos();
    if (toTop) {
        scroll.cy += row.top - (list.top + inset.top);
    } else {
        int bottom = list.bottom;
        if (m_pList->GetHorizontalScrollBar() && m_pList->GetHorizontalScrollBar()->IsVisible())
            bottom -= m_pList->GetHorizontalScrollBar()->GetFixedHeight(true);
        if (row.top < list.top) scroll.cy -= list.top - row.top;
        else if (row.bottom > bottom) scroll.cy += row.bottom - bottom;
        else return;
    }
    m_pList->SetScrollPos(scroll);
}

void CComboDropDownWindow::SetListVisible(bool visible) {
    if (m_pList) m_pList->SetVisible(visible);
}

void CComboDropDownWindow::SetFooterVisible(bool visible) {
    if (!m_pFooter) return;
    m_pFooter->SetVisible(visible);
    RepositionDropDown();
}

void CComboDropDownWindow::SetFooterText(LPCTSTR text) {
    if (m_pFooter) m_pFooter->SetText(text);
}

void CComboDropDownWindow::ClearSearchText() {
    if (m_pSearchEdit) m_pSearchEdit->SetText(L"");
}

void CComboDropDownWindow::Notify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == DUI_MSGTYPE_TEXTCHANGED && msg.pSender == m_pSearchEdit && m_pCombo && !m_bDetached)
        m_pCombo->OnFilterTextChanged(m_pSearchEdit->GetText());
}

// The combo takes its rows back when the window goes.
void CComboDropDownWindow::Detach() {
    if (m_bDetached) return;
    m_bDetached = true;
    m_pm.RemoveNotifier(this);
    if (m_pList) m_pList->RemoveAll();
    if (m_pCombo) m_pCombo->OnDropDownClosed();
}

LRESULT CComboDropDownWindow::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_CREATE:
        BuildContent();
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_DESTROY:
        m_bClosing = true;
        Detach();
        break;
    case WM_CANCELMODE:
        m_bClosing = true;
        break;
    default:
        break;
    }
    LRESULT lRes = 0;
    if (m_pm.MessageHandler(uMsg, wParam, lParam, lRes)) return lRes;
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

// One message of the loop; false when it closes the drop-down instead of
// being dispatched.
bool CComboDropDownWindow::RouteLoopMessage(MSG& msg, HWND owner) {
    switch (msg.message) {
    case WM_QUIT:
        m_bClosing = true;
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    case WM_CANCELMODE:
        m_bClosing = true;
        return false;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        if (msg.hwnd != m_hWnd) {
            m_bClosing = true;
            return false;
        }
        break;
    case WM_KEYDOWN:
        if (msg.wParam == VK_TAB) return false;
        if (msg.wParam == VK_ESCAPE) {
            // The combo hears it first and selects back what it had.
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            m_bClosing = true;
            return false;
        }
        break;
    case WM_MOUSEWHEEL:
        ::SendMessageW(m_hWnd, msg.message, msg.wParam, msg.lParam);
        return false;
    default:
        break;
    }
    // Typing goes to the search edit while it has the drop-down's focus; the
    // arrows, Enter and Escape stay with the combo.
    const bool typing = msg.message == WM_CHAR || msg.message == WM_KEYUP ||
                        (msg.message == WM_KEYDOWN && msg.wParam != VK_UP && msg.wParam != VK_DOWN &&
                         msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE);
    if (typing && m_pSearchEdit && m_pm.GetFocus() == m_pSearchEdit && msg.hwnd == owner) {
        ::SendMessageW(m_hWnd, msg.message, msg.wParam, msg.lParam);
        return false;
    }
    return true;
}

void CComboDropDownWindow::RunLoop() {
    m_bClosing = false;
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    std::weak_ptr<int> alive = m_pCombo->GetLifeToken();
    while (!m_bClosing && !alive.expired() && ::IsWindow(m_hWnd) && ::GetForegroundWindow() == owner) {
        MSG msg;
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        if (!RouteLoopMessage(msg, owner)) continue;
        if (!DuiLib::CPaintManagerUI::TranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    m_bClosing = true;
    if (alive.expired()) m_pCombo = nullptr;
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}
