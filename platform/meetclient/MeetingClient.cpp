#include "MeetingClient.h"

#include <cwchar>
#include <map>

#include "rpc/RpcGuard.h"
#include "SinkServer.h"

namespace {
LONG g_eventCounter = 0;

std::wstring Quote(const std::wstring& s) {
    return s.find_first_of(L" \t") == std::wstring::npos ? s : L"\"" + s + L"\"";
}
}  // namespace

MeetingClient::MeetingClient() = default;

MeetingClient::~MeetingClient() {
    if (binding_) RpcBindingFree(&binding_);
    if (view_) UnmapViewOfFile(view_);
    if (section_) CloseHandle(section_);
    if (hostProcess_) {
        SignalExit();
        if (WaitForSingleObject(hostProcess_, 10000) != WAIT_OBJECT_0) {
            TerminateProcess(hostProcess_, 1);
            WaitForSingleObject(hostProcess_, 5000);
        }
        CloseHandle(hostProcess_);
    }
    watcher_.reset();
    if (startEvent_) CloseHandle(startEvent_);
    if (exitEvent_) CloseHandle(exitEvent_);
}

std::vector<std::wstring> MeetingClient::HostDebugLines() const {
    return watcher_ ? watcher_->Lines() : std::vector<std::wstring>();
}

std::wstring MeetingClient::DefaultHostExe() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path);
    return p.substr(0, p.find_last_of(L'\\') + 1) + L"Dravosk.exe";
}

std::wstring MeetingClient::HostEndpoint(DWORD hostPid) {
    DWORD session = 0;
    ProcessIdToSessionId(hostPid, &session);
    wchar_t name[64];
    swprintf(name, 64, L"dravosk%u%u", static_cast<unsigned>(session), static_cast<unsigned>(hostPid));
    return name;
}

std::wstring MeetingClient::SinkEndpoint() {
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    wchar_t name[64];
    swprintf(name, 64, L"dravosksink%u%u", static_cast<unsigned>(session),
             static_cast<unsigned>(GetCurrentProcessId()));
    return name;
}

std::wstring MeetingClient::BuildArgs(const Options& o) const {
    std::wstring args;
    if (o.useEventHandles) {
        args = L"-event " + std::to_wstring(reinterpret_cast<INT_PTR>(startEvent_)) + L" -exitevent " +
               std::to_wstring(reinterpret_cast<INT_PTR>(exitEvent_));
    } else {
        args = L"-evtname " + startName_ + L" -exitevtname " + exitName_;
    }
    if (o.passPid) args += L" -pid " + std::to_wstring(o.pid ? o.pid : GetCurrentProcessId());
    if (!o.userPath.empty()) args += L" -user_path " + Quote(o.userPath);
    if (!o.extraArgs.empty()) args += L" " + o.extraArgs;
    return args;
}

namespace {

// Wine's process creation fails now and then with an internal error when the
// machine is loaded; the start is tried again a few times before the failure
// is reported. Any other error is reported at once.
bool CreateHostProcess(const MeetingClient::Options& o, std::vector<wchar_t>& cmd, STARTUPINFOW& si,
                       PROCESS_INFORMATION& pi) {
    for (int attempt = 0;; ++attempt) {
        if (CreateProcessW(o.hostExe.c_str(), cmd.data(), nullptr, nullptr, o.useEventHandles, 0, nullptr, nullptr,
                           &si, &pi))
            return true;
        const DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == 3) {
            SetLastError(error);
            return false;
        }
        Sleep(250);
    }
}

}  // namespace

bool MeetingClient::StartHost(const Options& o) {
    wchar_t name[96];
    LONG n = InterlockedIncrement(&g_eventCounter);
    swprintf(name, 96, L"meetclient_start_%lu_%ld", GetCurrentProcessId(), n);
    startName_ = name;
    swprintf(name, 96, L"meetclient_exit_%lu_%ld", GetCurrentProcessId(), n);
    exitName_ = name;
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    startEvent_ = CreateEventW(&inherit, TRUE, FALSE, startName_.c_str());
    exitEvent_ = CreateEventW(&inherit, TRUE, FALSE, exitName_.c_str());
    startFailure_.clear();
    if (!startEvent_ || !exitEvent_) return Failed(L"the start or exit event could not be made", GetLastError());
    std::wstring cmd = Quote(o.hostExe) + L" " + BuildArgs(o);
    std::vector<wchar_t> buf(cmd.begin(), cmd.end());
    buf.push_back(0);
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (o.watchDebugOutput) {
        watcher_.reset(new DebugOutputWatcher());
        if (!watcher_->Launch(o.hostExe, cmd, o.useEventHandles, &pi))
            return Failed(L"the host could not be started under the debugger", watcher_->LaunchError());
    } else if (!CreateHostProcess(o, buf, si, pi)) {
        return Failed(L"the host could not be started", GetLastError());
    }
    CloseHandle(pi.hThread);
    hostProcess_ = pi.hProcess;
    hostPid_ = pi.dwProcessId;
    HANDLE waits[2] = {startEvent_, hostProcess_};
    const DWORD waited = WaitForMultipleObjects(2, waits, FALSE, o.startTimeoutMs);
    if (waited == WAIT_OBJECT_0) return true;
    DWORD code = 0;
    if (waited == WAIT_OBJECT_0 + 1) GetExitCodeProcess(hostProcess_, &code);
    return Failed(waited == WAIT_OBJECT_0 + 1 ? L"the host ended before its start event, exit code"
                  : waited == WAIT_TIMEOUT    ? L"no start event in time"
                                              : L"the wait for the start event failed",
                  waited == WAIT_OBJECT_0 + 1 ? code : GetLastError());
}

