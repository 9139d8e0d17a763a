#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Starts a program as its debugger and collects what it writes to the
// debugger output, so a test can read the host's diagnostic lines.
class DebugOutputWatcher {
public:
    DebugOutputWatcher() = default;
    ~DebugOutputWatcher();  // waits for the debugging thread (the program must have ended or be ending)
    DebugOutputWatcher(const DebugOutputWatcher&) = delete;
    DebugOutputWatcher& operator=(const DebugOutputWatcher&) = delete;

    // Starts `exe` with `commandLine` under this watcher. The returned
    // handles belong to the caller. False when the program did not start.
    bool Launch(const std::wstring& exe, const std::wstring& commandLine, bool inheritHandles,
                PROCESS_INFORMATION* out);
    // The system's error code when the program did not start, else 0.
    DWORD LaunchError() const { return launchError_; }
    // The lines received so far, in order.
    std::vector<std::wstring> Lines() const;

private:
    static unsigned __stdcall ThreadMain(void* self);
    void Run();
    void Append(const std::wstring& line);

    std::wstring exe_, commandLine_;
    bool inherit_ = false;
    PROCESS_INFORMATION pi_ = {};
    bool started_ = false;
    DWORD launchError_ = 0;
    HANDLE ready_ = nullptr;
    HANDLE thread_ = nullptr;
    mutable CRITICAL_SECTION lock_;
    bool lockReady_ = false;
    std::vector<std::wstring> lines_;
};
