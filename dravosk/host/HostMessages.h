#pragma once
#include <windows.h>
#include <rpc.h>

// Private messages of the host's main window. wParam is the session or
// remote-control context; lParam points to an argument block on the
// sender's stack (SendMessage keeps it alive).
enum CaptureHostMessage : UINT {
    WM_CAPTURE_HOST_OPEN_SESSION = 1124,
    WM_CAPTURE_HOST_START = 1125,
    WM_CAPTURE_HOST_STOP = 1126,
    WM_CAPTURE_HOST_CLOSE_SESSION = 1127,
    WM_CAPTURE_HOST_SHARE_MONITOR = 1128,
    WM_CAPTURE_HOST_SHARE_WINDOW = 1129,
    WM_CAPTURE_HOST_SHARE_WINDOW_EX = 1130,
    WM_CAPTURE_HOST_SHARE_RECT = 1131,
    WM_CAPTURE_HOST_PAUSE = 1132,
    WM_CAPTURE_HOST_RESUME = 1133,
    WM_CAPTURE_HOST_COMMAND = 1134,
    WM_CAPTURE_HOST_OPEN_REMOTE_CONTROL = 1135,
    WM_CAPTURE_HOST_INJECT_MOUSE = 1136,
    WM_CAPTURE_HOST_INJECT_KEYS = 1137,
    WM_CAPTURE_HOST_NOP = 1138,
    WM_CAPTURE_HOST_CLOSE_REMOTE_CONTROL = 1139,
};

// wParam of the one WM_CLOSE that ends the program.
const WPARAM HOST_CLOSE_COOKIE = 0x44564B43;  // "DVKC"

// The caller was admitted by the routine, which learnt its pid from the
// call; the main window never sees a binding.
struct OpenSessionArgs {
    DWORD clientPid;
    long cookie;
};

// The command block carries the count of values that arrived, so the
// session can check an array's own words before reading it.
struct CommandArgs {
    long command;
    long count;
    const long* values;
};

struct InjectKeysArgs {
    long action, key, scan, flags;
    long length;  // characters of text including its NUL, all of which arrived
    const wchar_t* text;
    long check;
};

// The session command argument: the single value when exactly one value
// came with a non-null array, otherwise the array pointer itself.
INT_PTR CommandArgument(const CommandArgs& args);
