#include "notify/CPTNotificationAppBarWnd.h"

#include <shellapi.h>

#include <new>

#include "chat/services/CChatDataManager.h"
#include "notify/CToasterManager.h"
#include "notify/ShellServices.h"
#include "utils/UIWindowUtils.h"

namespace {

APPBARDATA AppBarData(HWND window) {
    APPBARDATA data = {};
    data.cbSize = sizeof(APPBARDATA);
    data.hWnd = window;
    data.uCallbackMessage = CPTNotificationAppBarWnd::kAppBarCallbackMessage;
    return data;
}

}  // namespace

bool CPTNotificationAppBarWnd::Create(CPTNotificationAppBarWnd*& holder) {
    if (!holder) holder = new (std::nothrow) CPTNotificationAppBarWnd();
    if (!holder) return false;
    if (holder->GetHWND() && ::IsWindow(holder->GetHWND())) return true;
    if (!holder->Create(nullptr, nullptr, WS_POPUP, WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, 0, 0, 0, 0)) return false;
    const HWND window = holder->GetHWND();
    ::SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::ShowWindow(window, SW_SHOWNA);
    APPBARDATA data = AppBarData(window);
    holder->registered_ = GetShellServices().AppBarMessage(ABM_NEW, &data) != 0;
    return holder->registered_;
}

void CPTNotificationAppBarWnd::RemoveAppBar() {
    if (!registered_ || !GetHWND()) return;
    APPBARDATA data = AppBarData(GetHWND());
    GetShellServices().AppBarMessage(ABM_REMOVE, &data);
    registered_ = false;
}

LRESULT CPTNotificationAppBarWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kAppBarCallbackMessage) return OnAppBarNotify(wParam, lParam);
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

LRESULT CPTNotificationAppBarWnd::OnAppBarNotify(WPARAM notice, LPARAM entered) {
    if (notice != kFullScreenAppNotice) return 0;
    CChatDataManager* chatData = GetChatDataManager();
    if (entered == 0) {
        // Ending the show brings no toast back.
        if (chatData) chatData->fullScreenPresentation = false;
        return 0;
    }
    if (chatData) chatData->fullScreenPresentation = false;
    const bool presenting = IsPresentationFullScreen();
    if (chatData) chatData->fullScreenPresentation = presenting;
    if (presenting) GetToasterList().DestroyAllToasts();
    return 0;
}

bool IsWindowFullScreen(HWND window) {
    RECT monitor = {};
    RECT own = {};
    if (!GetMonitorRectOfWindow(window, &monitor) || !::GetWindowRect(window, &own)) return false;
    return ::EqualRect(&monitor, &own) != FALSE;
}

bool IsPresentationFullScreen() {
    const HWND show = ::FindWindowW(L"screenClass", nullptr);
    return show && IsWindowFullScreen(show);
}
