// In-process: the RPC guard, the client channel to a real sink endpoint,
// the session registry with a scripted session, the frame section, the main
// window's message rules and the rundown of a vanished client's session.
#include <gtest/gtest.h>

#include <vector>

#include "HostTestHelpers.h"
#include "SinkServer.h"
#include "host/AllowedClients.h"
#include "host/ClientChannel.h"
#include "host/FrameSharedMemory.h"
#include "host/HostMainWindow.h"
#include "host/RpcEndpoint.h"
#include "host/RpcServer.h"
#include "host/SessionRegistry.h"
#include "rpc/RpcGuard.h"
#include "support/FaultGuard.h"
#include "support/ProcessFacts.h"

namespace {

TEST(RpcGuard, ReturnsTheRaisedCodeAndLeavesOtherThreadsAlone) {
    EXPECT_EQ(RpcGuard([] {}), 0u);
    EXPECT_EQ(RpcGuard([] { RaiseException(RPC_S_SERVER_UNAVAILABLE, EXCEPTION_NONCONTINUABLE, 0, nullptr); }),
              static_cast<unsigned long>(RPC_S_SERVER_UNAVAILABLE));
    EXPECT_EQ(RpcGuard([] { *static_cast<volatile int*>(nullptr) = 1; }), 0xC0000005u);
    unsigned long inner = 0;
    unsigned long outer = RpcGuard([&] {
        inner = RpcGuard([] { RaiseException(5, 0, 0, nullptr); });
        RaiseException(1722, 0, 0, nullptr);
    });
    EXPECT_EQ(inner, 5u);
    EXPECT_EQ(outer, 1722u);
    // Debug output raises an informational exception: not ours to catch.
    EXPECT_EQ(RpcGuard([] { OutputDebugStringW(L"guarded\n"); }), 0u);
}

// A session that records what reaches it.
class FakeSession : public ISharingSession {
public:
    long AddRef() override { return ++refs; }
    long Release() override {
        long r = --refs;
        if (r == 0) ++*released;
        return r;
    }
    long QueryInterface(long, void**) override { return -1; }
    BOOL Attach(ICaptureSink* s) override {
        sink = s;
        return TRUE;
    }
    BOOL Detach() override {
        sink = nullptr;
        return TRUE;
    }
    BOOL StartSharing() override { return TRUE; }
    BOOL StopSharing() override {
        ++stops;
        return TRUE;
    }
    BOOL ShareMonitor(const wchar_t*) override { return TRUE; }
    BOOL ShareWindow(long) override { return TRUE; }
    BOOL ShareWindowEx(long, long) override { return TRUE; }
    BOOL ShareRect(long, long, long, long) override { return TRUE; }
    BOOL PauseSharing() override { return TRUE; }
    BOOL ResumeSharing() override { return TRUE; }
    BOOL SendCommand(long command, INT_PTR argument, long count) override {
        lastCommand = command;
        lastArgument = argument;
        lastCount = count;
        if (faultUnder) {
            HeldLock hold(faultUnder);
            *static_cast<volatile long*>(nullptr) = command;  // a fault with the lock held
        }
        return TRUE;
    }
    BOOL Reserved(long, long) override { return FALSE; }
    IRemoteControl* CreateRemoteControl() override { return nullptr; }

    long refs = 1;
    int stops = 0;
    int* released = &ownReleased;
    int ownReleased = 0;
    ICaptureSink* sink = nullptr;
    long lastCommand = 0, lastCount = -1;
    INT_PTR lastArgument = 0;
    CRITICAL_SECTION* faultUnder = nullptr;
};

std::vector<FakeSession*> g_made;
ISharingSession* MakeFake() {
    FakeSession* s = new FakeSession();
    g_made.push_back(s);
    return s;
}

class HostInProcess : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(MeetingClient::ServeSink(), RPC_S_OK); }
    void SetUp() override {
        ASSERT_NE(HostMainWindow::Get(), nullptr);
        SetSessionFactory(MakeFake);
    }
    void TearDown() override {
        SetSessionFactory(nullptr);
        for (FakeSession* s : g_made) DestroySharingSession(s), delete s;
        g_made.clear();
        ClearAllowedClientPids();
        GetFrameSharedMemory().Close();
    }
    // The session of an admitted client (this process, which serves the sink).
    static FakeSession* Open(long cookie, DWORD clientPid = GetCurrentProcessId()) {
        OpenSessionArgs args = {clientPid, cookie};
        return reinterpret_cast<FakeSession*>(SendToSession(WM_CAPTURE_HOST_OPEN_SESSION, nullptr, &args));
    }
};

