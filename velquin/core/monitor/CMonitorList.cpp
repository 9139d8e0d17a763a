#include "monitor/CMonitorList.h"

#include <algorithm>

#include "CHighDpi.h"

CMonitorList& CMonitorList::GetInstance() {
    static CMonitorList list;
    return list;
}

CMonitorList::~CMonitorList() {
    Clear();
}

void CMonitorList::Clear() {
    for (MonitorRecord* record : owned_) delete record;
    owned_.clear();
    byName_.clear();
    sorted_.clear();
}

BOOL CALLBACK CMonitorList::EnumProc(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
    auto* records = reinterpret_cast<std::vector<MonitorRecord>*>(param);
    MONITORINFOEXW info = {};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info)) {
        MonitorRecord record;
        record.monitor = monitor;
        record.deviceName = info.szDevice;
        record.monitorRect = info.rcMonitor;
        record.workRect = info.rcWork;
        record.primary = (info.dwFlags & MONITORINFOF_PRIMARY) ? 1 : 0;
        records->push_back(record);
    }
    return TRUE;
}

int CMonitorList::Refresh() {
    std::vector<MonitorRecord> records;
    EnumDisplayMonitors(nullptr, nullptr, &CMonitorList::EnumProc, reinterpret_cast<LPARAM>(&records));
    return Assign(records);
}

int CMonitorList::Assign(const std::vector<MonitorRecord>& records) {
    Clear();
    for (const MonitorRecord& source : records) {
        auto* record = new MonitorRecord(source);
        // Two monitors with one device name: the map keeps the later, the
        // sorted list keeps both, and `owned_` frees both.
        owned_.push_back(record);
        byName_[record->deviceName] = record;
        sorted_.push_back(record);
    }
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const MonitorRecord* a, const MonitorRecord* b) {
        if (a->monitorRect.left != b->monitorRect.left) return a->monitorRect.left < b->monitorRect.left;
        return a->monitorRect.top < b->monitorRect.top;
    });
    int number = 1;
    for (const MonitorRecord* record : sorted_) const_cast<MonitorRecord*>(record)->number = number++;
    return static_cast<int>(byName_.size());
}

RECT CMonitorList::GetPrimaryMonitorRectPhysical() const {
    for (const auto& entry : byName_) {
        if (entry.second->primary) return entry.second->monitorRect;
    }
    return RECT{};
}

void CMonitorList::GetPrimaryMonitorRect(RECT* out, bool physical, DuiLib::IScalable* scalable) const {
    if (!out) return;
    *out = GetPrimaryMonitorRectPhysical();
    if (!physical && !IsRectEmpty(out)) DuiLib::CHighDpi::ToLogic(*out, scalable);
}

namespace {

RECT MoveBy(const RECT& r, LONG dx, LONG dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

bool Contains(const RECT& area, LONG x, LONG y) {
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// Work area of the monitor nearest a point, in the logical units of `scalable`.
RECT AreaAtPoint(LONG x, LONG y, DuiLib::IScalable* scalable) {
    POINT p = {x, y};
    DuiLib::CHighDpi::ToPixel(p, scalable);
    MONITORINFO info = {sizeof(info)};
    if (!GetMonitorInfoW(MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST), &info)) return RECT{};
    RECT area = info.rcWork;
    DuiLib::CHighDpi::ToLogic(area, scalable);
    return area;
}

}  // namespace

void FitRectIntoAreas(RECT* rect, bool keepBottomRight, const RECT& nearArea, const RECT& tlArea,
                      const RECT& brArea) {
    RECT r = *rect;
    if (keepBottomRight) {
        if (r.right > nearArea.right) r = MoveBy(r, nearArea.right - r.right, 0);
        if (r.bottom > nearArea.bottom) r = MoveBy(r, 0, nearArea.bottom - r.bottom);
        if (r.left < nearArea.left) r = MoveBy(r, nearArea.left - r.left, 0);
        if (r.top < nearArea.top) r = MoveBy(r, 0, nearArea.top - r.top);
        *rect = r;
        return;
    }
    if (!Contains(brArea, r.right - 1, r.bottom - 1)) {
        if (r.right > brArea.right) r = MoveBy(r, brArea.right - r.right, 0);
        if (r.bottom > brArea.bottom) r = MoveBy(r, 0, brArea.bottom - r.bottom);
    }
    if (!Contains(tlArea, r.left, r.top)) {
        if (r.left < tlArea.left) r = MoveBy(r, tlArea.left - r.left, 0);
        if (r.top < tlArea.top) r = MoveBy(r, 0, tlArea.top - r.top);
    }
    *rect = r;
}

void FitRectIntoMonitor(RECT* rect, bool keepBottomRight, DuiLib::IScalable* scalable) {
    if (!rect) return;
    RECT nearArea = {};
    DuiLib::CHighDpi::GetNearScreenRectByRectHdpi(*rect, &nearArea, true, scalable);
    if (IsRectEmpty(&nearArea)) CMonitorList::GetInstance().GetPrimaryMonitorRect(&nearArea, false, scalable);
    const RECT tlArea = keepBottomRight ? nearArea : AreaAtPoint(rect->left, rect->top, scalable);
    const RECT brArea = keepBottomRight ? nearArea : AreaAtPoint(rect->right - 1, rect->bottom - 1, scalable);
    FitRectIntoAreas(rect, keepBottomRight, nearArea, tlArea, brArea);
}
