#include "navigation/TabNavigation.h"

#include <algorithm>
#include <array>

namespace {

bool IsChild(HWND window) {
    return (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0;
}

// Sends a navigation message; 0 when the window is gone.
LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam = 0) {
    return ::IsWindow(window) ? ::SendMessageW(window, message, wParam, lParam) : 0;
}

// A walk up a window tree ends long before this many steps.
constexpr int kMaxDepth = 256;

enum NavigationMessage { kIsRoot, kNextWindow, kCanFocus, kTakeFocus, kInnerMove, kNavigationMessages };

// The five messages, registered together the first time one is asked for.
UINT Registered(NavigationMessage which) {
    static const std::array<UINT, kNavigationMessages> messages = [] {
        const wchar_t* const names[kNavigationMessages] = {
            L"{217F76FF-154F-4542-8362-A313C96F3DBA}",
            L"{7CB48D35-F21D-4ADB-A580-6089B04C5D4B}",
            L"{3B5E672E-76DF-49AA-BE52-66B75DD32C5F}",
            L"{284A6869-E2DB-4437-A627-9EF0196FE948}",
            L"{{A5F9816C-9DEC-41D5-8A9B-C33EA37E3254}}",
        };
        std::array<UINT, kNavigationMessages> out{};
        for (int i = 0; i < kNavigationMessages; ++i) out[i] = ::RegisterWindowMessageW(names[i]);
        return out;
    }();
    return messages[which];
}

}  // namespace

UINT GetIsRootMessage() { return Registered(kIsRoot); }
UINT GetNextWindowMessage() { return Registered(kNextWindow); }
UINT GetCanFocusMessage() { return Registered(kCanFocus); }
UINT GetTakeFocusMessage() { return Registered(kTakeFocus); }
UINT GetInnerMoveMessage() { return Registered(kInnerMove); }

bool NavigateTab(HWND window, int direction) {
    if (!window || !::IsWindow(window)) return false;
    const WPARAM d = static_cast<WPARAM>(direction);
    if (Ask(window, GetInnerMoveMessage(), d)) return true;
    if (!::IsWindow(window)) return false;
    if (!Ask(window, GetCanFocusMessage(), d) && ::IsWindowVisible(window)) return false;
    HWND current = window;
    // Windows may be destroyed by the answers: every step checks again.
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        if (!::IsWindow(current)) return false;
        if (Ask(current, GetIsRootMessage(), 0)) break;
        if (!::IsWindow(current) || !IsChild(current)) break;
        HWND parent = ::GetParent(current);
        if (!parent) return false;
        HWND next = reinterpret_cast<HWND>(Ask(parent, GetNextWindowMessage(), d, reinterpret_cast<LPARAM>(current)));
        if (next && next != window && ::IsWindow(next) && Ask(next, GetTakeFocusMessage(), d)) return true;
        if (!::IsWindow(parent)) return false;
        current = parent;
    }
    return Ask(current, GetTakeFocusMessage(), d) != 0;
}

bool NavigateTab(const MSG* message, bool forward) {
    return message && NavigateTab(message->hwnd, forward ? 1 : 0);
}

std::vector<HWND>& GetNavigablePopupList() {
    static std::vector<HWND> list;
    return list;
}

bool AddNavigablePopup(HWND window, std::vector<HWND>& list) {
    if (!window || !::IsWindow(window) || IsChild(window)) return false;
    if (std::find(list.begin(), list.end(), window) == list.end()) list.push_back(window);
    return true;
}

void RemoveNavigablePopup(std::vector<HWND>& list, HWND window) {
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

BOOL CConfTabTopContainerNavigateMap::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                                           LRESULT& result, DWORD mapId) {
    if (mapId != 0) return FALSE;
    if (message == WM_ACTIVATE) {
        HWND container = GetContainerWindow();
        if (!container) return FALSE;
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = ::GetFocus();
            if (focus && ::IsWindow(focus) && focus != container && ::GetAncestor(focus, GA_ROOT) == container)
                savedFocus_ = focus;
            return FALSE;
        }
        // Every activation uses the memory up.
        HWND saved = savedFocus_;
        savedFocus_ = nullptr;
        if (saved && ::IsWindow(saved) && ::IsWindowVisible(saved) && ::IsWindowEnabled(saved)) {
            ::SetFocus(saved);
            result = 0;
            return TRUE;
        }
        return FALSE;
    }
    const int direction = static_cast<int>(wParam);
    if (message == GetIsRootMessage()) result = IsRoot() ? 1 : 0;
    else if (message == GetCanFocusMessage()) result = CanFocus(direction) ? 1 : 0;
    else if (message == GetNextWindowMessage()) result = reinterpret_cast<LRESULT>(GetNextWindow(direction, reinterpret_cast<HWND>(lParam)));
    else if (message == GetTakeFocusMessage()) result = TakeFocus(direction) ? 1 : 0;
    else if (message == GetInnerMoveMessage()) result = InnerMove(direction) ? 1 : 0;
    else return FALSE;
    return TRUE;
}
