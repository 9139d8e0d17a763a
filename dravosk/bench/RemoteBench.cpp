// Remote-control figures: input events played back per second through the
// queue and the playback thread, with the events counted instead of sent
// (the object's own cost), with real SendInput on the input desktop, a
// bare SendInput loop on this thread as the limit, and the cost of the
// system values a move reads.
#include <windows.h>

#include <cstdio>

#include "control/RemoteControlObject.h"
#include "support/Stopwatch.h"

namespace {

class AllowAll : public IRemoteControlOwner {
public:
    long AddRef() override { return 2; }
    long Release() override { return 1; }
    long QueryInterface(long, void**) override { return -1; }
    BOOL IsPointShared(POINT, BOOL) override { return TRUE; }
    BOOL CheckInputTarget(long) override { return TRUE; }
    void SetRemoteControlRunning(BOOL) override {}
};

// Counts the events; sends them only when `send` is set.
class CountingSystem : public PlaybackSystem {
public:
    explicit CountingSystem(bool send) : send_(send) {}
    bool SendInputs(INPUT* events, UINT count) override {
        InterlockedExchangeAdd(&events_, static_cast<LONG>(count));
        return send_ ? PlaybackSystem::SendInputs(events, count) : true;
    }
    LONG Events() const { return events_; }

private:
    bool send_;
    volatile LONG events_ = 0;
};

// Plays `records` records of one kind and prints events per second.
void Run(const char* what, bool send, int records, bool keys) {
    CountingSystem system(send);
    AllowAll owner;
    dvk_remote_control remote(&system);
    if (!remote.Start(&owner)) {
        printf("remote: %s: the playback thread did not start\n", what);
        return;
    }
    Stopwatch watch;
    int queued = 0;
    for (int i = 0; i < records; ++i) {
        BOOL ok = keys ? remote.InjectKeys(kKeyText, 0, 0, 0, L"ab", 2, false)
                       : remote.InjectMouse(kMouseMove, 100 + (i % 400), 100 + (i % 300), 0, 0, 0);
        if (ok) ++queued;
    }
    double queueMs = watch.ElapsedMs();
    LONG expected = keys ? queued * 4 : queued;
    for (DWORD t0 = GetTickCount(); system.Events() < expected && GetTickCount() - t0 < 60000;) Sleep(1);
    double totalMs = queueMs + watch.ElapsedMs();
    remote.Stop();
    printf("remote: %s: %ld events in %.1f ms: %.0f events/s (queuing %d records took %.1f ms)\n", what,
           system.Events(), totalMs, system.Events() * 1000.0 / totalMs, queued, queueMs);
    fflush(stdout);
}

void RunBareSendInput(int events) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    Stopwatch watch;
    UINT sent = 0;
    for (int i = 0; i < events; ++i) {
        in.mi.dx = 10000 + (i % 400) * 50;
        in.mi.dy = 10000 + (i % 300) * 50;
        sent += SendInput(1, &in, sizeof(in));
    }
    double ms = watch.ElapsedMs();
    printf("remote: bare SendInput moves on this thread (the limit): %u events in %.1f ms: %.0f events/s\n", sent, ms,
           sent * 1000.0 / ms);
    fflush(stdout);
}

// What a move costs before it is sent: the system values playback reads.
void RunSystemReads(int moves) {
    PlaybackSystem& system = PlaybackSystem::Default();
    Stopwatch watch;
    LONG sum = 0;
    for (int i = 0; i < moves; ++i) {
        SIZE screen = system.PrimaryScreen();
        sum += screen.cx + (system.ButtonsSwapped() ? 1 : 0) + static_cast<LONG>(system.DoubleClickTime());
    }
    double ms = watch.ElapsedMs();
    printf("remote: the system values one move reads (screen size, swapped buttons, double-click time): %.1f us "
           "(checksum %ld)\n", ms * 1000.0 / moves, sum % 7);
    fflush(stdout);
}

}  // namespace

void BenchRemoteControl() {
    fflush(stdout);
    Run("moves, counted not sent", false, 20000, false);
    Run("two-character texts, counted not sent", false, 5000, true);
    Run("moves sent on the input desktop", true, 2000, false);
    Run("two-character texts sent on the input desktop", true, 500, true);
    RunBareSendInput(2000);
    RunSystemReads(5000);
}
