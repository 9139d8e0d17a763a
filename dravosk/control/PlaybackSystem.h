#pragma once
#include <windows.h>

// What playback reads of the system and the one call that injects; tests
// derive from it to see the exact events and to set the system's answers.
class PlaybackSystem {
public:
    virtual ~PlaybackSystem() = default;
    // SendInput on the current input desktop (directly when that cannot be
    // opened); true when every event was inserted.
    virtual bool SendInputs(INPUT* events, UINT count);
    virtual bool ButtonsSwapped();
    virtual DWORD DoubleClickTime();
    virtual DWORD TickCount();
    // Size of the primary screen in pixels.
    virtual SIZE PrimaryScreen();
    // Whether a key is down on the local keyboard now.
    virtual bool IsKeyDown(int key);
    virtual bool IsKeyToggled(int key);
    // The layout of the thread owning the foreground window.
    virtual HKL ForegroundLayout();
    // Pid of the meeting client that started this program (0: unknown).
    virtual DWORD ClientPid();

    // The real system, shared by every remote control.
    static PlaybackSystem& Default();
};