bool MeetingClient::Failed(const wchar_t* what, DWORD code) {
    wchar_t text[32];
    swprintf(text, 32, L" (0x%lx)", code);
    startFailure_ = std::wstring(what) + text;
    return false;
}

RPC_STATUS MeetingClient::ServeSink() {
    return SinkServer::Start(SinkEndpoint());
}

RPC_STATUS MeetingClient::Bind() {
    if (binding_) RpcBindingFree(&binding_);
    std::wstring endpoint = HostEndpoint(hostPid_);
    RPC_WSTR text = nullptr;
    RPC_STATUS s = RpcStringBindingComposeW(nullptr, reinterpret_cast<RPC_WSTR>(const_cast<wchar_t*>(L"ncalrpc")),
                                            nullptr, reinterpret_cast<RPC_WSTR>(&endpoint[0]), nullptr, &text);
    if (s != RPC_S_OK) return s;
    s = RpcBindingFromStringBindingW(text, &binding_);
    RpcStringFreeW(&text);
    return s;
}

void MeetingClient::DropConnection(DVK_SESSION* session) {
    if (session && *session) RpcGuard([&] { RpcSsDestroyClientContext(reinterpret_cast<void**>(session)); });
    if (binding_) RpcBindingFree(&binding_);
    binding_ = nullptr;
}

unsigned long MeetingClient::OpenSession(long cookie, DVK_SESSION* session) {
    *session = nullptr;
    // The binding goes with the guard, not on the wire.
    return RpcGuardOn(binding_, [&] { *session = ::OpenSession(cookie); });
}

unsigned long MeetingClient::CloseSession(DVK_SESSION* session, boolean* result) {
    *result = 0;
    return RpcGuard([&] { *result = ::CloseSession(session); });
}

unsigned long MeetingClient::SendCommand(DVK_SESSION session, long command, long count, long* values,
                                         boolean* result) {
    *result = 0;
    return RpcGuard([&] { *result = ::SendCommand(session, command, count, values); });
}

unsigned long MeetingClient::StartSharing(DVK_SESSION session, boolean* result) {
    *result = 0;
    return RpcGuard([&] { *result = ::StartSharing(session); });
}

unsigned long MeetingClient::StopSharing(DVK_SESSION session, boolean* result) {
    *result = 0;
    return RpcGuard([&] { *result = ::StopSharing(session); });
}

unsigned long MeetingClient::ShareMonitor(DVK_SESSION session, const wchar_t* device, boolean* result) {
    *result = 0;
    return RpcGuard([&] { *result = ::ShareMonitor(session, device); });
}

unsigned long MeetingClient::ShareWindow(DVK_SESSION session, long window, boolean* result) {
    *result = 0;
    return RpcGuard([&] { *result = ::ShareWindow(session, window); });
}

unsigned long MeetingClient::ShareWindowEx(DVK_SESSION session, long pid, long window, boolean* result) {
    *result = 0;
    return RpcGuard([&] { *result = ::ShareWindowEx(session, pid, window); });
}

unsigned long MeetingClient::ShareRect(DVK_SESSION session, const RECT& rect, boolean* result) {
    *result = 0;
    DVK_RECT r = {rect.left, rect.top, rect.right, rect.bottom};
    return RpcGuard([&] { *result = ::ShareRect(session, r); });
}

unsigned long MeetingClient::PauseSharing(DVK_SESSION session, boolean* result) {
    *result = 0;
    return RpcGuard([&] { *result = ::PauseSharing(session); });
}

unsigned long MeetingClient::ResumeSharing(DVK_SESSION session, boolean* result) {
    *result = 0;
    return RpcGuard([&] { *result = ::ResumeSharing(session); });
}

size_t MeetingClient::DataCount(long cookie, long kind, std::vector<unsigned char>* last) {
    return SinkServer::KindCount(cookie, kind, last);
}

bool MeetingClient::WaitForData(long cookie, long kind, size_t after, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    do {
        if (SinkServer::KindCount(cookie, kind) > after) return true;
        Sleep(10);
    } while (GetTickCount() - start < timeoutMs);
    return false;
}

std::vector<SinkEventRecord> MeetingClient::Events(long cookie) const {
    return SinkServer::Events(cookie);
}

bool MeetingClient::WaitForEvent(long cookie, long code, DWORD timeoutMs, SinkEventRecord* out) {
    DWORD start = GetTickCount();
    do {
        for (const SinkEventRecord& e : SinkServer::Events(cookie)) {
            if (e.code != code) continue;
            if (out) *out = e;
            return true;
        }
        Sleep(10);
    } while (GetTickCount() - start < timeoutMs);
    return false;
}

void MeetingClient::SetSinkResult(long cookie, long result) {
    SinkServer::SetResult(cookie, result);
}

bool MeetingClient::OpenFrameSection(const std::wstring& name) {
    if (view_) return true;
    section_ = OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str());
    if (!section_) return false;
    view_ = static_cast<const unsigned char*>(MapViewOfFile(section_, FILE_MAP_READ, 0, 0, 0));
    if (!view_) return false;
    MEMORY_BASIC_INFORMATION info = {};
    VirtualQuery(view_, &info, sizeof(info));
    viewSize_ = info.RegionSize;
    return true;
}

void MeetingClient::SignalExit() {
    if (exitEvent_) SetEvent(exitEvent_);
}

bool MeetingClient::WaitHostExit(DWORD timeoutMs, DWORD* exitCode) {
    if (!hostProcess_) return false;
    if (WaitForSingleObject(hostProcess_, timeoutMs) != WAIT_OBJECT_0) return false;
    if (exitCode) GetExitCodeProcess(hostProcess_, exitCode);
    return true;
}
