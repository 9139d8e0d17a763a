#pragma once
#include <windows.h>

// The one place the installer reads time and sleeps, so tests can run the
// retry loops, time-outs and log stamps on a clock of their own.
class IInstallerClock {
public:
    virtual ~IInstallerClock() = default;
    virtual void LocalTime(SYSTEMTIME* now) = 0;
    virtual DWORD TickCount() = 0;
    virtual void Sleep(DWORD ms) = 0;
};

// The clock in use: the system's unless a test installed its own.
IInstallerClock* InstallerClock();
// Installs `clock` (borrowed; must outlive its use), or the system clock
// again when null.
void SetInstallerClock(IInstallerClock* clock);