TEST_F(HostInProcess, ChannelCallsTheClientSinkAndReportsWhyItDidNot) {
    ClientChannel channel(GetCurrentProcessId());
    ASSERT_TRUE(channel.IsConnected());
    EXPECT_EQ(std::wstring(channel.EndpointName()), MeetingClient::SinkEndpoint());
    // Mutual authentication where the run time has it; Wine reports the
    // service unknown and the channel binds as before.
    EXPECT_TRUE(channel.AuthStatus() == RPC_S_OK || channel.AuthStatus() == RPC_S_UNKNOWN_AUTHN_SERVICE)
        << channel.AuthStatus();
    EXPECT_EQ(channel.SinkEvent(251, 0, nullptr, 0), kSinkNotCalled);  // cookie 0: no callbacks wanted
    channel.SetCookie(201);
    MeetingClient::SetSinkResult(201, 17);
    const unsigned char data[4] = {1, 2, 3, 4};
    EXPECT_EQ(channel.SinkEvent(259, 9, data, 4), 17);
    EXPECT_EQ(channel.SinkData(data, 4), 17);
    std::vector<SinkEventRecord> events = SinkServer::Events(201);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, 259);
    EXPECT_EQ(events[0].data.size(), 4u);
    std::vector<unsigned char> last;
    EXPECT_EQ(SinkServer::DataCount(201, &last), 1u);
    EXPECT_EQ(last.size(), 4u);

    ClientChannel none(0);
    none.SetCookie(5);
    EXPECT_FALSE(none.IsConnected());
    EXPECT_EQ(none.SinkData(data, 4), kSinkNotCalled);

    dvktest::ForeignProcess noSink;  // a process that serves no sink endpoint
    ClientChannel gone(noSink.Pid());
    gone.SetCookie(5);
    EXPECT_EQ(gone.SinkEvent(1000, 1, data, 4), kSinkRaised);
}

TEST_F(HostInProcess, DeletingAChannelKeepsTheAllowedClients) {
    AddAllowedClientPid(4242);
    { ClientChannel channel(GetCurrentProcessId()); }
    EXPECT_TRUE(IsAllowedClientPid(4242));
}

TEST_F(HostInProcess, OpenSessionAnnouncesTheSectionThenRegistersTheSession) {
    FakeSession* session = Open(202);
    ASSERT_NE(session, nullptr);
    EXPECT_NE(session->sink, nullptr);
    EXPECT_EQ(GetSessionRegistry().Count(), 1);
    std::vector<SinkEventRecord> events = SinkServer::Events(202);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, 1000);
    EXPECT_EQ(events[0].argument, static_cast<long>(GetCurrentProcessId()));
    std::wstring name = dvktest::AnnouncedName(events[0]);
    EXPECT_EQ(name, FrameSharedMemory::SectionName(GetCurrentProcessId()));
    HANDLE seen = OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str());
    ASSERT_NE(seen, nullptr);
    CloseHandle(seen);

    // A sink answering with an error other than -9999 still gets its session.
    MeetingClient::SetSinkResult(203, -1);
    FakeSession* other = Open(203);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(GetSessionRegistry().Count(), 2);

    // Closing one of two sessions keeps the shared section for the other;
    // it closes with the last session.
    EXPECT_EQ(SendToSession(WM_CAPTURE_HOST_CLOSE_SESSION, other, nullptr), 1);
    EXPECT_EQ(other->ownReleased, 1);
    EXPECT_NE(GetFrameSharedMemory().Section(), nullptr);
    EXPECT_EQ(SendToSession(WM_CAPTURE_HOST_CLOSE_SESSION, other, nullptr), 0);  // already gone
    EXPECT_EQ(GetSessionRegistry().Count(), 1);
    EXPECT_EQ(SendToSession(WM_CAPTURE_HOST_CLOSE_SESSION, session, nullptr), 1);
    EXPECT_EQ(GetFrameSharedMemory().Section(), nullptr);
}

