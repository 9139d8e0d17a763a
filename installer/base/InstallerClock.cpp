#include "InstallerClock.h"

#include <atomic>

namespace {

class SystemClock : public IInstallerClock {
public:
    void LocalTime(SYSTEMTIME* now) override { GetLocalTime(now); }
    DWORD TickCount() override { return GetTickCount(); }
    void Sleep(DWORD ms) override { ::Sleep(ms); }
};

SystemClock g_system;
std::atomic<IInstallerClock*> g_clock{nullptr};

}  // namespace

IInstallerClock* InstallerClock() {
    IInstallerClock* c = g_clock.load();
    return c ? c : &g_system;
}

void SetInstallerClock(IInstallerClock* clock) { g_clock.store(clock); }
