#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace DuiLib {
class IScalable;
}

// One display monitor as the list saw it at its last refresh.
struct MonitorRecord {
    HMONITOR monitor = nullptr;
    std::wstring deviceName;
    RECT monitorRect = {};  // physical pixels
    RECT workRect = {};     // physical pixels
    int primary = 0;        // MONITORINFOF_PRIMARY
    int number = -1;        // 1-based, left to right, then top to bottom
};

// The module's record of the display monitors (a singleton the window
// container refreshes at start-up). UI thread only.
class CMonitorList {
public:
    static CMonitorList& GetInstance();

    // Rebuilds the list from the system; returns the number of monitors.
    int Refresh();
    // Rebuilds the list from given records (the enumeration feeds this too).
    int Assign(const std::vector<MonitorRecord>& records);

    // The primary monitor's rectangle in physical pixels, or empty when no
    // record is primary.
    RECT GetPrimaryMonitorRectPhysical() const;
    // The same, converted to the logical units of `scalable` unless
    // `physical`. `scalable` may be null (the process's scale is used).
    void GetPrimaryMonitorRect(RECT* out, bool physical, DuiLib::IScalable* scalable) const;

    // Records sorted and numbered (owned by the list).
    const std::vector<const MonitorRecord*>& Sorted() const { return sorted_; }

    ~CMonitorList();

private:
    CMonitorList() = default;
    void Clear();
    static BOOL CALLBACK EnumProc(HMONITOR monitor, HDC, LPRECT, LPARAM param);

    std::map<std::wstring, MonitorRecord*> byName_;
    std::vector<const MonitorRecord*> sorted_;
    std::vector<MonitorRecord*> owned_;  // every record, including same-named ones
};

// Moves `rect` (logical units of `scalable`) onto the screen; see the .cpp.
void FitRectIntoMonitor(RECT* rect, bool keepBottomRight, DuiLib::IScalable* scalable);

// The pure step of FitRectIntoMonitor: `nearArea` is the work area nearest
// the rectangle, `tlArea`/`brArea` the areas at its top-left and bottom-right
// corners (all in the rectangle's units).
void FitRectIntoAreas(RECT* rect, bool keepBottomRight, const RECT& nearArea, const RECT& tlArea,
                      const RECT& brArea);