TEST_F(HostInProcess, ASinkThatCannotBeReachedRefusesTheSession) {
    dvktest::ForeignProcess noSink;
    EXPECT_EQ(Open(204, noSink.Pid()), nullptr);
    EXPECT_EQ(GetSessionRegistry().Count(), 0);
    EXPECT_TRUE(g_made.empty());
}

TEST_F(HostInProcess, CommandsCarryTheirCountAndNullContextsSendNothing) {
    FakeSession* s = Open(205);
    ASSERT_NE(s, nullptr);
    long one = 30;
    long many[3] = {1, 2, 3};
    const struct { long count; long* values; INT_PTR argument; } cases[] = {
        {1, &one, 30},
        {1, nullptr, 0},  // count 1 without values: the null pointer, not a value
        {0, nullptr, 0},
        {3, many, reinterpret_cast<INT_PTR>(many)},
    };
    for (const auto& c : cases) {
        CommandArgs cmd = {106, c.count, c.values};
        EXPECT_EQ(SendToSession(WM_CAPTURE_HOST_COMMAND, s, &cmd), TRUE);
        EXPECT_EQ(s->lastArgument, c.argument) << c.count;
        EXPECT_EQ(s->lastCount, c.count);
    }
    for (UINT m = WM_CAPTURE_HOST_START; m <= WM_CAPTURE_HOST_CLOSE_REMOTE_CONTROL; ++m) {
        EXPECT_EQ(SendToSession(m, nullptr, nullptr), 0) << m;
        EXPECT_EQ(SendToRemoteControl(m, nullptr, nullptr), 0) << m;
    }
}

TEST_F(HostInProcess, RundownEndsTheHostOnlyWhenTheWatchedClientIsGone) {
    // An event stands for the watched client's process: set means ended.
    HANDLE exitEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE watched = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetHostExitEvent(exitEvent);
    SetWatchedClientProcess(watched);
    ProcessFacts& facts = GetProcessFacts();
    const DWORD savedClient = facts.clientPid;
    const DWORD self = GetCurrentProcessId();
    const struct {
        DWORD watchedPid;
        bool watchedGone;
        int sessions;  // open before the rundown of the first
        bool ends;
        const char* what;
    } cases[] = {
        {self, true, 2, false, "another session remains"},
        {self, false, 1, false, "the watched client still runs (it dropped a session)"},
        {self + 1, true, 1, false, "the session was another process's"},
        {self, true, 1, true, "the watched client's last session, the client gone"},
    };
    long cookie = 206;
    for (const auto& c : cases) {
        ResetEvent(exitEvent);
        if (c.watchedGone) SetEvent(watched);
        else ResetEvent(watched);
        facts.clientPid = c.watchedPid;
        std::vector<FakeSession*> open;
        for (int i = 0; i < c.sessions; ++i) open.push_back(Open(++cookie));
        ASSERT_NE(open.back(), nullptr) << c.what;
        SessionRundown(open[0]);
        EXPECT_EQ(open[0]->stops, 1) << c.what;
        EXPECT_EQ(GetSessionRegistry().Count(), c.sessions - 1) << c.what;
        EXPECT_EQ(WaitForSingleObject(exitEvent, 0) == WAIT_OBJECT_0, c.ends) << c.what;
        for (size_t i = 1; i < open.size(); ++i) DestroySharingSession(open[i]);
    }
    facts.clientPid = savedClient;
    SetWatchedClientProcess(nullptr);
    SetHostExitEvent(nullptr);
    CloseHandle(watched);
    CloseHandle(exitEvent);
}

TEST_F(HostInProcess, AFaultInSessionWorkFailsTheCallAndLeavesItsLocks) {
    FakeSession* s = Open(215);
    ASSERT_NE(s, nullptr);
    CRITICAL_SECTION lock;
    InitializeCriticalSection(&lock);
    s->faultUnder = &lock;
    long values[2] = {1, 2};
    CommandArgs cmd = {106, 2, values};
    EXPECT_EQ(SendToSession(WM_CAPTURE_HOST_COMMAND, s, &cmd), 0);
    EXPECT_EQ(s->lastCommand, 106);
    EXPECT_EQ(HeldLockDepth(), 0);
    // Another thread, a capture thread say, can take the lock again.
    HANDLE taker = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            CRITICAL_SECTION* l = static_cast<CRITICAL_SECTION*>(p);
            if (!TryEnterCriticalSection(l)) return 1;
            LeaveCriticalSection(l);
            return 0;
        },
        &lock, 0, nullptr);
    ASSERT_NE(taker, nullptr);
    WaitForSingleObject(taker, 5000);
    DWORD code = 1;
    GetExitCodeThread(taker, &code);
    CloseHandle(taker);
    EXPECT_EQ(code, 0u);
    // The host goes on serving the session.
    s->faultUnder = nullptr;
    EXPECT_EQ(SendToSession(WM_CAPTURE_HOST_COMMAND, s, &cmd), TRUE);
    DeleteCriticalSection(&lock);
}

