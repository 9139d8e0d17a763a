#pragma once
#include <windows.h>

// Per-thread registration with the crash-report library for threads the
// host starts. The library is reached by ordinal in the copy the program
// imports; where it is not loaded (a test process) nothing is registered.
class CrashReportThread {
public:
    // Which pair of the library's entry points registers the thread: the
    // capture threads use the per-thread handler with flags, the magnifier's
    // thread the plain registration.
    enum Kind { kCaptureThread, kMagnifierThread };

    explicit CrashReportThread(Kind kind);
    ~CrashReportThread();  // unregisters when the registration succeeded
    CrashReportThread(const CrashReportThread&) = delete;
    CrashReportThread& operator=(const CrashReportThread&) = delete;

    bool Registered() const { return registered_; }

private:
    Kind kind_;
    bool registered_ = false;
};
