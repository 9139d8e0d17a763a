#include "chat/services/ChatWindowHelpers.h"

#include <tlhelp32.h>

#include <algorithm>

#include "UIlib.h"

void ClientRectToScreen(RECT& rect, HWND window) {
    POINT topLeft = {rect.left, rect.top};
    POINT bottomRight = {rect.right, rect.bottom};
    ::ClientToScreen(window, &topLeft);
    ::ClientToScreen(window, &bottomRight);
    rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void ReleaseReObject(REOBJECT& object) {
    if (object.poleobj) object.poleobj->Release();
    if (object.polesite) object.polesite->Release();
    if (object.pstg) object.pstg->Release();
}

int GetControlOuterWidth(DuiLib::CControlUI* control) {
    if (!control) return 0;
    const RECT padding = control->GetPadding(true);
    return control->GetFixedWidth(true) + padding.left + padding.right;
}

int GetControlOuterHeight(DuiLib::CControlUI* control) {
    if (!control) return 0;
    const RECT padding = control->GetPadding(true);
    return control->GetFixedHeight(true) + padding.top + padding.bottom;
}

bool CenterWindowOnWorkArea(HWND window, HWND reference) {
    if (!::IsWindow(window)) return false;
    if (!::IsWindow(reference)) reference = ::GetDesktopWindow();
    HMONITOR monitor = ::MonitorFromWindow(reference, MONITOR_DEFAULTTONEAREST);
    if (!monitor) return false;
    MONITORINFOEXW info = {};
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfoW(monitor, &info)) return false;
    const RECT work = info.rcWork;

    RECT current = {};
    ::GetWindowRect(window, &current);
    const int width = current.right - current.left;
    const int height = current.bottom - current.top;
    int x = work.left + ((work.right - work.left) - width) / 2;
    int y = work.top + ((work.bottom - work.top) - height) / 2;
    int right = x + width;
    int bottom = y + height;
    // Each edge is clamped on its own, so a window larger than the work
    // area ends up exactly as large as it.
    x = std::max<int>(x, work.left);
    y = std::max<int>(y, work.top);
    right = std::min<int>(right, work.right);
    bottom = std::min<int>(bottom, work.bottom);

    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    ::SetWindowPos(window, nullptr, x, y, right - x, bottom - y, flags);
    RECT placed = {};
    ::GetWindowRect(window, &placed);
    // A window that adjusts itself on the first move (to its new monitor's
    // DPI, say) is placed once more.
    if (placed.right - placed.left != right - x || placed.bottom - placed.top != bottom - y) {
        ::SetWindowPos(window, nullptr, x, y, right - x, bottom - y, flags);
    }
    return true;
}

void CollectChildProcessIds(std::vector<DWORD>& out, DWORD parentId) {
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID == parentId) out.push_back(entry.th32ProcessID);
    }
    ::CloseHandle(snapshot);
}

namespace {

struct OwnWindowSearch {
    DWORD ownId;
    std::vector<DWORD> children;
    HWND found;
};

BOOL CALLBACK TestOwnWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<OwnWindowSearch*>(param);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    const bool own = processId == search->ownId;
    if (!own && std::find(search->children.begin(), search->children.end(), processId) == search->children.end()) {
        return TRUE;
    }
    if (!::IsWindowVisible(window)) return TRUE;
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    if (rect.left == 0 && rect.right == 0) return TRUE;
    const LONG_PTR exStyle = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (exStyle & WS_EX_TOOLWINDOW) return TRUE;
    // A child process's window counts only when it stays on top.
    if (!own && !(exStyle & WS_EX_TOPMOST)) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

HWND FindOwnVisibleWindow() {
    OwnWindowSearch search = {::GetCurrentProcessId(), {}, nullptr};
    CollectChildProcessIds(search.children, search.ownId);
    ::EnumWindows(TestOwnWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