TEST(ClientWords, CountsAndLengthsAreHeldAgainstWhatArrived) {
    long values[3] = {1, 2, 3};
    const struct { long count; const void* array; unsigned long received; bool ok; } counts[] = {
        {3, values, 3, true},
        {100, values, 3, false},
        {2, values, 3, false},
        {-1, values, 0, false},
        {0, values, 0, true},
        {1, nullptr, 0, true},  // no array: nothing to read, whatever the count says
    };
    for (const auto& c : counts) EXPECT_EQ(CountMatchesArray(c.count, c.array, c.received), c.ok) << c.count;
    const struct { long length; const wchar_t* text; unsigned long received; bool ok; } texts[] = {
        {3, L"ab", 3, true},
        {0, L"", 0, true},
        {1, L"", 1, true},
        {40, L"ab", 3, false},            // claims more than arrived
        {3, L"abc", 3, false},            // no terminator where the length says
        {5, L"ab\0cd", 5, false},         // what follows the text's end is not text
        {2, nullptr, 0, false},
    };
    for (const auto& t : texts) EXPECT_EQ(IsCountedText(t.length, t.text, t.received), t.ok) << t.length;
}

// The procedure headers of an interpreted stub, as the run time reads them.
struct ProcHeader {
    unsigned char handleType;  // 0 explicit (a parameter), else the implicit kind
    unsigned char explicitKind;  // for explicit handles: FC_BIND_PRIMITIVE, FC_BIND_CONTEXT...
    unsigned char params;        // parameters on the stack, the result included
};

ProcHeader ReadProcHeader(RPC_IF_HANDLE ifspec, unsigned opnum) {
    const RPC_SERVER_INTERFACE* iface = static_cast<const RPC_SERVER_INTERFACE*>(ifspec);
    const MIDL_SERVER_INFO* info = static_cast<const MIDL_SERVER_INFO*>(iface->InterpreterInfo);
    const unsigned char* p = info->ProcString + info->FmtStringOffset[opnum];
    ProcHeader h = {p[0], 0, 0};
    size_t i = 2 + ((p[1] & 0x08) ? 4 : 0) + 4;  // flags, rpc flags, procedure number, stack size
    if (h.handleType == 0) {
        h.explicitKind = p[i];
        i += h.explicitKind == 0x32 ? 4 : 6;
    }
    h.params = p[i + 5];  // after the two buffer sizes and the Oi2 flags
    return h;
}

}  // namespace
extern "C" RPC_IF_HANDLE DvkSrv_ICaptureHostRpc_v1_0_s_ifspec, DvkSrv_IRemoteControlRpc_v1_0_s_ifspec,
    Sink_ICaptureHostSink_v1_0_s_ifspec, Sink_IRemoteControlSink_v1_0_s_ifspec;
