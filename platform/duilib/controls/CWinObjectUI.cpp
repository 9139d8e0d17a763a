#include "UIlib.h"
#include "CWinObjectUI.h"

#include <cwchar>

namespace DuiLib {

DUI_REGISTER_CONTROL(L"WinObject", CWinObjectUI)

LPCTSTR CWinObjectUI::GetClass() const { return L"WinObjectUI"; }

LPVOID CWinObjectUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"WinObject") == 0) return this;
    return CControlUI::GetInterface(pstrName);
}

void CWinObjectUI::SetHostedWindow(HWND window) {
    m_hHosted = window;
    PlaceHostedWindow();
}

void CWinObjectUI::PlaceHostedWindow() {
    if (!m_hHosted || !::IsWindow(m_hHosted)) return;
    const RECT pos = GetPos();
    // The parent window's own visibility is not asked: a child window is
    // hidden with it anyway, and the layout may come before the first show.
    bool shown = pos.right > pos.left && pos.bottom > pos.top;
    for (const CControlUI* p = this; p && shown; p = p->GetParent()) shown = p->IsVisible();
    // Hidden parents leave the control its last place: only the shown state
    // moves the window.
    const UINT show = shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    ::SetWindowPos(m_hHosted, nullptr, pos.left, pos.top, pos.right - pos.left, pos.bottom - pos.top,
                   SWP_NOZORDER | SWP_NOACTIVATE | show | (shown ? 0 : SWP_NOMOVE | SWP_NOSIZE));
}

void CWinObjectUI::SetPos(RECT rc, bool bNeedInvalidate) {
    CControlUI::SetPos(rc, bNeedInvalidate);
    PlaceHostedWindow();
}

void CWinObjectUI::Move(SIZE szOffset, bool bNeedInvalidate) {
    CControlUI::Move(szOffset, bNeedInvalidate);
    PlaceHostedWindow();
}

void CWinObjectUI::SetVisible(bool bVisible) {
    CControlUI::SetVisible(bVisible);
    PlaceHostedWindow();
}

void CWinObjectUI::SetInternVisible(bool bVisible) {
    CControlUI::SetInternVisible(bVisible);
    PlaceHostedWindow();
}

}  // namespace DuiLib
