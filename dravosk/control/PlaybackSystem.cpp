#include "PlaybackSystem.h"

#include "support/ProcessFacts.h"

bool PlaybackSystem::SendInputs(INPUT* events, UINT count) {
    HDESK own = GetThreadDesktop(GetCurrentThreadId());
    HDESK input = OpenInputDesktop(0, FALSE, GENERIC_WRITE);
    UINT sent = 0;
    if (input && SetThreadDesktop(input)) {
        sent = SendInput(count, events, sizeof(INPUT));
        SetThreadDesktop(own);
    } else {
        // The input desktop is the thread's own, or cannot be reached.
        sent = SendInput(count, events, sizeof(INPUT));
    }
    if (input) CloseDesktop(input);
    return sent == count;
}

bool PlaybackSystem::ButtonsSwapped() {
    return GetSystemMetrics(SM_SWAPBUTTON) != 0;
}

DWORD PlaybackSystem::DoubleClickTime() {
    return GetDoubleClickTime();
}

DWORD PlaybackSystem::TickCount() {
    return GetTickCount();
}

SIZE PlaybackSystem::PrimaryScreen() {
    return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool PlaybackSystem::IsKeyDown(int key) {
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

bool PlaybackSystem::IsKeyToggled(int key) {
    return (GetKeyState(key) & 1) != 0;
}

HKL PlaybackSystem::ForegroundLayout() {
    HWND foreground = GetForegroundWindow();
    return GetKeyboardLayout(foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0);
}

DWORD PlaybackSystem::ClientPid() {
    return GetProcessFacts().clientPid;
}

PlaybackSystem& PlaybackSystem::Default() {
    static PlaybackSystem system;
    return system;
}
