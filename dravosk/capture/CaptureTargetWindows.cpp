// Which windows belong to a capture target, the client's process and
// window lists, and the known system windows.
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
std::vector<DWORD>& Processes() {
    static std::vector<DWORD> list;
    return list;
}
std::vector<HWND>& Windows() {
    static std::vector<HWND> list;
    return list;
}

template <typename T>
void Edit(std::vector<T>& list, int action, const T* items, long count) {
    if (action == 2 && list.empty()) {
        list.assign(items, items + count);
        return;
    }
    for (long i = 0; i < count; ++i) {
        auto it = std::find(list.begin(), list.end(), items[i]);
        if (action == 2 && it == list.end()) list.push_back(items[i]);
        if (action == 1 && it != list.end()) list.erase(it);
    }
}

std::wstring ClassOf(HWND window) {
    wchar_t name[261] = {};
    GetClassNameW(window, name, 261);
    return name;
}
}  // namespace

bool CaptureTarget::QueryState(HWND window) {
    HeldLock lock(&lock_);
    switch (kind_) {
        case kTargetWindow: {
            if (!mainWindow_ || !window) return false;
            if (window == mainWindow_ || window == companion_) return true;
            if (IsWindowVisible(mainWindow_)) {
                for (HWND owner = GetWindow(window, GW_OWNER); owner; owner = GetWindow(owner, GW_OWNER))
                    if (owner == mainWindow_ || owner == companion_) return true;
            }
            return IsApplicationMenu(window);
        }
        case kTargetMonitor:
        case kTargetRect: {
            RECT r, meet;
            if (!GetWindowRectForCapture(&r, window)) return false;
            OffsetRect(&r, -monitorRect_.left, -monitorRect_.top);
            if (!IntersectRect(&meet, &r, &sharedRect_)) return false;
            return meet.right - meet.left > 10 && meet.bottom - meet.top > 10;
        }
        case kTargetProcess: return GetWindowProcessId(window) == static_cast<DWORD>(processId_);
        default: return false;
    }
}

bool CaptureTarget::IsApplicationMenu(HWND window) {
    if (ClassOf(window) != L"#32768") return false;
    RECT menu, main;
    if (!GetWindowRectForCapture(&menu, window) || !GetWindowRectForCapture(&main, mainWindow_)) return false;
    POINT corners[4] = {{menu.left, menu.top}, {menu.right - 1, menu.top}, {menu.left, menu.bottom - 1},
                        {menu.right - 1, menu.bottom - 1}};
    bool anyInside = false;
    for (const POINT& c : corners) anyInside = anyInside || PtInRect(&main, c);
    if (!anyInside) return false;
    DWORD menuThread = GetWindowThreadProcessId(window, nullptr);
    if (menuThread == GetWindowThreadProcessId(mainWindow_, nullptr)) return true;
    for (const POINT& c : corners) {
        if (!PtInRect(&main, c)) continue;
        HWND parent = mainWindow_;
        for (int depth = 0; depth < 32; ++depth) {
            POINT p = c;
            ScreenToClient(parent, &p);
            HWND child = ChildWindowFromPointEx(parent, p, CWP_ALL);
            if (!child || child == parent) break;
            if (GetWindowThreadProcessId(child, nullptr) == menuThread) return true;
            parent = child;
        }
    }
    return false;
}

bool CaptureTarget::IsListedProcess(DWORD pid) {
    HeldLock lock(&lock_);
    const ProcessFacts& facts = GetProcessFacts();
    if (pid && (pid == facts.clientPid || pid == facts.clientParentPid)) return true;
    const std::vector<DWORD>& list = Processes();
    return std::find(list.begin(), list.end(), pid) != list.end();
}

bool CaptureTarget::IsListedWindow(HWND window) {
    HeldLock lock(&lock_);
    const std::vector<HWND>& list = Windows();
    return std::find(list.begin(), list.end(), window) != list.end();
}

bool CaptureTarget::EditList(int action, int list, const long* items, long count) {
    if (count <= 0 || !items) return false;
    if ((action != 1 && action != 2) || (list != 1 && list != 2)) return false;
    // The items are the client's: they are read before the lock is taken.
    std::vector<DWORD> pids;
    std::vector<HWND> windows;
    if (list == 2) {
        pids.assign(items, items + count);
    } else {
        for (long i = 0; i < count; ++i) windows.push_back(reinterpret_cast<HWND>(static_cast<INT_PTR>(items[i])));
    }
    HeldLock lock(&lock_);
    if (kind_ != kTargetMonitor && kind_ != kTargetRect) return false;
    if (list == 2) Edit(Processes(), action, pids.data(), count);
    else Edit(Windows(), action, windows.data(), count);
    return true;
}

std::vector<DWORD> CaptureTarget::ProcessList() { return Processes(); }
std::vector<HWND> CaptureTarget::WindowList() { return Windows(); }
void CaptureTarget::ClearLists() {
    Processes().clear();
    Windows().clear();
}

bool IsKnownSystemWindow(HWND window) {
    static const struct { const wchar_t* title; const wchar_t* cls; const wchar_t* exe; } kKnown[] = {
        {nullptr, L"ComboLBox", nullptr},
        {nullptr, L"#32774", nullptr},
        {nullptr, L"SysShadow", nullptr},
        {nullptr, L"tooltips_class32", nullptr},
        {L"TF_FloatingLangBar_WndTitle", L"CiceroUIWndFrame", nullptr},
        {nullptr, L"BaseBar", L"iexplore.exe"},
        {nullptr, L"QumoAnnotationSpotlightWndClass", nullptr},
        {nullptr, L"sharing frame", L"dravosk.exe"},
        {nullptr, L"unsharing indicator frame", L"dravosk.exe"}};
    std::wstring cls = ClassOf(window);
    for (const auto& k : kKnown) {
        if (cls != k.cls) continue;
        if (k.title) {
            wchar_t text[256] = {};
            ReadWindowTitle(window, text, 256);
            if (wcscmp(text, k.title) != 0) continue;
        }
        if (k.exe && !CompareStringNoCase(WindowImageName(window).c_str(), k.exe)) continue;
        return true;
    }
    return false;
}

int ClassifyWindow(HWND window) {
    std::wstring cls = ClassOf(window);
    if (cls == L"QumoAnnotationMsgWndWinXP" || cls == L"QumoAnnotationContentWnd") return 1;
    if (cls == L"Framework::CFrame" && IsOneNoteWindow(window)) return 2;
    if (IsPowerPointWindow(window)) return 3;
    if (IsWpsWindow(window)) return 4;
    return 0;
}
