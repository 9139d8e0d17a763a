#include "ControlThread.h"

#include <shellapi.h>

#include <cwchar>
#include <memory>

#include "host/AllowedClients.h"
#include "host/HostMainWindow.h"
#include "host/RpcEndpoint.h"
#include "host/RpcServer.h"
#include "host/SessionRegistry.h"
#include "support/DwmThemeApi.h"
#include "support/ProcessFacts.h"
#include "support/SystemUtils.h"

namespace {
const DWORD kEventAccess = EVENT_MODIFY_STATE | SYNCHRONIZE;  // 0x100002
const DWORD kRundownGraceMs = 5000;

void WaitForEnd(HANDLE exitEvent, HANDLE client) {
    if (!client) {
        WaitForSingleObject(exitEvent, INFINITE);
        return;
    }
    HANDLE handles[2] = {exitEvent, client};
    DWORD r = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
    // The client went away: give the rundown of its last session a moment
    // to clean up; it sets the exit event when done.
    if ((r == WAIT_OBJECT_0 + 1 || r == WAIT_FAILED) && GetSessionRegistry().Count() > 0)
        WaitForSingleObject(exitEvent, kRundownGraceMs);
}

void ServeClient(HANDLE startEvent, HANDLE exitEvent, HANDLE client, DWORD clientPid, DWORD session) {
    std::unique_ptr<RpcEndpoint> endpoint(new RpcEndpoint());
    AddAllowedClientPid(clientPid);
    std::wstring name = FormatHostEndpoint(session, GetCurrentProcessId());
    RPC_STATUS status = endpoint->StartRpcServer(name.c_str());
    SetEvent(startEvent);
    CloseHandle(startEvent);
    if (status == RPC_S_OK) {
        endpoint->RegisterRemoteControlRpc();
        LoadDwmAndThemeApi();
        WaitForEnd(exitEvent, client);
    }
    endpoint.reset();  // unregisters with rundown of open contexts
}
}  // namespace

std::wstring FormatHostEndpoint(DWORD session, DWORD pid) {
    wchar_t name[32];
    swprintf(name, 32, L"%ls%d%d", L"dravosk", static_cast<int>(session), static_cast<int>(pid));
    return name;
}

HANDLE OpenEventFromArgs(int argc, wchar_t** argv, const wchar_t* handleOption, const wchar_t* nameOption) {
    if (const wchar_t* name = FindArgValue(argc, argv, nameOption)) {
        if (HANDLE h = OpenEventW(kEventAccess, FALSE, name)) return h;
    }
    if (const wchar_t* value = FindArgValue(argc, argv, handleOption)) {
        return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(_wtoi64(value)));
    }
    return nullptr;
}

void RunControlThread(int argc, wchar_t** argv) {
    DWORD session = 0;
    if (ProcessIdToSessionId(GetCurrentProcessId(), &session)) {
        HANDLE startEvent = OpenEventFromArgs(argc, argv, L"-event", L"-evtname");
        HANDLE exitEvent = OpenEventFromArgs(argc, argv, L"-exitevent", L"-exitevtname");
        // Both must be events this process can set and wait on: a pseudo
        // handle (-1, -2) or another object would have the host serve a
        // client it can never tell.
        bool startValid = IsSettableEvent(startEvent);
        bool usable = startValid && IsSettableEvent(exitEvent);
        const wchar_t* pidText = FindArgValue(argc, argv, L"-pid");
        DWORD clientPid = pidText ? static_cast<DWORD>(_wtoi(pidText)) : 0;
        if (clientPid == 0) clientPid = GetParentProcessId(0);
        HANDLE client = nullptr;
        if (usable && clientPid != 0) {
            client = OpenProcess(SYNCHRONIZE, FALSE, clientPid);
            usable = client != nullptr;
            if (usable) {
                GetProcessFacts().clientPid = clientPid;
                GetProcessFacts().clientParentPid = GetParentProcessId(clientPid);
            }
        }
        if (usable) {
            SetHostExitEvent(exitEvent);
            SetWatchedClientProcess(client);
            ServeClient(startEvent, exitEvent, client, clientPid, session);
            SetWatchedClientProcess(nullptr);
            SetHostExitEvent(nullptr);
            startEvent = nullptr;
        }
        if (startEvent && startValid) CloseHandle(startEvent);
        if (client) CloseHandle(client);
        if (IsSettableEvent(exitEvent)) CloseHandle(exitEvent);
    }
    if (HWND window = HostMainWindow::Handle()) PostMessageW(window, WM_CLOSE, HOST_CLOSE_COOKIE, 0);
}

void __cdecl ControlThreadProc(void*) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    RunControlThread(argc, argv);
    if (argv) LocalFree(argv);
}
