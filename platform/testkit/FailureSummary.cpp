// Repeats every failure's place and message after the last test, so that a
// log shown only by its head and tail (CI pages) still says what failed.
// Linked into every test program that uses the standard test main. A crash
// ends the program with a failing exit code and says which test it was in:
// left to the system, a crashed program can end with code 0 and the run
// would count it as passed.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class FailureSummary : public ::testing::EmptyTestEventListener {
public:
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed()) return;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string line = test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("(set-up)");
        line += ": ";
        line += result.file_name() ? result.file_name() : "?";
        line += ":" + std::to_string(result.line_number()) + ": ";
        std::string message = result.message();
        const size_t kMaxMessage = 600;
        if (message.size() > kMaxMessage) message = message.substr(0, kMaxMessage) + "...";
        for (char& c : message)
            if (c == '\n') c = ' ';
        failures_.push_back(line + message);
    }

    void OnTestProgramEnd(const ::testing::UnitTest&) override { PrintFailures(); }

    void PrintFailures() const {
        if (failures_.empty()) return;
        std::printf("\nFailures, repeated:\n");
        for (const std::string& f : failures_) std::printf("  %s\n", f.c_str());
        std::fflush(stdout);
    }

private:
    std::vector<std::string> failures_;
};

FailureSummary* g_summary = nullptr;

// The crashed thread's frames as module and offset (to look up with the
// toolchain's addr2line at the module's image base plus the offset).
void PrintFrames(const CONTEXT* crashed) {
#if defined(_WIN64)
    if (!crashed) return;
    CONTEXT context = *crashed;
    for (int frame = 0; frame < 32 && context.Rip; ++frame) {
        HMODULE module = nullptr;
        char name[MAX_PATH] = "?";
        if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               reinterpret_cast<LPCSTR>(context.Rip), &module))
            GetModuleFileNameA(module, name, MAX_PATH);
        const char* base = std::strrchr(name, '\\');
        std::printf("  #%d %s+0x%llx\n", frame, base ? base + 1 : name,
                    static_cast<unsigned long long>(context.Rip - reinterpret_cast<DWORD64>(module)));
        DWORD64 imageBase = 0;
        PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
        if (!function) {
            // A leaf function: the return address is on top of the stack.
            context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
            context.Rsp += 8;
            continue;
        }
        void* handlerData = nullptr;
        DWORD64 establisher = 0;
        RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData, &establisher,
                         nullptr);
    }
#else
    (void)crashed;
#endif
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* info) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const EXCEPTION_RECORD* record = info ? info->ExceptionRecord : nullptr;
    std::printf("\n[  CRASHED ] %s.%s: exception 0x%08lx at %p\n", test ? test->test_suite_name() : "(set-up)",
                test ? test->name() : "", record ? static_cast<unsigned long>(record->ExceptionCode) : 0ul,
                record ? record->ExceptionAddress : nullptr);
    PrintFrames(info ? info->ContextRecord : nullptr);
    if (g_summary) g_summary->PrintFailures();
    std::fflush(stdout);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

const bool kInstalled = [] {
    g_summary = new FailureSummary;
    ::testing::UnitTest::GetInstance()->listeners().Append(g_summary);
    SetUnhandledExceptionFilter(OnCrash);
    return true;
}();

}  // namespace
