// Runs one sharing start-up the way the meeting client does and prints what
// the capture host did: start event, endpoint, session, frame section, exit.
// With "-open_session <host pid>" it only asks a running host for a session
// and exits with the call's status (0 when a session was opened).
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
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && wcscmp(argv[1], L"-open_session") == 0) return OpenSessionOn(wcstoul(argv[2], nullptr, 10));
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
