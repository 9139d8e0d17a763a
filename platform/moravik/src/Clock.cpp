#include <atomic>

#include "Cmm/CmmClock.h"

namespace Cmm {
namespace {

std::atomic<IClock*> g_clock{nullptr};

}  // namespace

IClock* SetClock(IClock* clock) { return g_clock.exchange(clock); }

uint32_t GetTickCount32() {
    IClock* c = g_clock.load();
    return c ? c->GetTickCount() : static_cast<uint32_t>(::GetTickCount64());
}

void GetLocalTimeNow(SYSTEMTIME* out) {
    if (!out) return;
    IClock* c = g_clock.load();
    if (c) c->GetLocalTime(out); else ::GetLocalTime(out);
}

}  // namespace Cmm
