#include "RpcServer.h"

#include "CaptureHostRpc.h"
#include "host/Admission.h"
#include "host/HostMainWindow.h"
#include "host/SessionRegistry.h"

namespace {
HANDLE g_exitEvent = nullptr;

boolean ToBool(LRESULT r) {
    return r != 0 ? 1 : 0;
}

// The security callback is not run on every platform: a routine that opens
// a session checks the caller itself. Nothing with a destructor may be alive
// here, the refusal unwinds through this frame.
void RefuseUnlessAdmitted(handle_t binding) {
    RPC_STATUS s = AdmitCaller(binding);
    if (s != RPC_S_OK) RpcRaiseException(s);
}
}  // namespace

void SetHostExitEvent(HANDLE event) {
    g_exitEvent = event;
}

HANDLE GetHostExitEvent() {
    return g_exitEvent;
}

extern "C" {

DVK_SESSION DvkSrv_OpenSession(handle_t binding, long cookie) {
    RefuseUnlessAdmitted(binding);
    OpenSessionArgs args = {binding, cookie};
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

boolean DvkSrv_SendCommand(DVK_SESSION session, long command, long count, long* values) {
    CommandArgs args = {command, count, values};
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

DVK_REMOTE DvkSrv_OpenRemoteControl(handle_t binding, DVK_SESSION session) {
    RefuseUnlessAdmitted(binding);
    return reinterpret_cast<DVK_REMOTE>(SendToSession(WM_CAPTURE_HOST_OPEN_REMOTE_CONTROL, session, nullptr));
}

boolean DvkSrv_InjectMouse(DVK_REMOTE remote, long type, long x, long y, long data, long data2, long flags) {
    long values[6] = {type, x, y, data, data2, flags};
    return ToBool(SendToRemoteControl(WM_CAPTURE_HOST_INJECT_MOUSE, remote, values));
}

boolean DvkSrv_InjectKeys(DVK_REMOTE remote, long action, long key, long scan, long flags, long length,
                          const wchar_t* text, long check) {
    InjectKeysArgs args = {action, key, scan, flags, length, text, check};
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
    DvkSrv_StopSharing(context);
    DVK_SESSION session = context;
    if (DvkSrv_CloseSession(&session) && GetSessionRegistry().Count() == 0 && g_exitEvent) SetEvent(g_exitEvent);
}

void RemoteControlRundown(void* context) {
    DVK_REMOTE remote = context;
    DvkSrv_CloseRemoteControl(&remote);
}