namespace {

TEST(Wire, NoProcedureCarriesABindingHandleAsData) {
    const unsigned char kPrimitive = 0x32, kContext = 0x30;
    const struct { RPC_IF_HANDLE ifspec; const char* name; } interfaces[] = {
        {DvkSrv_ICaptureHostRpc_v1_0_s_ifspec, "ICaptureHostRpc"},
        {DvkSrv_IRemoteControlRpc_v1_0_s_ifspec, "IRemoteControlRpc"},
        {Sink_ICaptureHostSink_v1_0_s_ifspec, "ICaptureHostSink"},
        {Sink_IRemoteControlSink_v1_0_s_ifspec, "IRemoteControlSink"},
    };
    for (const auto& i : interfaces) {
        const RPC_SERVER_INTERFACE* iface = static_cast<const RPC_SERVER_INTERFACE*>(i.ifspec);
        for (unsigned op = 0; op < iface->DispatchTable->DispatchTableCount; ++op) {
            ProcHeader h = ReadProcHeader(i.ifspec, op);
            // A call binds through a context handle or the implicit handle,
            // never through a binding handle among its parameters.
            if (h.handleType == 0) {
                EXPECT_EQ(h.explicitKind, kContext) << i.name << " opnum " << op;
            } else {
                EXPECT_EQ(h.handleType, kPrimitive) << i.name << " opnum " << op;
            }
        }
    }
    // The procedures without a context: their data only, and the result.
    EXPECT_EQ(ReadProcHeader(DvkSrv_ICaptureHostRpc_v1_0_s_ifspec, 0).params, 2);        // OpenSession(cookie)
    EXPECT_EQ(ReadProcHeader(DvkSrv_IRemoteControlRpc_v1_0_s_ifspec, 0).params, 2);      // OpenRemoteControl(session)
    EXPECT_EQ(ReadProcHeader(Sink_ICaptureHostSink_v1_0_s_ifspec, 0).params, 4);         // SinkData(cookie, data, length)
    EXPECT_EQ(ReadProcHeader(Sink_ICaptureHostSink_v1_0_s_ifspec, 1).params, 6);         // SinkEvent(cookie, code, ...)
    EXPECT_EQ(ReadProcHeader(Sink_IRemoteControlSink_v1_0_s_ifspec, 0).params, 3);       // RemoteControlNotify(data, length)
}

TEST(Endpoint, RegistersBothInterfacesAndARestartReusesTheEndpoint) {
    const wchar_t* name = L"dravosk_test_endpoint";
    AddAllowedClientPid(77);
    {
        RpcEndpoint first;
        ASSERT_EQ(first.StartRpcServer(name), RPC_S_OK);
        ASSERT_EQ(first.RegisterRemoteControlRpc(), RPC_S_OK);
        EXPECT_EQ(first.RegisteredCount(), 2u);
        EXPECT_TRUE(IsAllowedClientPid(77));
    }  // unregistered with rundown; the allowed pids go with it
    EXPECT_FALSE(IsAllowedClientPid(77));
    RpcEndpoint again;  // same process, same endpoint name: accepted
    EXPECT_EQ(again.StartRpcServer(name), RPC_S_OK);
    EXPECT_EQ(again.UnregisterAll(), RPC_S_OK);
    EXPECT_EQ(again.RegisteredCount(), 0u);
}

TEST(HostWindow, OnlyTheCookieCloseEndsTheLoop) {
    HWND w = HostMainWindow::Get();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(HostMainWindow::Get(), w);
    SendMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(w));
    SendMessageW(w, WM_CLOSE, HOST_CLOSE_COOKIE, 0);
    EXPECT_FALSE(IsWindow(w));
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_NE(HostMainWindow::Get(), nullptr);  // a later user gets a new one
}

TEST(FrameSection, OneViewAtATimeWithinTheSection) {
    FrameSharedMemory memory;
    EXPECT_FALSE(memory.MapView(4096));  // no section yet
    std::wstring name = L"dravoskfm_test_" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(memory.Create(name.c_str()));
    EXPECT_EQ(memory.SectionSize(), 0x4000000u);
    EXPECT_EQ(memory.View(), nullptr);
    EXPECT_FALSE(memory.MapView(0));
    EXPECT_FALSE(memory.MapView(0x4000001));  // larger than the section
    ASSERT_TRUE(memory.MapView(8294400));
    unsigned char* view = memory.View();
    EXPECT_FALSE(memory.MapView(4096));
    EXPECT_EQ(memory.View(), view);
    view[0] = 0x5A;
    view[8294399] = 0xA5;
    memory.Flush(8294400);
    memory.Flush(8294401);  // more than the view: nothing happens
    HANDLE client = OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str());
    ASSERT_NE(client, nullptr);
    const unsigned char* seen = static_cast<const unsigned char*>(MapViewOfFile(client, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen[0], 0x5A);
    EXPECT_EQ(seen[8294399], 0xA5);
    UnmapViewOfFile(seen);
    CloseHandle(client);
    EXPECT_TRUE(memory.UnmapView());
    EXPECT_TRUE(memory.UnmapView());
    memory.Close();
    EXPECT_EQ(memory.Section(), nullptr);
}

}  // namespace
