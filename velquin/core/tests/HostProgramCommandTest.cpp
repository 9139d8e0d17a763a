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

TEST(HostProgramCommand, SixtyFiveSetsTheLoginStateAfterTheHostIsReady) {
    const std::string text = RunHost(L"--print-calls --host-command=65 --exit-after=500");
    const size_t ready = text.find("host: ready");
    const size_t event = text.find("host: call Event.OnHostCommand()");
    const size_t call = text.find("host: call SetLoginState(102,0)");
    ASSERT_NE(ready, std::string::npos) << text;
    ASSERT_NE(call, std::string::npos) << text;
    EXPECT_LT(event, call) << text;
}

TEST(HostProgramCommand, AMalformedCommandIsRefused) {
    const std::string text = RunHost(L"--host-command=7:x --exit-after=100");
    EXPECT_NE(text.find("--host-command needs"), std::string::npos) << text;
    EXPECT_EQ(text.find("host: ready"), std::string::npos) << text;
}

}  // namespace
