#include "controls/ModuleWindowCycle.h"

#include <algorithm>
#include <vector>

#include "navigation/TabNavigation.h"

bool IsCyclableWindow(HWND window) {
    return window && ::IsWindow(window) && ::IsWindowVisible(window) && !::IsIconic(window) &&
           !(::GetWindowLongW(window, GWL_STYLE) & WS_CHILD);
}

HWND FindNextModuleWindow(HWND current, bool forward) {
    // A copy: the list may change while windows are asked about.
    const std::vector<HWND> list = GetNavigablePopupList();
    const int count = static_cast<int>(list.size());
    const auto found = std::find(list.begin(), list.end(), current);
    const int at = found == list.end() ? (forward ? count : -1) : static_cast<int>(found - list.begin());
    if (forward) {
        for (int i = at + 1; i < count; ++i)
            if (IsCyclableWindow(list[i])) return list[i];
        for (int i = 0; i <= at && i < count; ++i)
            if (IsCyclableWindow(list[i])) return list[i];
    } else {
        for (int i = at - 1; i >= 0; --i)
            if (IsCyclableWindow(list[i])) return list[i];
        for (int i = count - 1; i >= at && i >= 0; --i)
            if (IsCyclableWindow(list[i])) return list[i];
    }
    return nullptr;
}
