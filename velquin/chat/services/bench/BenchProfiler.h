#pragma once

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <vector>

// A sampling profiler for the figures program. With VQ_BENCH_PROFILE=<file>
// set, a thread stops the thread that made the profiler about every half
// millisecond while a Scope is open, walks its stack (x64 unwind data) and
// writes each stack as a line of return addresses, the innermost first,
// after a table of the process's modules. profile_report.py turns the file
// into inclusive and self top lists. Unset, nothing runs.
namespace chatbench {

class BenchProfiler {
public:
    // The process's profiler, made on first use for the calling thread.
    static BenchProfiler& Get();
    ~BenchProfiler();

    // Samples are taken while at least one scope is open.
    class Scope {
    public:
        Scope() { Get().Open(+1); }
        ~Scope() { Get().Open(-1); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

private:
    BenchProfiler();
    void Open(int delta) { open_ += delta; }
    static DWORD WINAPI Run(LPVOID self);
    void Sample();
    void WriteModules();

    FILE* out_ = nullptr;
    HANDLE target_ = nullptr;
    HANDLE thread_ = nullptr;
    std::atomic<int> open_{0};
    std::atomic<bool> stop_{false};
    std::vector<DWORD64> frames_;
};

}  // namespace chatbench
