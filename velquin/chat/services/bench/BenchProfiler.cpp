#define PSAPI_VERSION 2
#include "BenchProfiler.h"

#include <psapi.h>

#include <cstdlib>

namespace chatbench {

namespace {

const int kMostFrames = 96;
// Each sample stops the thread for a while (under Wine, a signal to it):
// VQ_BENCH_PROFILE_MS takes fewer.
const double kPeriodMs = 0.5;

double Ms() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

BenchProfiler& BenchProfiler::Get() {
    static BenchProfiler profiler;
    return profiler;
}

BenchProfiler::BenchProfiler() {
    const wchar_t* path = _wgetenv(L"VQ_BENCH_PROFILE");
    if (!path || !*path || !(out_ = _wfopen(path, L"w"))) return;
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &target_, 0, FALSE,
                      DUPLICATE_SAME_ACCESS);
    frames_.reserve(kMostFrames);
    thread_ = ::CreateThread(nullptr, 0, &BenchProfiler::Run, this, 0, nullptr);
}

BenchProfiler::~BenchProfiler() {
    stop_ = true;
    if (thread_) {
        ::WaitForSingleObject(thread_, INFINITE);
        ::CloseHandle(thread_);
    }
    if (out_) {
        WriteModules();
        fclose(out_);
    }
    if (target_) ::CloseHandle(target_);
}

// Modules are listed at the end: every one loaded while sampling is there.
void BenchProfiler::WriteModules() {
    HMODULE modules[512];
    DWORD bytes = 0;
    if (!::EnumProcessModules(::GetCurrentProcess(), modules, sizeof(modules), &bytes)) return;
    for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 512; ++i) {
        MODULEINFO info = {};
        char name[MAX_PATH] = {};
        ::GetModuleInformation(::GetCurrentProcess(), modules[i], &info, sizeof(info));
        ::GetModuleFileNameA(modules[i], name, MAX_PATH);
        fprintf(out_, "M %llx %lx %s\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(info.lpBaseOfDll)),
                static_cast<unsigned long>(info.SizeOfImage), name);
    }
}

DWORD WINAPI BenchProfiler::Run(LPVOID self) {
    auto* profiler = static_cast<BenchProfiler*>(self);
    const wchar_t* period = _wgetenv(L"VQ_BENCH_PROFILE_MS");
    const double periodMs = period && _wtof(period) > 0 ? _wtof(period) : kPeriodMs;
    double next = Ms();
    while (!profiler->stop_) {
        // A busy wait: the system's sleeps are a millisecond or more.
        if (Ms() < next) {
            ::SwitchToThread();
            continue;
        }
        next = Ms() + periodMs;
        if (profiler->open_ > 0) profiler->Sample();
    }
    return 0;
}

void BenchProfiler::Sample() {
    if (::SuspendThread(target_) == static_cast<DWORD>(-1)) return;
    // The thread may have left the scope while it was being stopped: such
    // a sample would count work the figures do not time.
    if (open_ <= 0) {
        ::ResumeThread(target_);
        return;
    }
    CONTEXT context = {};
    context.ContextFlags = CONTEXT_FULL;
    frames_.clear();
    if (::GetThreadContext(target_, &context)) {
        for (int i = 0; i < kMostFrames && context.Rip; ++i) {
            frames_.push_back(context.Rip);
            DWORD64 base = 0;
            PRUNTIME_FUNCTION function = ::RtlLookupFunctionEntry(context.Rip, &base, nullptr);
            if (!function) {
                // Only the innermost frame may be a leaf (its return address
                // on top of the stack); elsewhere the walk lost its way
                // (code without unwind data, a callback from the system).
                if (i > 0) break;
                context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
                context.Rsp += 8;
                continue;
            }
            PVOID handlerData = nullptr;
            DWORD64 frame = 0;
            ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, base, context.Rip, function, &context, &handlerData, &frame, nullptr);
        }
    }
    ::ResumeThread(target_);
    fputc('S', out_);
    for (DWORD64 address : frames_) fprintf(out_, " %llx", static_cast<unsigned long long>(address));
    fputc('\n', out_);
}

}  // namespace chatbench
