#include "mainframe/CFTEWindowEx.h"

#include "container/CHVWndContainer.h"
#include "custom/CustomizationHooks.h"
#include "host/IHVPTAppAPI.h"
#include "notification/CNotificationCenter.h"
#include "ptui/CHVPTUI.h"
#include "services/MainUIServices.h"

namespace {

constexpr UINT kApplicationMessage = 0x8006;
constexpr UINT kHideIfHostAsks = 0x8007;


// The codes that act only while the window exists.
bool NeedsWindow(int code) {
    switch (code) {
    case 1: case 4: case 7: case 8: case 9: case 10: case 11: case 12: case 17: case 80: case 168: case 169:
        return true;
    default: return false;
    }
}

}  // namespace

CFTEWindowEx::CFTEWindowEx() {
    RegisterNotifications();
}

CFTEWindowEx::~CFTEWindowEx() = default;

void CFTEWindowEx::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (int code : {6, 3, 4, 7, 8, 9, 10, 11, 12, 14, 5, 13, 1, 80, 73, 2, 17, 168, 169, 325, 345, 346}) {
        centre.Subscribe(code, this);
    }
}

void CFTEWindowEx::OnNotification(int code, UINT_PTR data, INT_PTR value) {
    if (NeedsWindow(code) && !IsWindow()) return;
    switch (code) {
    case 4:
        SwitchToPage(3);
        RefreshBrowser();
        break;
    case 11: {
        DuiLib::CPaintManagerUI* manager = GetPaintManager();
        DuiLib::CControlUI* panel = manager ? manager->FindControl(L"panel_loginbk") : nullptr;
        SwitchToPage(panel ? static_cast<int>(panel->GetTag()) : 4);
        break;
    }
    case 12:
        if (!GetHostAppAPIFromUI()) return;
        SwitchToPage(6);
        break;
    case 346:
        if (value == 0) return;
        break;
    default: break;
    }
    OnCode(code, data, value);
}

void CFTEWindowEx::SwitchToPage(int page) {
    int asked = page;
    bool handled = false;
    RunHook(2, 46, static_cast<CFTEWindowEx*>(this), &asked, &handled);
    if (handled) return;
    currentPage = page;
    ShowPagePanels(page);
}

void CFTEWindowEx::ShowWindowCommand(int command) {
    if (IsWindow()) ShowWindowCmd(command);
}

LRESULT CFTEWindowEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (ProcessWindowMessage(m_hWnd, message, wParam, lParam, result, 0)) return result;
    bool handled = false;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    switch (message) {
    case WM_DESTROY:
        handled = true;
        OnDestroyMessage(handled);
        break;
    case WM_SIZE: OnSizeMessage(wParam, lParam); break;
    case WM_ACTIVATE: {
        const WORD state = LOWORD(wParam);
        if (state == WA_ACTIVE || (state == WA_CLICKACTIVE && container.IsForceUpdateWindowVisible())) {
            container.BringForceUpdateWindowToFront();
        }
        return 0;
    }
    case WM_CLOSE:
        handled = true;
        OnCloseMessage(handled);
        break;
    case WM_SHOWWINDOW:
        if (wParam) {
            handled = true;
            OnShown();
        }
        break;
    case WM_KEYDOWN: OnKeyDown(wParam, handled); break;
    case WM_CHAR: {
        DuiLib::CPaintManagerUI* manager = GetPaintManager();
        DuiLib::CControlUI* focus = manager ? manager->GetFocus() : nullptr;
        if (focus && focus->GetName() == L"edit_password") passwordTyped = true;
        break;
    }
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_RESTORE) {
            handled = true;
            OnRestore();
        }
        break;
    case WM_POWERBROADCAST:
        if (wParam == PBT_APMSUSPEND) {
            if (IHVPTAppAPI* host = GetHostAppAPIFromUI()) host->NotifySystemSuspend();
        }
        break;
    case WM_ENTERSIZEMOVE: pageAtSizeMove_ = currentPage; break;
    case WM_EXITSIZEMOVE:
        if (pageAtSizeMove_ >= 0 && pageAtSizeMove_ != currentPage) SwitchToPage(currentPage);
        pageAtSizeMove_ = -1;
        break;
    case kApplicationMessage:
        OnApplicationMessage(wParam);
        return 0;
    case kHideIfHostAsks:
        container.HideFirstRunWindowIfHostAsks();
        return 0;
    case WM_PTUI_CONTROL_LINK:
        OnLinkMessage(wParam, lParam);
        return 0;
    default: break;
    }
    if (handled) return 0;
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CFTEWindowEx::OnFinalMessage(HWND window) {
    CQUIWindowBaseImpl::OnFinalMessage(window);
    delete this;
}
