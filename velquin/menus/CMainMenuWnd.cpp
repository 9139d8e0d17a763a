#include "menus/CMainMenuWnd.h"

LRESULT CMainMenuWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (ProcessWindowMessage(m_hWnd, message, wParam, lParam, result, 0)) return result;
    bool handled = false;
    switch (message) {
    case WM_DESTROY: OnDestroyMessage(); break;
    case WM_KILLFOCUS:
        if (!active) return 0;
        OnFocusLost();
        break;
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
        return OnClientObject(wParam);
    case WM_KEYDOWN:
        if (keyboardHandling) OnKeyDown(wParam, handled);
        break;
    case WM_CHAR:
        if (wParam == VK_TAB) {
            DuiLib::CPaintManagerUI* manager = GetPaintManager();
            DuiLib::CControlUI* focus = manager ? manager->GetFocus() : nullptr;
            if (focus && focus->GetName() == L"edit_personal_note") return 0;
        }
        break;
    case WM_MOUSEMOVE: OnMouseMove(wParam, lParam); break;
    default: break;
    }
    if (handled) return 0;
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
