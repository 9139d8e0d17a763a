// Runs one sharing start-up the way the meeting client does and prints what
// the capture host did: start event, endpoint, session, frame section, exit.
// With "-open_session <host pid>" it only asks a running host for a session
// and exits with the call's status (0 when a session was opened). With
// "-die_with_session <pid>" it starts a host, shares, and ends abruptly with
// the session open, leaving process <pid> a handle to that host.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "MeetingClient.h"

namespace {
int OpenSessionOn(DWORD hostPid) {
    MeetingClient::ServeSink();
    MeetingClient client;
    client.UseHost(hostPid);
    RPC_STATUS bound = client.Bind();
    if (bound != RPC_S_OK) return static_cast<int>(bound);
    DVK_SESSION session = nullptr;
    unsigned long status = client.OpenSession(8, &session);
    printf("meetclient: OpenSession on host %lu: status %lu, session %s\n", hostPid, status,
           session ? "open" : "none");
    return static_cast<int>(status);
}

// The exit code is the value of the host handle given to `watcher`
// (synchronize, query and terminate access), 0 when something failed.
int DieWithSessionOpen(DWORD watcher) {
    if (MeetingClient::ServeSink() != RPC_S_OK) return 0;
    // Never destroyed: that would close the session and end the host.
    MeetingClient* client = new MeetingClient;
    MeetingClient::Options options;
    options.hostExe = MeetingClient::DefaultHostExe();
    if (!client->StartHost(options) || client->Bind() != RPC_S_OK) return 0;
    const long cookie = 9;
    DVK_SESSION session = nullptr;
    boolean shared = 0;
    if (client->OpenSession(cookie, &session) != 0 || !session) return 0;
    if (client->StartSharing(session, &shared) != 0 || !shared) return 0;
    if (client->ShareRect(session, RECT{0, 0, 200, 150}, &shared) != 0 || !shared) return 0;
    if (!client->WaitForData(cookie, 201, 0, 8000)) return 0;
    HANDLE target = OpenProcess(PROCESS_DUP_HANDLE, FALSE, watcher);
    HANDLE given = nullptr;
    if (!target || !DuplicateHandle(GetCurrentProcess(), client->HostProcess(), target, &given,
                                    SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, 0))
        return 0;
    printf("meetclient: ending with a session open on host %lu\n", client->HostPid());
    fflush(stdout);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(reinterpret_cast<UINT_PTR>(given)));
    return 0;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && wcscmp(argv[1], L"-open_session") == 0) return OpenSessionOn(wcstoul(argv[2], nullptr, 10));
    if (argc == 3 && wcscmp(argv[1], L"-die_with_session") == 0)
        return DieWithSessionOpen(wcstoul(argv[2], nullptr, 10));
    MeetingClient::Options options;
    options.hostExe = MeetingClient::DefaultHostExe();
    for (int i = 1; i + 1 < argc; ++i) {
        if (wcscmp(argv[i], L"-host") == 0) options.hostExe = argv[++i];
        else if (wcscmp(argv[i], L"-user_path") == 0) options.userPath = argv[++i];
    }
    if (MeetingClient::ServeSink() != RPC_S_OK) {
        printf("meetclient: cannot serve %ls\n", MeetingClient::SinkEndpoint().c_str());
        return 1;
    }
    MeetingClient client;
    if (!client.StartHost(options)) {
        printf("meetclient: the capture host did not signal its start event\n");
        return 1;
    }
    printf("meetclient: host %lu started, endpoint %ls\n", client.HostPid(),
           MeetingClient::HostEndpoint(client.HostPid()).c_str());
    client.Bind();
    const long cookie = 7;
    DVK_SESSION session = nullptr;
    unsigned long status = client.OpenSession(cookie, &session);
    SinkEventRecord announce;
    if (status == 0 && client.WaitForEvent(cookie, 1000, 2000, &announce)) {
        std::wstring name(reinterpret_cast<const wchar_t*>(announce.data.data()), announce.data.size() / 2);
        name.resize(wcslen(name.c_str()));
        bool opened = client.OpenFrameSection(name);
        printf("meetclient: event 1000 from pid %ld, section %ls %s (%zu bytes mapped)\n", announce.argument,
               name.c_str(), opened ? "opened" : "NOT opened", client.FrameViewSize());
    } else {
        printf("meetclient: OpenSession status %lu, no announcement\n", status);
    }
    printf("meetclient: session context %s\n", session ? "open" : "null (no capture session in this build)");
    client.SignalExit();
    DWORD code = 0;
    bool ended = client.WaitHostExit(10000, &code);
    printf("meetclient: host %s, exit code 0x%08lX\n", ended ? "ended" : "still running", code);
    return ended ? 0 : 1;
}
