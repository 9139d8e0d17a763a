#pragma once
#include <windows.h>

// Server routines of the two host interfaces (named DvkSrv_<procedure> in
// the stubs) forward to the main window; see RpcServer.cpp.

// The exit event the control thread waits on; the rundown of a vanished
// client's last session sets it. Null when none.
void SetHostExitEvent(HANDLE event);
HANDLE GetHostExitEvent();

// What the run time calls for a session whose client went away.
void SessionRundown(void* context);
void RemoteControlRundown(void* context);
