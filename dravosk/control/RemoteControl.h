#pragma once
#include <windows.h>

class IRemoteControlOwner;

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
