#include "RpcServer.h"

#include <cwchar>

#include "CaptureHostRpc.h"
#include "host/Admission.h"
#include "host/HostMainWindow.h"
#include "host/SessionRegistry.h"
#include "support/ProcessFacts.h"

namespace {
HANDLE g_exitEvent = nullptr;
HANDLE g_watchedClient = nullptr;

boolean ToBool(LRESULT r) {
    return r != 0 ? 1 : 0;
}

// The security callback is not run on every platform: a routine that opens
// a session checks the caller of the current call itself. Nothing with a
// destructor may be alive here, the refusal unwinds through this frame.
DWORD AdmittedCaller() {
    DWORD pid = 0;
    RPC_STATUS s = AdmitCaller(nullptr, &pid);
    if (s != RPC_S_OK) RpcRaiseException(s);
    return pid;
}

bool WatchedClientGone(DWORD clientPid) {
    HANDLE watched = g_watchedClient;
    return watched && clientPid != 0 && clientPid == GetProcessFacts().clientPid &&
           WaitForSingleObject(watched, 0) == WAIT_OBJECT_0;
}
}  // namespace

void SetHostExitEvent(HANDLE event) {
    g_exitEvent = event;
}

HANDLE GetHostExitEvent() {
    return g_exitEvent;
}

void SetWatchedClientProcess(HANDLE process) {
    g_watchedClient = process;
}

bool CountMatchesArray(long count, const void* array, unsigned long received) {
    if (!array) return true;
    return count >= 0 && static_cast<unsigned long>(count) == received;
}

bool IsCountedText(long length, const wchar_t* text, unsigned long received) {
    if (!CountMatchesArray(length, text, received)) return false;
    if (length == 0) return true;
    return text && wmemchr(text, 0, static_cast<size_t>(length)) == text + (length - 1);
}

extern "C" {

DVK_SESSION DvkSrv_OpenSession(long cookie) {
    OpenSessionArgs args = {AdmittedCaller(), cookie};
    return reinterpret_cast<DVK_SESSION>(SendToSession(WM_CAPTURE_HOST_OPEN_SESSION, nullptr, &args));
}

boolean DvkSrv_StartSharing(DVK_SESSION session) {
    return ToBool(SendToSession(WM_CAPTURE_HOST_START, session, nullptr));
}

boolean DvkSrv_StopSharing(DVK_SESSION session) {
    return ToBool(SendToSession(WM_CAPTURE_HOST_STOP, session, nullptr));
}

boolean DvkSrv_ShareMonitor(DVK_SESSION session, const wchar_t* device) {
    return ToBool(SendToSession(WM_CAPTURE_HOST_SHARE_MONITOR, session, device));
}

boolean DvkSrv_ShareWindow(DVK_SESSION session, long window) {
    return ToBool(SendToSession(WM_CAPTURE_HOST_SHARE_WINDOW, session, &window));
}

boolean DvkSrv_ShareWindowEx(DVK_SESSION session, long pid, long window) {
    long values[2] = {pid, window};
    return ToBool(SendToSession(WM_CAPTURE_HOST_SHARE_WINDOW_EX, session, values));
}

boolean DvkSrv_ShareRect(DVK_SESSION session, DVK_RECT rect) {
    long values[4] = {rect.left, rect.top, rect.right, rect.bottom};
    return ToBool(SendToSession(WM_CAPTURE_HOST_SHARE_RECT, session, values));
}

boolean DvkSrv_SendCommand(DVK_SESSION session, long command, long count, DVK_RECEIVED_LONGS* values) {
    const long* array = values ? values->values : nullptr;
    if (!CountMatchesArray(count, array, values ? values->count : 0)) return 0;
    CommandArgs args = {command, count, array};
    return ToBool(SendToSession(WM_CAPTURE_HOST_COMMAND, session, &args));
}

boolean DvkSrv_PauseSharing(DVK_SESSION session) {
    return ToBool(SendToSession(WM_CAPTURE_HOST_PAUSE, session, nullptr));
}

boolean DvkSrv_ResumeSharing(DVK_SESSION session) {
    return ToBool(SendToSession(WM_CAPTURE_HOST_RESUME, session, nullptr));
}

boolean DvkSrv_CloseSession(DVK_SESSION* session) {
    if (!session || !SendToSession(WM_CAPTURE_HOST_CLOSE_SESSION, *session, nullptr)) return 0;
    *session = nullptr;
    return 1;
}

DVK_REMOTE DvkSrv_OpenRemoteControl(DVK_SESSION session) {
    AdmittedCaller();
    return reinterpret_cast<DVK_REMOTE>(SendToSession(WM_CAPTURE_HOST_OPEN_REMOTE_CONTROL, session, nullptr));
}

boolean DvkSrv_InjectMouse(DVK_REMOTE remote, long type, long x, long y, long data, long data2, long flags) {
    long values[6] = {type, x, y, data, data2, flags};
    return ToBool(SendToRemoteControl(WM_CAPTURE_HOST_INJECT_MOUSE, remote, values));
}

boolean DvkSrv_InjectKeys(DVK_REMOTE remote, long action, long key, long scan, long flags, long length,
                          DVK_RECEIVED_WCHARS* text, long check) {
    if (!text || !IsCountedText(length, text->chars, text->count)) return 0;
    InjectKeysArgs args = {action, key, scan, flags, length, text->chars, check};
    return ToBool(SendToRemoteControl(WM_CAPTURE_HOST_INJECT_KEYS, remote, &args));
}

boolean DvkSrv_RemoteReserved(DVK_REMOTE, long, long, const unsigned char*) {
    return 1;
}

boolean DvkSrv_CloseRemoteControl(DVK_REMOTE* remote) {
    if (!remote || !SendToRemoteControl(WM_CAPTURE_HOST_CLOSE_REMOTE_CONTROL, *remote, nullptr)) return 0;
    *remote = nullptr;
    return 1;
}

void __RPC_USER DVK_SESSION_rundown(DVK_SESSION session) {
    SessionRundown(session);
}

void __RPC_USER DVK_REMOTE_rundown(DVK_REMOTE remote) {
    RemoteControlRundown(remote);
}

}  // extern "C"

void SessionRundown(void* context) {
    DWORD client = GetSessionRegistry().ClientPidOf(static_cast<ISharingSession*>(context));
    DvkSrv_StopSharing(context);
    DVK_SESSION session = context;
    if (!DvkSrv_CloseSession(&session) || GetSessionRegistry().Count() != 0) return;
    // The host lives as long as the client it watches: another caller's
    // sessions going away, or the watched client dropping one while it
    // runs, leave it serving.
    if (g_exitEvent && WatchedClientGone(client)) SetEvent(g_exitEvent);
}

void RemoteControlRundown(void* context) {
    DVK_REMOTE remote = context;
    DvkSrv_CloseRemoteControl(&remote);
}
