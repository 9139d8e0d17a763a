#include "WindowUtils.h"

#include <cwchar>

#include "support/DwmThemeApi.h"
#include "support/SystemUtils.h"

bool IsLayeredWindow(HWND window) {
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

static bool HasClass(HWND window, const wchar_t* name) {
    wchar_t cls[64] = {};
    return GetClassNameW(window, cls, 64) > 0 && wcscmp(cls, name) == 0;
}

bool IsMenuWindow(HWND window) {
    return HasClass(window, L"#32768");
}

bool IsTaskbarWindow(HWND window) {
    return HasClass(window, L"Shell_TrayWnd") || HasClass(window, L"Shell_SecondaryTrayWnd");
}

bool IsWindowCloaked(HWND window) {
    const DwmThemeApi& api = GetDwmThemeApi();
    if (GetOsVersionCode() < 62 || !api.DwmGetWindowAttribute) return false;
    DWORD cloaked = 0;
    return api.DwmGetWindowAttribute(window, 14, &cloaked, sizeof(cloaked)) >= 0 && cloaked != 0;
}

int GetMinimizedWindowMarker(HWND window) {
    RECT r;
    if (!IsIconic(window) || !GetWindowRect(window, &r)) return 0;
    return (r.left < -31999 && r.top < -31999) ? -31999 : -32000;
}

int MagnifierKindFor(const wchar_t* imagePath, const wchar_t* title) {
    if (!imagePath || !title) return 0;
    const wchar_t* slash = wcsrchr(imagePath, L'\\');
    if (!CompareStringNoCase(slash ? slash + 1 : imagePath, L"Magnify.exe")) return 0;
    if (wcscmp(title, L"Screen Magnifier Fullscreen Window") == 0) return 1;
    if (wcscmp(title, L"Screen Magnifier Lens Window") == 0) return 2;
    if (wcscmp(title, L"Screen Magnifier Window") == 0) return 3;
    return 0;
}

int ReadWindowTitle(HWND window, wchar_t* text, int capacity) {
    if (!text || capacity <= 0) return 0;
    text[0] = 0;
    int n = window ? InternalGetWindowText(window, text, capacity) : 0;
    if (n < 0) n = 0;
    if (n >= capacity) n = capacity - 1;
    text[n] = 0;
    return n;
}

int ReadWindowTitleA(HWND window, char* text, int capacity) {
    if (!text || capacity <= 0) return 0;
    text[0] = 0;
    wchar_t wide[512] = {};
    int length = ReadWindowTitle(window, wide, 512);
    // Cut whole characters until the rest fits (a character may take two
    // bytes in a double-byte code page).
    int n = 0;
    for (int count = length < capacity - 1 ? length : capacity - 1; count > 0 && n <= 0; --count)
        n = WideCharToMultiByte(CP_ACP, 0, wide, count, text, capacity - 1, nullptr, nullptr);
    if (n < 0) n = 0;
    text[n] = 0;
    return n;
}

int GetMagnifierWindowKind(HWND window, const wchar_t* title) {
    wchar_t path[MAX_PATH] = {};
    if (!GetWindowImagePath(window, path, MAX_PATH)) return 0;
    return MagnifierKindFor(path, title);
}

bool IsRegionEmpty(HRGN region) {
    RECT box;
    int kind = GetRgnBox(region, &box);
    return kind == NULLREGION || kind == ERROR;
}

bool IsRegionOffscreen(HRGN region) {
    RECT box;
    return GetRgnBox(region, &box) == SIMPLEREGION && box.left < -69999;
}

bool RectCovers(const RECT& outer, const RECT& inner) {
    HRGN a = CreateRectRgnIndirect(&inner);
    HRGN b = CreateRectRgnIndirect(&outer);
    bool covers = false;
    if (a && b) covers = CombineRgn(a, a, b, RGN_DIFF) == NULLREGION;
    if (a) DeleteObject(a);
    if (b) DeleteObject(b);
    return covers;
}

void DeleteRegion(HRGN* region) {
    if (region && *region) {
        DeleteObject(*region);
        *region = nullptr;
    }
}

BOOL IsCompositionEnabled() {
    const DwmThemeApi& api = GetDwmThemeApi();
    BOOL enabled = FALSE;
    if (!api.DwmIsCompositionEnabled || api.DwmIsCompositionEnabled(&enabled) < 0) return FALSE;
    return enabled;
}

BOOL EnableComposition(BOOL enable) {
    if (GetOsVersionCode() >= 62) return TRUE;
    const DwmThemeApi& api = GetDwmThemeApi();
    return api.DwmEnableComposition && api.DwmEnableComposition(enable ? 1 : 0) >= 0;
}
