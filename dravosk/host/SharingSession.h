#pragma once
#include <windows.h>

#include "control/RemoteControl.h"
#include "host/ClientChannel.h"
#include "support/SessionUnknown.h"

// Interface identifiers of the session object model.
const long kSessionObjectId = 0x10000;
const long kSessionInterfaceId = 0x70000000;
const long kRemoteControlOwnerId = 0x70000001;

// The session behind one client session; every operation runs on the main
// thread, called from the main window's messages.
class ISharingSession : public ISessionUnknown {
public:
    virtual BOOL Attach(ICaptureSink* sink) = 0;
    virtual BOOL Detach() = 0;
    virtual BOOL StartSharing() = 0;
    virtual BOOL StopSharing() = 0;
    virtual BOOL ShareMonitor(const wchar_t* device) = 0;
    virtual BOOL ShareWindow(long window) = 0;
    virtual BOOL ShareWindowEx(long pid, long window) = 0;
    virtual BOOL ShareRect(long left, long top, long right, long bottom) = 0;
    virtual BOOL PauseSharing() = 0;
    virtual BOOL ResumeSharing() = 0;
    // `argument` is the single value, or the client's array when it sent
    // other than one value; `count` is how many values actually arrived, so
    // an array is never read past its end. A command whose array does not
    // hold what its own words say, or a one-value command sent with another
    // count, is refused (FALSE).
    virtual BOOL SendCommand(long command, INT_PTR argument, long count) = 0;
    virtual BOOL Reserved(long a, long b) = 0;
    virtual IRemoteControl* CreateRemoteControl() = 0;
};

// A rectangle a session can share: a size that does not overflow and some
// of it on a monitor.
bool IsShareableRect(const RECT& rect);

// Creates a sharing session and returns its session interface (holding the
// first reference), or null when none can be made.
ISharingSession* CreateSharingSessionObject();
