#include "utils/UIWindowUtils.h"

#include <cstring>
#include <string>

#include "Cmm/CmmClock.h"

namespace {
const wchar_t kInvisibleLayeredProp[] = L"PROP_INVISIBLE_LAYERED_WINDOW";
uint32_t g_lastClickTick = 0;
}  // namespace

BOOL ForceForegroundWindow(HWND window, bool attach) {
    if (!window || !IsWindowVisible(window)) return FALSE;
    if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) return TRUE;
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    HWND foreground = GetForegroundWindow();
    // Already in front (showing it activated it): bringing it there again
    // is a round trip to the window system for nothing.
    if (foreground == window) return TRUE;
    const DWORD thisThread = GetCurrentThreadId();
    const DWORD foregroundThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : thisThread;
    if (foregroundThread == thisThread) {
        SetForegroundWindow(window);
        BringWindowToTop(window);
        return TRUE;
    }
    if (!attach) return TRUE;
    const BOOL attached = AttachThreadInput(thisThread, foregroundThread, TRUE);
    SetForegroundWindow(window);
    BringWindowToTop(window);
    if (attached) AttachThreadInput(thisThread, foregroundThread, FALSE);
    return TRUE;
}

bool GetMonitorRectOfWindow(HWND window, RECT* out) {
    if (!out || !IsWindow(window)) return false;
    MONITORINFO info = {sizeof(info)};
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    *out = info.rcMonitor;
    return true;
}

bool GetMonitorRect(RECT* out, bool workArea, HMONITOR monitor) {
    MONITORINFO info = {sizeof(info)};
    GetMonitorInfoW(monitor, &info);
    if (out) *out = workArea ? info.rcWork : info.rcMonitor;
    return true;
}

bool IsWindowOffScreen(HWND window) {
    if (!IsWindow(window)) return false;
    WINDOWPLACEMENT placement = {sizeof(placement)};
    GetWindowPlacement(window, &placement);
    const RECT& r = placement.rcNormalPosition;
    MONITORINFO info = {sizeof(info)};
    GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info);
    const RECT& m = info.rcMonitor;
    return r.right <= m.left || r.left >= m.right || r.top >= m.bottom || r.bottom <= m.top;
}

void MarkInvisibleLayeredWindow(HWND window) {
    if (IsWindow(window)) SetPropW(window, kInvisibleLayeredProp, window);
}

void UnmarkInvisibleLayeredWindow(HWND window) {
    RemovePropW(window, kInvisibleLayeredProp);
}

void ResetDoubleClickGuard() { g_lastClickTick = 0; }

bool IsDoubleClickTooFast() {
    const uint32_t now = Cmm::GetTickCount32();
    const uint32_t last = g_lastClickTick;
    g_lastClickTick = now;
    return last != 0 && now - last < 500;
}

namespace {

// The character TranslateMessage makes of a key-down, or 0.
WPARAM TranslatedCharacter(WPARAM key, bool ctrl) {
    if (key == VK_RETURN) return ctrl ? L'\n' : L'\r';
    if (key == VK_TAB) return L'\t';
    if (ctrl && key >= 'A' && key <= 'Z') return key - 'A' + 1;
    return 0;
}

}  // namespace

void DropTranslatedCharacter(HWND window, WPARAM key, bool ctrl) {
    const WPARAM character = TranslatedCharacter(key, ctrl);
    MSG next;
    if (!character || !window ||
        !::PeekMessageW(&next, window, WM_CHAR, WM_CHAR, PM_NOREMOVE | PM_NOYIELD) || next.wParam != character)
        return;
    ::PeekMessageW(&next, window, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD);
}

