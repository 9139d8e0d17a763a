#include "capture/CaptureTarget.h"

#include <algorithm>
#include <cwchar>

#include "capture/OfficeWindows.h"
#include "support/DpiHelper.h"
#include "support/FaultGuard.h"
#include "support/ProcessFacts.h"
#include "support/SystemUtils.h"
#include "support/WindowUtils.h"

namespace {

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

std::wstring ClassOf(HWND window) {
    wchar_t name[261] = {};
    GetClassNameW(window, name, 261);
    return name;
}

}  // namespace

CaptureTarget::CaptureTarget(ICaptureTargetListener* listener) : listener_(listener) {
    InitializeCriticalSectionAndSpinCount(&lock_, 4000);
    areaRegion_ = CreateRectRgn(0, 0, 0, 0);
    publishedRegion_ = CreateRectRgn(0, 0, 0, 0);
}

CaptureTarget::~CaptureTarget() {
    Release();
    DeleteObject(areaRegion_);
    DeleteObject(publishedRegion_);
    DeleteCriticalSection(&lock_);
}

void CaptureTarget::Reset() {
    InterlockedExchange(&kind_, 0);
    deviceName_.clear();
    isPrimary_ = isAnnotation_ = protectedView_ = isNoteFrame_ = isWps_ = false;
    monitorRect_ = RECT{};
    companion_ = reinterpret_cast<HWND>(-1);
    mainWindow_ = nullptr;
    monitor_ = nullptr;
    InterlockedExchange(&processId_, 0);
    dpi_ = 96;
    classKind_ = 0;
    appRect_ = RECT{};
    SetPublishedRegion(nullptr);
    SetSharedRegion(nullptr);
}

void CaptureTarget::TakeMonitor(HMONITOR monitor) {
    MONITORINFOEXW info = {};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    deviceName_ = info.szDevice;
    monitorRect_ = info.rcMonitor;
    isPrimary_ = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    monitor_ = monitor;
    dpi_ = DpiHelper::Get().GetMonitorDpi(monitor);
}

bool CaptureTarget::SetMonitor(const wchar_t* deviceName, const RECT* rect) {
    HeldLock lock(&lock_);
    SetSharedRegion(nullptr);
    struct Search { const wchar_t* name; const RECT* rect; HMONITOR byRect, byName; } s = {deviceName, rect, nullptr, nullptr};
    EnumDisplayMonitors(nullptr, nullptr, [](HMONITOR m, HDC, LPRECT r, LPARAM p) -> BOOL {
        Search* s = reinterpret_cast<Search*>(p);
        if (s->rect && !IsRectEmpty(s->rect) && SameRect(*r, *s->rect)) {
            s->byRect = m;
            return FALSE;
        }
        MONITORINFOEXW info = {};
        info.cbSize = sizeof(info);
        if (!s->byName && s->name && GetMonitorInfoW(m, &info) && wcscmp(info.szDevice, s->name) == 0) {
            s->byName = m;
            if (!s->rect || IsRectEmpty(s->rect)) return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&s));
    HMONITOR found = s.byRect ? s.byRect : s.byName;
    if (!found) return false;
    TakeMonitor(found);
    InterlockedExchange(&kind_, kTargetMonitor);
    return true;
}

bool CaptureTarget::SetWindow(HWND window, const RECT& appRect) {
    HeldLock lock(&lock_);
    SetSharedRegion(nullptr);
    if (!window || !IsWindow(window)) return false;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    InterlockedExchange(&processId_, static_cast<LONG>(pid));
    mainWindow_ = window;
    appRect_ = appRect;
    TakeMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
    classKind_ = ClassifyWindow(window);
    isAnnotation_ = classKind_ == 1;
    isNoteFrame_ = classKind_ == 2;
    isWps_ = classKind_ == 4;
    protectedView_ = DetectProtectedView(window);
    InterlockedExchange(&kind_, kTargetWindow);
    if (classKind_ == 3) FindCompanion();
    return true;
}

bool CaptureTarget::SetRect(RECT* rect, const RECT& fallback) {
    HeldLock lock(&lock_);
    SetSharedRegion(nullptr);
    if (IsRectEmpty(rect)) return false;
    HMONITOR monitor = MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    RECT meet;
    if (!GetMonitorInfoW(monitor, &info) || !IntersectRect(&meet, rect, &info.rcMonitor)) {
        *rect = fallback;
        monitor = MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST);
    }
    TakeMonitor(monitor);
    InterlockedExchange(&kind_, kTargetRect);
    return true;
}

bool CaptureTarget::SetProcess(DWORD pid, HWND window) {
    HeldLock lock(&lock_);
    SetSharedRegion(nullptr);
    if (!pid) return false;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!process) return false;
    if (processWait_) UnregisterWaitEx(processWait_, INVALID_HANDLE_VALUE);
    if (processHandle_) CloseHandle(processHandle_);
    processWait_ = nullptr;
    processHandle_ = process;
    InterlockedExchange(&processId_, static_cast<LONG>(pid));
    InterlockedExchange(&kind_, kTargetProcess);
    TakeMonitor(window ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                       : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
    RegisterWaitForSingleObject(&processWait_, process, OnProcessEnded, this, INFINITE, WT_EXECUTEONLYONCE);
    return true;
}

