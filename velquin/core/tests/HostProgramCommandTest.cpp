#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "RunCapture.h"
#include "TestProcess.h"
#include "TestPaths.h"

// The host program with the real module: a host command given on its
// command line reaches the module once the host is ready.

namespace {

std::string RunHost(const std::wstring& arguments) {
    const std::wstring out = vqtest::MakeTempDir(L"kovrano-command") + L"out.txt";
    const std::wstring cmd = vqtest::QuoteArg(vqtest::ExeDir() + L"Kovrano.exe") + L" --module=" +
                             vqtest::QuoteArg(vqtest::ExeDir() + L"Velquin.dll") + L" " + arguments;
    DWORD code = 1;
    const bool ended = RunCapturingOutput(cmd, out, 2 * vqtest::kWaitCapMs, &code);
    std::string text;
    vqtest::ReadFileBytes(out, &text);
    // How it ended, for a failure's message.
    return text + (ended ? "(exit code " + std::to_string(code) + ")" : "(did not start, or did not end in time)");
}

// The sample resumes a remembered sign-in: the host is ready only after its
// whole road to the main window, and the command comes after that.
TEST(HostProgramCommand, SixtyFiveSetsTheLoginStateAfterTheHostIsReady) {
    const std::string text = RunHost(L"--print-calls --host-command=65 --exit-after=500");
    const size_t ready = text.find("host: ready");
    const size_t started = text.find("host: call StartSignInOfType(100)");
    const size_t meetings = text.find("host: call Event.OnPTAppEvent()");
    const size_t call = text.find("host: call SetLoginState(102,0)");
    ASSERT_NE(ready, std::string::npos) << text;
    ASSERT_NE(started, std::string::npos) << text;
    ASSERT_NE(call, std::string::npos) << text;
    EXPECT_LT(started, meetings) << text;
    EXPECT_LT(meetings, call) << text;
    for (const char* step : {"host: step host command 0", "host: step host command 7", "host: step host command 9",
                             "host: step messenger connect state 0", "host: step meetings changed",
                             "host: host command 7 to the main window painted"})
        EXPECT_NE(text.find(step), std::string::npos) << step << "\n" << text;
    EXPECT_EQ(text.find("kovrano-sample-only"), std::string::npos) << "the remembered password was printed";
}

TEST(HostProgramCommand, AMalformedCommandIsRefused) {
    const std::string text = RunHost(L"--host-command=7:x --exit-after=100");
    EXPECT_NE(text.find("--host-command needs"), std::string::npos) << text;
    EXPECT_EQ(text.find("host: ready"), std::string::npos) << text;
}

}  // namespace
