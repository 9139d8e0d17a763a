#include "support/CrashReportThreads.h"

namespace {

typedef int(WINAPI* RegisterWithFlags)(DWORD);
typedef int(WINAPI* RegisterPlain)();
typedef int(WINAPI* Unregister)();

// Ordinals of the crash-report library's thread entry points.
const WORD kInstallToThread = 3, kUninstallFromThread = 4;
const WORD kRegisterThread = 10, kUnregisterThread = 11;

FARPROC Entry(WORD ordinal) {
    HMODULE library = GetModuleHandleW(L"Crostel.dll");
    return library ? GetProcAddress(library, MAKEINTRESOURCEA(ordinal)) : nullptr;
}

}  // namespace

CrashReportThread::CrashReportThread(Kind kind) : kind_(kind) {
    if (kind_ == kCaptureThread) {
        if (auto f = reinterpret_cast<RegisterWithFlags>(Entry(kInstallToThread))) registered_ = f(0) == 0;
    } else if (auto f = reinterpret_cast<RegisterPlain>(Entry(kRegisterThread))) {
        registered_ = f() == 0;
    }
}

CrashReportThread::~CrashReportThread() {
    if (!registered_) return;
    WORD ordinal = kind_ == kCaptureThread ? kUninstallFromThread : kUnregisterThread;
    if (auto f = reinterpret_cast<Unregister>(Entry(ordinal))) f();
}
