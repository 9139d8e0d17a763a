#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

// Every input event this program sends carries this extra information, so
// hooks can tell played-back input from the local user's.
const ULONG_PTR kInjectedInputTag = 0x34343434;

// Messages of the playback thread.
const UINT WM_PLAYBACK_QUIT = 1034;
const UINT WM_PLAYBACK_MOUSE = 1035;  // wParam: MouseRecord* (none: ignored)
const UINT WM_PLAYBACK_KEYS = 1036;   // wParam: KeyRecord*

// Mouse event types: the Windows mouse message number less 0x1F0.
enum MouseEventType : int32_t {
    kMouseMove = 16,
    kMouseLeftDown = 17,
    kMouseLeftUp = 18,
    kMouseLeftDouble = 19,
    kMouseRightDown = 20,
    kMouseRightUp = 21,
    kMouseRightDouble = 22,
    kMouseMiddleDown = 23,
    kMouseMiddleUp = 24,
    kMouseMiddleDouble = 25,
    kMouseWheel = 26
};

enum KeyAction : int32_t { kKeyDown = 32, kKeyUp = 33, kKeyText = 34, kToggleOn = 35, kToggleOff = 36 };

// Key record flags: extended key, and translate the key from the remote layout.
const long kKeyExtended = 0x1;
const long kKeyTranslate = 0x20;

// Remote modifier bits tracked from the key events.
enum RemoteModifier : uint32_t { kModShift = 0x1, kModCtrl = 0x2, kModAlt = 0x4, kModLeftAlt = 0x8, kModWin = 0x10 };

// One mouse event queued to the playback thread; x and y in screen pixels;
// data carries the wheel deltas (low 16 bits vertical, high horizontal);
// flags bit 0 sends wheel deltas unchanged.
struct MouseRecord {
    int32_t type;
    int32_t x;
    int32_t y;
    int32_t data;
    int32_t data2;
    int32_t flags;
};
static_assert(sizeof(MouseRecord) == 24, "mouse record layout");

// One key event queued to the playback thread.
struct KeyRecord {
    int32_t action = 0;
    int32_t key = 0;
    int32_t scan = 0;
    int32_t flags = 0;
    std::wstring text;  // the characters of a text action
};
