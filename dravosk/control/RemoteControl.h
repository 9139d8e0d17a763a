#pragma once
#include <windows.h>

#include "support/SessionUnknown.h"

// What a remote control asks of whoever shares the screen (the session
// implements it): whether input may go where it is aimed, and where the
// running state is kept.
class IRemoteControlOwner : public ISessionUnknown {
public:
    // Whether `point` lies in what is shared now (FALSE when nothing is).
    virtual BOOL IsPointShared(POINT point, BOOL leftPress) = 0;
    // Whether keys may go to the foreground window; non-zero
    // `bringToFront` brings the shared window forward when it is not there.
    virtual BOOL CheckInputTarget(long bringToFront) = 0;
    virtual void SetRemoteControlRunning(BOOL running) = 0;
};

// The remote-control object a session creates for a granted remote
// control (input injection on the input desktop).
class IRemoteControl {
public:
    virtual ~IRemoteControl() = default;
    // Starts injecting for `owner` (the session's remote-control side; the
    // caller's reference ends when Start returns, so keep one to hold it).
    virtual BOOL Start(IRemoteControlOwner* owner) = 0;
    virtual BOOL Stop() = 0;
    virtual BOOL InjectMouse(long type, long x, long y, long data, long data2, long flags) = 0;
    // `length` characters of `text` (the wire length less its NUL).
    virtual BOOL InjectKeys(long action, long key, long scan, long flags, const wchar_t* text, long length,
                            bool check) = 0;
    // True between Start and Stop.
    virtual BOOL IsRunning() = 0;
};
