#include <gtest/gtest.h>

#include "ErrorRecords.h"
#include "ProductPathHelper.h"
#include "TestPaths.h"
#include "TestProcess.h"
#include "TestSupport.h"

using namespace insttest;

namespace {

// A name of its own: the same prefix may run the real host program
// "Kovrano.exe" for other tests at the same time.
const wchar_t kClient[] = L"VqInstFakeClient.exe";

// Starts the fake client under its own program name in a fresh folder.
bool StartClient(const wchar_t* args, PROCESS_INFORMATION* pi, std::wstring* folder) {
    *folder = TempFolder(L"client");
    std::wstring exe = *folder + L"\\" + kClient;
    if (!CopyFileW((vqtest::ExeDir() + L"installer_fake_client.exe").c_str(), exe.c_str(), FALSE)) return false;
    if (!vqtest::StartProcess(exe, args, pi)) return false;
    WaitForInputIdle(pi->hProcess, vqtest::kWaitCapMs);
    return true;
}

TEST(ProcessControl, ClientIsFoundClosedOrTerminated) {
    for (const wchar_t* args : {L"", L"--stubborn"}) {
        PROCESS_INFORMATION pi;
        std::wstring folder;
        ASSERT_TRUE(StartClient(args, &pi, &folder));
        CStdString running;
        ASSERT_TRUE(FindRunningInstance(&running, kClient));
        EXPECT_EQ(_wcsicmp(running.GetData(), folder.c_str()), 0) << running.GetData();
        EXPECT_TRUE(IsAppRunning(pi.hProcess));
        EXPECT_TRUE(TerminateApp(kClient));
        EXPECT_EQ(WaitForSingleObject(pi.hProcess, vqtest::kWaitCapMs), WAIT_OBJECT_0) << args;
        DWORD code = 99;
        GetExitCodeProcess(pi.hProcess, &code);
        EXPECT_EQ(code, 0u);
        EXPECT_FALSE(IsAppRunning(pi.hProcess));  // closes the handle
        CloseHandle(pi.hThread);
    }
    FakeClock clock;
    EXPECT_TRUE(TerminateConfApp(kClient));  // none left
}

// A client still running 15 s after the wait began fails the wait (on the
// test's clock: no real waiting).
TEST(ProcessControl, ClientThatStaysFailsTheWait) {
    ClearErrorRecords();
    PROCESS_INFORMATION pi;
    std::wstring folder;
    ASSERT_TRUE(StartClient(L"--stubborn", &pi, &folder));
    {
        FakeClock clock;
        EXPECT_FALSE(TerminateConfApp(kClient));
        EXPECT_GE(clock.ticks, 1000u + 15000u);
    }
    ErrorRecord r;
    ASSERT_TRUE(GetLastErrorRecord(&r));
    EXPECT_EQ(r.code, 13000);
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, vqtest::kWaitCapMs);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    ClearErrorRecords();
}

}  // namespace
