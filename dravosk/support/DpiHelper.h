#pragma once
#include <windows.h>

// Screen DPI and the optional per-monitor functions; converts window
// rectangles and points between logical and physical pixels. Built lazily,
// one per process.
class DpiHelper {
public:
    static DpiHelper& Get();
    // Reads the screen DPI and looks the optional functions up (once).
    void Load();
    // n scaled by dpiY / 96 when the screen is above 96 DPI.
    int Scale(int n);
    // Effective DPI of `monitor`, or dpiX without the function or monitor.
    int GetMonitorDpi(HMONITOR monitor);
    // False only when a conversion is needed and no function can do it.
    bool LogicalToPhysical(HWND window, POINT* point);
    // Both corners converted; the rectangle changes only when both succeed.
    bool LogicalRectToPhysical(RECT* rect, HWND window);
    int DpiX() const { return dpiX_; }

private:
    typedef BOOL(WINAPI* PointFn)(HWND, POINT*);
    typedef HWND(WINAPI* WindowFromPointFn)(POINT);
    typedef HRESULT(WINAPI* MonitorDpiFn)(HMONITOR, int, UINT*, UINT*);
    friend HWND WindowFromPointForCapture(POINT point);
    friend bool GetWindowRectForCapture(RECT* rect, HWND window);

    bool loaded_ = false;
    int dpiX_ = 96, dpiY_ = 96;
    PointFn logicalToPhysical_ = nullptr;
    PointFn logicalToPhysicalPerMonitor_ = nullptr;
    WindowFromPointFn windowFromPhysicalPoint_ = nullptr;
    HMODULE shcore_ = nullptr;
    MonitorDpiFn getDpiForMonitor_ = nullptr;
};

// GetWindowRect in physical pixels.
bool GetWindowRectForCapture(RECT* rect, HWND window);
// The top-level window at a physical point.
HWND WindowFromPointForCapture(POINT point);
