#pragma once
#include <windows.h>

class SharingSession;

// The process-wide window-event hooks of sharing (installed and removed on
// a session's capturer message thread). With thread and process ids:
// minimise events of that thread and location changes everywhere; without:
// location changes of the client and its parent. Always foreground,
// desktop switch and show/hide. True when hooks 4 and 5 exist.
bool InstallWindowEventHooks(SharingSession* receiver, DWORD threadId, DWORD processId);
// Unhooks all six; the AND of the results.
bool RemoveWindowEventHooks();
// Removes the hooks and forgets `receiver` when it is the one receiving.
void ReleaseWindowEventHooks(SharingSession* receiver);
// Maps one WinEvent to a window-event code (0 when ignored); location
// changes count only when the window's rectangle changed since last seen.
int MapWindowEvent(DWORD event, HWND window, LONG object, LONG child);
// Tests: forget the recorded window rectangles.
void ClearWindowEventRecords();
