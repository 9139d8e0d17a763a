#include "support/DpiHelper.h"

#include "support/SystemUtils.h"

DpiHelper& DpiHelper::Get() {
    static DpiHelper helper;
    helper.Load();
    return helper;
}

void DpiHelper::Load() {
    if (loaded_) return;
    loaded_ = true;
    HDC screen = GetDC(nullptr);
    if (screen) {
        dpiX_ = GetDeviceCaps(screen, LOGPIXELSX);
        dpiY_ = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    HMODULE user = GetModuleHandleW(L"user32.dll");
    if (user) {
        logicalToPhysical_ = reinterpret_cast<PointFn>(GetProcAddress(user, "LogicalToPhysicalPoint"));
        logicalToPhysicalPerMonitor_ =
            reinterpret_cast<PointFn>(GetProcAddress(user, "LogicalToPhysicalPointForPerMonitorDPI"));
        windowFromPhysicalPoint_ =
            reinterpret_cast<WindowFromPointFn>(GetProcAddress(user, "WindowFromPhysicalPoint"));
    }
    if (GetOsVersionCode() > 62) {
        shcore_ = LoadLibraryW(L"Shcore.dll");
        if (shcore_) getDpiForMonitor_ = reinterpret_cast<MonitorDpiFn>(GetProcAddress(shcore_, "GetDpiForMonitor"));
    }
}

int DpiHelper::Scale(int n) {
    return dpiY_ > 96 ? MulDiv(n, dpiY_, 96) : n;
}

int DpiHelper::GetMonitorDpi(HMONITOR monitor) {
    UINT x = 0, y = 0;
    if (!getDpiForMonitor_ || !monitor || getDpiForMonitor_(monitor, 0, &x, &y) != S_OK) return dpiX_;
    return static_cast<int>(x);
}

bool DpiHelper::LogicalToPhysical(HWND window, POINT* point) {
    if (dpiX_ <= 96) return true;
    if (logicalToPhysicalPerMonitor_) return logicalToPhysicalPerMonitor_(window, point) != FALSE;
    if (logicalToPhysical_) return logicalToPhysical_(window, point) != FALSE;
    return false;
}

bool DpiHelper::LogicalRectToPhysical(RECT* rect, HWND window) {
    POINT a = {rect->left, rect->top}, b = {rect->right, rect->bottom};
    if (!LogicalToPhysical(window, &a) || !LogicalToPhysical(window, &b)) return false;
    *rect = RECT{a.x, a.y, b.x, b.y};
    return true;
}

bool GetWindowRectForCapture(RECT* rect, HWND window) {
    if (!GetWindowRect(window, rect)) return false;
    DpiHelper& dpi = DpiHelper::Get();
    if (dpi.logicalToPhysicalPerMonitor_) return true;  // already physical
    return dpi.LogicalRectToPhysical(rect, window);
}

HWND WindowFromPointForCapture(POINT point) {
    DpiHelper& dpi = DpiHelper::Get();
    if (dpi.dpiX_ != 96 && dpi.windowFromPhysicalPoint_) {
        HWND window = dpi.windowFromPhysicalPoint_(point);
        if (window && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) window = GetAncestor(window, GA_ROOT);
        return window;
    }
    return ChildWindowFromPointEx(GetDesktopWindow(), point, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED | CWP_SKIPTRANSPARENT);
}