void CALLBACK CaptureTarget::OnProcessEnded(void* context, BOOLEAN) {
    CaptureTarget* self = static_cast<CaptureTarget*>(context);
    InterlockedExchange(&self->kind_, 0);
    InterlockedExchange(&self->processId_, 0);
    if (self->listener_) self->listener_->OnTargetEnded(self);
}

void CaptureTarget::Release() {
    HANDLE wait = nullptr;
    {
        HeldLock lock(&lock_);
        wait = processWait_;
        processWait_ = nullptr;
    }
    // Outside the lock: a running callback may not need it, but waiting
    // for it under the lock would be needless risk.
    if (wait) UnregisterWaitEx(wait, INVALID_HANDLE_VALUE);
    HeldLock lock(&lock_);
    if (processHandle_) CloseHandle(processHandle_);
    processHandle_ = nullptr;
    Reset();
}

bool CaptureTarget::GetDeviceName(std::wstring* out) {
    HeldLock lock(&lock_);
    *out = deviceName_;
    return !deviceName_.empty();
}

bool CaptureTarget::GetSharedRect(RECT* out) {
    HeldLock lock(&lock_);
    *out = sharedRect_;
    return !IsRectEmpty(&sharedRect_);
}

bool CaptureTarget::GetRect(RECT* out) {
    HeldLock lock(&lock_);
    *out = monitorRect_;
    return !IsRectEmpty(&monitorRect_);
}

bool CaptureTarget::CopySharedRegion(HRGN region) {
    HeldLock lock(&lock_);
    return CombineRgn(region, areaRegion_, nullptr, RGN_COPY) > NULLREGION;
}

bool CaptureTarget::CopyPublishedRegion(HRGN region) {
    HeldLock lock(&lock_);
    return CombineRgn(region, publishedRegion_, nullptr, RGN_COPY) > NULLREGION;
}

bool CaptureTarget::GetAppRect(RECT* out) const {
    *out = appRect_;
    return !IsRectEmpty(&appRect_);
}

bool CaptureTarget::IsSameMonitor(CaptureTarget* other) {
    std::wstring name;
    RECT rect;
    other->GetDeviceName(&name);
    other->GetRect(&rect);
    HeldLock lock(&lock_);
    return name == deviceName_ && SameRect(rect, monitorRect_);
}

void CaptureTarget::SetSharedRegion(HRGN region) {
    bool changed = false;
    {
        HeldLock lock(&lock_);
        if (!region) SetRectRgn(areaRegion_, 0, 0, 0, 0);
        else if (!EqualRgn(region, areaRegion_)) CombineRgn(areaRegion_, region, nullptr, RGN_COPY);
        RECT box = {};
        if (GetRgnBox(areaRegion_, &box) <= NULLREGION) box = RECT{};
        changed = !SameRect(box, sharedRect_);
        sharedRect_ = box;
    }
    if (changed && listener_) listener_->OnTargetGeometry(this);
}

void CaptureTarget::SetPublishedRegion(HRGN region) {
    HeldLock lock(&lock_);
    if (region) {
        if (!EqualRgn(region, publishedRegion_)) CombineRgn(publishedRegion_, region, nullptr, RGN_COPY);
    } else {
        SetRectRgn(publishedRegion_, 0, 0, 0, 0);
    }
}

bool CaptureTarget::SetCompanionWindow(HWND window) {
    HeldLock lock(&lock_);
    if (kind_ != kTargetWindow || !IsSlideShowWindowOf(window, mainWindow_)) return false;
    companion_ = window;
    return true;
}

bool CaptureTarget::AddWindow(HWND window) {
    HeldLock lock(&lock_);
    if (kind_ != kTargetWindow || !window || window == mainWindow_) return false;
    companion_ = window;
    return true;
}

void CaptureTarget::FindCompanion() {
    struct Search { CaptureTarget* self; } s = {this};
    EnumWindows([](HWND w, LPARAM p) -> BOOL {
        CaptureTarget* t = reinterpret_cast<Search*>(p)->self;
        RECT r;
        if (w == t->mainWindow_ || !IsWindowVisible(w) || !IsSameThreadWindow(w, t->mainWindow_)) return TRUE;
        if (!GetWindowRectForCapture(&r, w) || !SameRect(r, t->monitorRect_) || ClassOf(w) != L"screenClass") return TRUE;
        return t->SetCompanionWindow(w) ? FALSE : TRUE;
    }, reinterpret_cast<LPARAM>(&s));
}

bool CaptureTarget::GetShareNames(char title[32], char file[32]) {
    HeldLock lock(&lock_);
    if (kind_ == kTargetMonitor) {
        WideCharToMultiByte(CP_UTF8, 0, deviceName_.c_str(), -1, title, 32, nullptr, nullptr);
        title[31] = 0;
        return true;
    }
    if (kind_ != kTargetWindow) return false;
    ReadWindowTitleA(mainWindow_, title, 32);
    std::wstring image = WindowImageName(mainWindow_);
    WideCharToMultiByte(CP_UTF8, 0, image.c_str(), -1, file, 32, nullptr, nullptr);
    file[31] = 0;
    return true;
}

bool CaptureTarget::RetargetToRect(const RECT& rect) {
    RECT monitor;
    GetRect(&monitor);
    POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    if (PtInRect(&monitor, centre)) return false;
    RECT copy = rect;
    return SetRect(&copy, rect);
}