Cmm::CStringT<wchar_t> WithCrLfLineEnds(const Cmm::CStringT<wchar_t>& text) {
    const wchar_t* p = text.c_str();
    const size_t length = text.size();
    std::wstring out;
    out.reserve(length + length / 8);
    for (size_t i = 0; i < length; ++i) {
        const wchar_t c = p[i];
        if (c != L'\r' && c != L'\n') {
            out += c;
            continue;
        }
        if (c == L'\r' && i + 1 < length && p[i + 1] == L'\n') ++i;
        out += L"\r\n";
    }
    return Cmm::CStringT<wchar_t>(out);
}

bool CopyTextToClipboard(const Cmm::CStringT<wchar_t>& text) {
    EmptyClipboard();
    bool set = false;
    if (!text.IsEmpty()) {
        // Rich edits keep a line end as one "\r"; other programs read the
        // clipboard's text with "\r\n".
        const Cmm::CStringT<wchar_t> shared = WithCrLfLineEnds(text);
        const size_t bytes = (shared.size() + 1) * sizeof(wchar_t);
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes)) {
            if (void* p = GlobalLock(memory)) {
                std::memcpy(p, shared.c_str(), bytes);
                GlobalUnlock(memory);
                set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            }
            if (!set) GlobalFree(memory);
        }
    }
    CloseClipboard();
    return set;
}

bool CopyBitmapToClipboard(HBITMAP bitmap) {
    if (!EmptyClipboard()) {
        CloseClipboard();
        return false;
    }
    BITMAP info = {};
    GetObjectW(bitmap, sizeof(info), &info);
    const int depth = info.bmBitsPixel * info.bmPlanes;
    BITMAPINFOHEADER header = {sizeof(header)};
    header.biWidth = info.bmWidth;
    header.biHeight = info.bmHeight;
    header.biPlanes = 1;
    header.biCompression = BI_RGB;
    header.biBitCount = depth <= 1 ? 1 : depth <= 4 ? 4 : depth <= 8 ? 8 : 24;
    const DWORD colours = header.biBitCount <= 8 ? (1u << header.biBitCount) : 0;
    HDC dc = GetDC(nullptr);
    HPALETTE oldPalette = SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    RealizePalette(dc);
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.bmHeight), nullptr,
              reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    if (header.biSizeImage == 0) {
        header.biSizeImage = ((header.biBitCount * info.bmWidth + 31) / 32) * 4 * info.bmHeight;
    }
    const size_t headerBytes = sizeof(header) + colours * sizeof(RGBQUAD);
    bool set = false;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, headerBytes + header.biSizeImage)) {
        auto* p = static_cast<BYTE*>(GlobalLock(memory));
        bool filled = false;
        if (p) {
            std::memcpy(p, &header, sizeof(header));
            filled = GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.bmHeight), p + headerBytes,
                               reinterpret_cast<BITMAPINFO*>(p), DIB_RGB_COLORS) != 0;
            GlobalUnlock(memory);
        }
        if (filled) set = SetClipboardData(CF_DIB, memory) != nullptr;
        if (!set) GlobalFree(memory);
    }
    CloseClipboard();
    SelectPalette(dc, oldPalette, FALSE);
    ReleaseDC(nullptr, dc);
    return set;
}

void DibSection32::Reset() {
    if (bitmap_) DeleteObject(bitmap_);
    std::memset(&info_, 0, sizeof(info_));
    bitmap_ = nullptr;
    bits_ = nullptr;
}

bool DibSection32::Create(int height, HDC dc, int width) {
    Reset();
    info_.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info_.bmiHeader.biWidth = width;
    info_.bmiHeader.biHeight = -(height < 0 ? -height : height);
    info_.bmiHeader.biPlanes = 1;
    info_.bmiHeader.biBitCount = 32;
    info_.bmiHeader.biCompression = BI_RGB;
    HDC screen = dc ? nullptr : GetDC(nullptr);
    bitmap_ = CreateDIBSection(dc ? dc : screen, &info_, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (screen) ReleaseDC(nullptr, screen);
    if (!bitmap_) bits_ = nullptr;
    return bitmap_ != nullptr;
}
