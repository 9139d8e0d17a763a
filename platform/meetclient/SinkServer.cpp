#include "SinkServer.h"

#include <map>

#include "CaptureHostSink.h"
#include "MeetingClient.h"

namespace {
struct CookieState {
    std::vector<SinkEventRecord> events;
    size_t dataCount = 0;
    std::vector<unsigned char> lastData;
    std::map<long, size_t> kindCounts;
    std::map<long, std::vector<unsigned char>> lastOfKind;
    long result = 0;
};

struct State {
    CRITICAL_SECTION lock;
    std::map<long, CookieState> cookies;
    bool started = false;
    RPC_STATUS startResult = RPC_S_OK;
    State() { InitializeCriticalSection(&lock); }
};

State& Shared() {
    static State state;
    return state;
}

struct Hold {
    Hold() { EnterCriticalSection(&Shared().lock); }
    ~Hold() { LeaveCriticalSection(&Shared().lock); }
};
}  // namespace

RPC_STATUS SinkServer::Start(const std::wstring& endpoint) {
    Hold hold;
    State& s = Shared();
    if (s.started) return s.startResult;
    s.started = true;
    RPC_STATUS r = RpcServerUseProtseqEpW(reinterpret_cast<RPC_WSTR>(const_cast<wchar_t*>(L"ncalrpc")),
                                          RPC_C_PROTSEQ_MAX_REQS_DEFAULT,
                                          reinterpret_cast<RPC_WSTR>(const_cast<wchar_t*>(endpoint.c_str())), nullptr);
    if (r == RPC_S_DUPLICATE_ENDPOINT) r = RPC_S_OK;
    // Accept the host's authenticated binding where the platform offers it.
    if (r == RPC_S_OK) RpcServerRegisterAuthInfoW(nullptr, RPC_C_AUTHN_WINNT, nullptr, nullptr);
    if (r == RPC_S_OK)
        r = RpcServerRegisterIf2(Sink_ICaptureHostSink_v1_0_s_ifspec, nullptr, nullptr, RPC_IF_AUTOLISTEN, 1234,
                                 0xFFFFFFFFu, nullptr);
    s.startResult = r;
    return r;
}

std::vector<SinkEventRecord> SinkServer::Events(long cookie) {
    Hold hold;
    return Shared().cookies[cookie].events;
}

size_t SinkServer::DataCount(long cookie, std::vector<unsigned char>* last) {
    Hold hold;
    CookieState& c = Shared().cookies[cookie];
    if (last) *last = c.lastData;
    return c.dataCount;
}

size_t SinkServer::KindCount(long cookie, long kind, std::vector<unsigned char>* last) {
    Hold hold;
    CookieState& c = Shared().cookies[cookie];
    if (last) *last = c.lastOfKind[kind];
    return c.kindCounts[kind];
}

void SinkServer::SetResult(long cookie, long result) {
    Hold hold;
    Shared().cookies[cookie].result = result;
}

void SinkServer::Record(long cookie, long code, long argument, const unsigned char* data, unsigned long length) {
    SinkEventRecord e;
    e.code = code;
    e.argument = argument;
    if (data && length) e.data.assign(data, data + length);
    Hold hold;
    Shared().cookies[cookie].events.push_back(e);
}

long SinkServer::RecordData(long cookie, const unsigned char* data, unsigned long length) {
    Hold hold;
    CookieState& c = Shared().cookies[cookie];
    ++c.dataCount;
    c.lastData.assign(data, data + length);
    // A 4-byte record is a frame whose data lie in the section.
    long kind = length == 4 ? 201 : (length >= 8 ? *reinterpret_cast<const long*>(data + 4) : 0);
    ++c.kindCounts[kind];
    c.lastOfKind[kind].assign(data, data + length);
    return c.result;
}

extern "C" {

long Sink_SinkData(long cookie, const unsigned char* data, unsigned long length) {
    return SinkServer::RecordData(cookie, data, length);
}

long Sink_SinkEvent(long cookie, long code, long argument, const unsigned char* data, unsigned long length) {
    SinkServer::Record(cookie, code, argument, data, length);
    Hold hold;
    return Shared().cookies[cookie].result;
}

long Sink_RemoteControlNotify(const unsigned char*, unsigned long) {
    return -1;  // this client injects nothing itself
}

}  // extern "C"
