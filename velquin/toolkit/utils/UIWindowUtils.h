#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

// Window, screen and clipboard helpers. UI thread only.

// Brings a visible top-level window to the foreground (restoring it when
// minimised); with `attach`, borrows the foreground thread's input to do so.
// 0 for a null or invisible window.
BOOL ForceForegroundWindow(HWND window, bool attach);
// Full rectangle of the monitor nearest `window`; false for a non-window.
bool GetMonitorRectOfWindow(HWND window, RECT* out);
// The monitor's work area or full rectangle; always true.
bool GetMonitorRect(RECT* out, bool workArea, HMONITOR monitor);
// True when the window's normal rectangle lies off its nearest monitor.
bool IsWindowOffScreen(HWND window);
void MarkInvisibleLayeredWindow(HWND window);
void UnmarkInvisibleLayeredWindow(HWND window);
// True when the previous call was less than 500 ms ago (tick counts from
// the common library's clock).
bool IsDoubleClickTooFast();
// Forgets the last click: the next IsDoubleClickTooFast is false (a test
// that starts its clock anew begins with no click of a test before).
void ResetDoubleClickGuard();

// A key-down that a message filter took while the loop's TranslateMessage
// had already queued its character: removes that character (Enter's "\r" or
// "\n", Tab's "\t", Ctrl+letter's control code) when it is the next WM_CHAR
// for `window`, and nothing else.
void DropTranslatedCharacter(HWND window, WPARAM key, bool ctrl);

// `text` with every line end ("\r", "\n" or "\r\n") written as "\r\n", the
// clipboard's own form.
Cmm::CStringT<wchar_t> WithCrLfLineEnds(const Cmm::CStringT<wchar_t>& text);
// The caller has opened the clipboard; these empty, fill and close it. Text
// goes with "\r\n" line ends, as other programs expect.
bool CopyTextToClipboard(const Cmm::CStringT<wchar_t>& text);
bool CopyBitmapToClipboard(HBITMAP bitmap);

// A top-down 32-bit DIB section and its bits (owned).
class DibSection32 {
public:
    DibSection32() { Reset(); }
    ~DibSection32() { Reset(); }
    DibSection32(const DibSection32&) = delete;
    DibSection32& operator=(const DibSection32&) = delete;

    void Reset();
    // A `width` x |height| surface on `dc` (null: the screen's); true when made.
    bool Create(int height, HDC dc, int width);
    HBITMAP Bitmap() const { return bitmap_; }
    // Hands the bitmap over to the caller, who deletes it; this is then empty.
    HBITMAP Detach() {
        HBITMAP bitmap = bitmap_;
        bitmap_ = nullptr;
        Reset();
        return bitmap;
    }
    void* Bits() const { return bits_; }
    const BITMAPINFO& Info() const { return info_; }

private:
    BITMAPINFO info_;
    HBITMAP bitmap_ = nullptr;
    void* bits_ = nullptr;
};
