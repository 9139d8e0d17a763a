#pragma once
#include <windows.h>

// Server routines of the two host interfaces (named DvkSrv_<procedure> in
// the stubs) forward to the main window; see RpcServer.cpp.

// The exit event the control thread waits on; the rundown of the watched
// client's last session sets it. Null when none.
void SetHostExitEvent(HANDLE event);
HANDLE GetHostExitEvent();
// The process the control thread watches (SYNCHRONIZE), null when none.
void SetWatchedClientProcess(HANDLE process);

// What the run time calls for a session whose client went away: the
// session is stopped and closed; the host ends only when it was the last
// session and its client is the watched one, gone.
void SessionRundown(void* context);
void RemoteControlRundown(void* context);

// Checks of the client's own words against what actually arrived.
// A non-null array must have arrived with exactly `count` elements (a null
// array carries nothing, whatever the count says).
bool CountMatchesArray(long count, const void* array, unsigned long received);
// Key text: `length` counts the characters and their terminating NUL, all of
// which arrived; the first NUL is the last character. Length 0 is no text.
bool IsCountedText(long length, const wchar_t* text, unsigned long received);
