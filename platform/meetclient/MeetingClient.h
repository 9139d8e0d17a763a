#pragma once
#include <windows.h>
#include <rpc.h>

#include <memory>
#include <string>
#include <vector>

#include "CaptureHostRpc.h"
#include "DebugOutputWatcher.h"

// One SinkEvent the host sent.
struct SinkEventRecord {
    long code = 0;
    long argument = 0;
    std::vector<unsigned char> data;
};

// The meeting client as the capture host sees it: creates the start and exit
// events, starts Dravosk.exe with its command line, waits for the start
// event, serves the sink interface on "dravosksink<session><pid>", binds to
// "dravosk<session><host pid>", opens sessions and reads the frame section.
// RPC calls go through the guard: a refused or failed call comes back as its
// status instead of raising.
class MeetingClient {
public:
    struct Options {
        std::wstring hostExe;       // full path of Dravosk.exe
        std::wstring userPath;      // "-user_path" when not empty
        bool passPid = true;        // "-pid <pid>"
        DWORD pid = 0;              // 0: this process
        bool useEventHandles = false;  // "-event"/"-exitevent" inherited handles instead of names
        std::wstring extraArgs;     // appended as they stand
        DWORD startTimeoutMs = 15000;
        bool watchDebugOutput = false;  // start the host under a debugger and keep its debug lines
    };

    MeetingClient();
    ~MeetingClient();  // closes the binding, ends the host (exit event, then terminate)
    MeetingClient(const MeetingClient&) = delete;
    MeetingClient& operator=(const MeetingClient&) = delete;

    // Starts the host and waits for its start event; false when the process
    // could not start or the event did not come (the host then has exited).
    bool StartHost(const Options& options);
    // Why the last StartHost returned false, for a test's failure message.
    const std::wstring& StartFailure() const { return startFailure_; }
    // Serves the sink interface on this process's sink endpoint (once per
    // process); RPC_S_OK when listening.
    static RPC_STATUS ServeSink();
    // Talks to a host that another process started (nothing is started or
    // ended by this object).
    void UseHost(DWORD hostPid) { hostPid_ = hostPid; }
    // Binds to the host's endpoint.
    RPC_STATUS Bind();
    // Lets go of `session` without closing it and frees the binding, as a
    // client that went away would: the host runs the session down.
    void DropConnection(DVK_SESSION* session);

    // Guarded calls: the RPC status or exception code, 0 when the call ran.
    unsigned long OpenSession(long cookie, DVK_SESSION* session);
    unsigned long CloseSession(DVK_SESSION* session, boolean* result);
    unsigned long SendCommand(DVK_SESSION session, long command, long count, long* values, boolean* result);
    unsigned long StartSharing(DVK_SESSION session, boolean* result);
    unsigned long StopSharing(DVK_SESSION session, boolean* result);
    unsigned long ShareMonitor(DVK_SESSION session, const wchar_t* device, boolean* result);
    unsigned long ShareWindow(DVK_SESSION session, long window, boolean* result);
    unsigned long ShareWindowEx(DVK_SESSION session, long pid, long window, boolean* result);
    unsigned long ShareRect(DVK_SESSION session, const RECT& rect, boolean* result);
    unsigned long PauseSharing(DVK_SESSION session, boolean* result);
    unsigned long ResumeSharing(DVK_SESSION session, boolean* result);

    // Data records of `kind` received for `cookie` (frames in the section
    // count as 201) and waiting until more than `after` have come.
    static size_t DataCount(long cookie, long kind, std::vector<unsigned char>* last = nullptr);
    bool WaitForData(long cookie, long kind, size_t after, DWORD timeoutMs);

    // Sink events received for `cookie` so far; waiting for one with `code`.
    std::vector<SinkEventRecord> Events(long cookie) const;
    bool WaitForEvent(long cookie, long code, DWORD timeoutMs, SinkEventRecord* out = nullptr);
    // Result the sink returns to the host for `cookie` (default 0).
    static void SetSinkResult(long cookie, long result);

    // Opens the frame section announced by event 1000 for reading.
    bool OpenFrameSection(const std::wstring& name);
    const unsigned char* FrameView() const { return view_; }
    size_t FrameViewSize() const { return viewSize_; }

    void SignalExit();
    // Waits for the host to end; false on time-out.
    bool WaitHostExit(DWORD timeoutMs, DWORD* exitCode = nullptr);

    // The host's debugger-output lines (with watchDebugOutput).
    std::vector<std::wstring> HostDebugLines() const;
    // Dravosk.exe beside the running program.
    static std::wstring DefaultHostExe();

    DWORD HostPid() const { return hostPid_; }
    HANDLE HostProcess() const { return hostProcess_; }
    RPC_BINDING_HANDLE Binding() const { return binding_; }
    const std::wstring& StartEventName() const { return startName_; }
    const std::wstring& ExitEventName() const { return exitName_; }

    // "dravosk<session><pid>" of a host process.
    static std::wstring HostEndpoint(DWORD hostPid);
    // "dravosksink<session><pid>" of this process.
    static std::wstring SinkEndpoint();

private:
    std::wstring BuildArgs(const Options& o) const;
    // Keeps `what` and `code` as the start failure; returns false.
    bool Failed(const wchar_t* what, DWORD code);

    HANDLE startEvent_ = nullptr;
    HANDLE exitEvent_ = nullptr;
    std::wstring startName_, exitName_;
    HANDLE hostProcess_ = nullptr;
    DWORD hostPid_ = 0;
    std::wstring startFailure_;
    RPC_BINDING_HANDLE binding_ = nullptr;
    std::unique_ptr<DebugOutputWatcher> watcher_;
    HANDLE section_ = nullptr;
    const unsigned char* view_ = nullptr;
    size_t viewSize_ = 0;
};
