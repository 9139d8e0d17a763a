// Prints the capture host's figures: RPC round trips from the meeting
// client, and writing a 1920x1080x32 frame into the shared frame section
// against a bare memcpy of the same bytes (the limit).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MeetingClient.h"
#include "host/FrameSharedMemory.h"
#include "host/Stopwatch.h"

namespace {

const DWORD kFrameBytes = 1920 * 1080 * 4;

void BenchRpc() {
    if (MeetingClient::ServeSink() != RPC_S_OK) {
        printf("rpc: cannot serve the sink endpoint\n");
        return;
    }
    MeetingClient client;
    MeetingClient::Options o;
    o.hostExe = MeetingClient::DefaultHostExe();
    if (!client.StartHost(o) || client.Bind() != RPC_S_OK) {
        printf("rpc: the capture host did not start\n");
        return;
    }
    DVK_SESSION session = nullptr;
    unsigned long status = client.OpenSession(1, &session);
    long values[4] = {0, 1, 2, 3};
    boolean result = 0;
    const int calls = 2000;
    Stopwatch watch;
    unsigned long last = 0;
    for (int i = 0; i < calls; ++i) last = client.SendCommand(session, 106, 4, values, &result);
    double ms = watch.ElapsedMs();
    printf("rpc: SendCommand %s: %.0f calls/s (%.1f us each, status %lu, result %d)\n",
           session ? "round trips" : "with the null context of a seam session (refused by the run time)",
           calls * 1000.0 / ms, ms * 1000.0 / calls, last, result);

    // The host's full path for a call: admission, main-window hop, the
    // callback into this client's sink and the section announcement.
    const int opens = 300;
    watch.Start();
    for (int i = 0; i < opens && status == 0; ++i) status = client.OpenSession(2 + i, &session);
    ms = watch.ElapsedMs();
    printf("rpc: OpenSession round trips (with the event-1000 callback): %.0f calls/s (%.1f us each, status %lu)\n",
           opens * 1000.0 / ms, ms * 1000.0 / opens, status);
}

void BenchSection() {
    std::vector<unsigned char> frame(kFrameBytes);
    for (DWORD i = 0; i < kFrameBytes; ++i) frame[i] = static_cast<unsigned char>(i * 31);
    std::vector<unsigned char> privateBuffer(kFrameBytes);
    FrameSharedMemory memory;
    std::wstring name = L"dravoskfm_bench_" + std::to_wstring(GetCurrentProcessId());
    Stopwatch watch;
    bool created = memory.Create(name.c_str());
    double createMs = watch.ElapsedMs();
    bool mapped = created && memory.MapView(kFrameBytes);
    double mapMs = watch.ElapsedMs();
    if (!mapped) {
        printf("section: cannot create or map the 64 MiB section\n");
        return;
    }
    printf("section: create 64 MiB %.2f ms, map a frame view %.2f ms\n", createMs, mapMs);
    const int rounds = 200;
    memcpy(privateBuffer.data(), frame.data(), kFrameBytes);  // warm both targets
    memcpy(memory.View(), frame.data(), kFrameBytes);
    watch.Start();
    for (int i = 0; i < rounds; ++i) memcpy(privateBuffer.data(), frame.data(), kFrameBytes);
    double bare = watch.ElapsedMs();
    for (int i = 0; i < rounds; ++i) {
        memcpy(memory.View(), frame.data(), kFrameBytes);
        memory.Flush(kFrameBytes);
    }
    double shared = watch.ElapsedMs();
    printf("section: frame of %lu bytes: bare memcpy %.3f ms, into the section with flush %.3f ms, ratio %.2f\n",
           kFrameBytes, bare / rounds, shared / rounds, shared / bare);
    watch.Start();
    for (int i = 0; i < rounds; ++i) memcpy(memory.View(), frame.data(), kFrameBytes);
    double noFlush = watch.ElapsedMs();
    printf("section: into the section without flush %.3f ms, ratio %.2f\n", noFlush / rounds, noFlush / bare);
}

}  // namespace

int wmain() {
    BenchSection();
    BenchRpc();
    return 0;
}
