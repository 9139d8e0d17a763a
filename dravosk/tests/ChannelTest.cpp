// In-process: the RPC guard, the client channel to a real sink endpoint,
// the session registry with a scripted session, the frame section, the main
// window's message rules and the rundown of a vanished client's session.
#include <gtest/gtest.h>

#include <vector>

#include "HostTestHelpers.h"
#include "host/AllowedClients.h"
#include "host/CallerIdentity.h"
#include "host/ClientChannel.h"
#include "host/FrameSharedMemory.h"
#include "host/HostMainWindow.h"
#include "host/RpcEndpoint.h"
#include "host/RpcServer.h"
#include "host/SessionRegistry.h"
#include "rpc/RpcGuard.h"
#include "SinkServer.h"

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

DWORD g_callerPid = 0;
RPC_STATUS ScriptedCaller(RPC_BINDING_HANDLE, DWORD* pid) {
    *pid = g_callerPid;
    return RPC_S_OK;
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
        g_callerPid = GetCurrentProcessId();
        SetCallerPidSource(ScriptedCaller);
        SetSessionFactory(MakeFake);
    }
    void TearDown() override {
        SetSessionFactory(nullptr);
        SetCallerPidSource(nullptr);
        for (FakeSession* s : g_made) DestroySharingSession(s), delete s;
        g_made.clear();
        ClearAllowedClientPids();
        GetFrameSharedMemory().Close();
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
    OpenSessionArgs args = {nullptr, 202};
    LRESULT r = SendToSession(WM_CAPTURE_HOST_OPEN_SESSION, nullptr, &args);
    ASSERT_NE(r, 0);
    FakeSession* session = static_cast<FakeSession*>(reinterpret_cast<ISharingSession*>(r));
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
    OpenSessionArgs second = {nullptr, 203};
    FakeSession* other = reinterpret_cast<FakeSession*>(SendToSession(WM_CAPTURE_HOST_OPEN_SESSION, nullptr, &second));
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
    g_callerPid = noSink.Pid();
    OpenSessionArgs args = {nullptr, 204};
    EXPECT_EQ(SendToSession(WM_CAPTURE_HOST_OPEN_SESSION, nullptr, &args), 0);
    EXPECT_EQ(GetSessionRegistry().Count(), 0);
    EXPECT_TRUE(g_made.empty());
}

TEST_F(HostInProcess, CommandsCarryTheirCountAndNullContextsSendNothing) {
    OpenSessionArgs args = {nullptr, 205};
    FakeSession* s = reinterpret_cast<FakeSession*>(SendToSession(WM_CAPTURE_HOST_OPEN_SESSION, nullptr, &args));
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

TEST_F(HostInProcess, RundownOfTheLastSessionSetsTheExitEvent) {
    HANDLE exitEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetHostExitEvent(exitEvent);
    OpenSessionArgs a = {nullptr, 206}, b = {nullptr, 207};
    FakeSession* first = reinterpret_cast<FakeSession*>(SendToSession(WM_CAPTURE_HOST_OPEN_SESSION, nullptr, &a));
    FakeSession* second = reinterpret_cast<FakeSession*>(SendToSession(WM_CAPTURE_HOST_OPEN_SESSION, nullptr, &b));
    ASSERT_TRUE(first && second);
    SessionRundown(first);
    EXPECT_EQ(first->stops, 1);
    EXPECT_EQ(WaitForSingleObject(exitEvent, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    SessionRundown(second);
    EXPECT_EQ(WaitForSingleObject(exitEvent, 0), WAIT_OBJECT_0);
    EXPECT_EQ(GetSessionRegistry().Count(), 0);
    SetHostExitEvent(nullptr);
    CloseHandle(exitEvent);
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
