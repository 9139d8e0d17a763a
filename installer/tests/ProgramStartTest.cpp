#include <gtest/gtest.h>
#include <shlobj.h>

#include "InstallerEntry.h"
#include "InstallerMessages.h"
#include "TestPaths.h"
#include "TestProcess.h"
#include "TestSupport.h"

using namespace insttest;

namespace {

std::wstring UserLog() {
    wchar_t appData[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    return std::wstring(appData) + L"\\Kovrano\\installer.txt";
}

// The program runs its start-up, writes its lines to the per-user log, masks
// secrets, and ends with 0 ("/regim" has nothing to do and ends at once).
TEST(InstallerProgram, StartsLogsAndEndsWithZero) {
    std::string before = ReadText(UserLog());
    vqtest::ProcessResult r =
        vqtest::RunProcess(vqtest::ExeDir() + L"Installer.exe", L"/regim --window.password=secret --pwd=\"a b\" --cid=7");
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u);
    r = vqtest::RunProcess(vqtest::ExeDir() + L"Installer.exe", L"/regpbx");
    EXPECT_EQ(r.exitCode, 0u);
    std::string after = ReadText(UserLog());
    ASSERT_GE(after.size(), before.size());
    EXPECT_EQ(after.compare(0, before.size(), before), 0);  // appended, nothing lost
    std::string added = after.substr(before.size());
    EXPECT_NE(added.find("[Main] Command line parameter:/regim --window.password=* --pwd=* --cid=7"), std::string::npos);
    EXPECT_EQ(added.find("secret"), std::string::npos);
    EXPECT_EQ(CountIn(added, "[Main] start, current time: ["), 2);
    EXPECT_NE(added.find("[Main] stop, current time: ["), std::string::npos);
}

// A clean-up run logs into a temp file of its own, not the per-user log
// (it removes the folder that holds it).
TEST(InstallerProgram, CleanupRunLogsToATempFile) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    auto count = [&] {
        WIN32_FIND_DATAW fd;
        int n = 0;
        HANDLE h = FindFirstFileW((std::wstring(temp) + L"cle*.tmp").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do ++n;
            while (FindNextFileW(h, &fd));
            FindClose(h);
        }
        return n;
    };
    int before = count();
    std::string userBefore = ReadText(UserLog());
    EXPECT_EQ(vqtest::RunProcess(vqtest::ExeDir() + L"Installer.exe", L"/cleanupinstallfolder").exitCode, 0u);
    EXPECT_EQ(count(), before + 1);
    // The run removed the per-user folder (and the log in it) and wrote
    // nothing into it.
    std::string userAfter = ReadText(UserLog());
    EXPECT_TRUE(userAfter.empty() || userAfter == userBefore);
}

LRESULT CALLBACK EngineProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

// While one interactive installer runs, a second one stops at once and tells
// the first one's window; helper commands pass the guard.
TEST(InstallerProgram, SecondInstanceStopsAndTellsTheFirst) {
    InstallerOptions first(L"");
    ASSERT_TRUE(PassSingleInstanceGuard(first));  // this process is now the running installer
    WNDCLASSW wc = {};
    wc.lpfnWndProc = EngineProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"Kovrano Installer Engine";
    RegisterClassW(&wc);
    // A top-level window needs the display; a display that is being
    // replaced by a parallel run can refuse for a moment.
    HWND engine = nullptr;
    for (int i = 0; i < 20 && !engine; ++i) {
        engine = CreateWindowW(wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
        if (!engine) Sleep(100);
    }
    ASSERT_NE(engine, nullptr) << GetLastError();

    std::string before = ReadText(UserLog());
    EXPECT_EQ(vqtest::RunProcess(vqtest::ExeDir() + L"Installer.exe", L"--cid=1").exitCode, 0u);
    EXPECT_EQ(vqtest::RunProcess(vqtest::ExeDir() + L"Installer.exe", L"/addfwexception").exitCode, 0u);
    std::string added = ReadText(UserLog()).substr(before.size());
    EXPECT_NE(added.find("[Main] stop for not first instance, current time: ["), std::string::npos);
    EXPECT_NE(added.find("[Main] stop, current time: ["), std::string::npos);  // the helper went on
    MSG msg;
    bool told = false;
    for (int i = 0; i < 50 && !told; ++i) {
        told = PeekMessageW(&msg, engine, WM_INSTALLER_OTHER_INSTANCE, WM_INSTALLER_OTHER_INSTANCE, PM_REMOVE) != 0;
        if (!told) Sleep(10);
    }
    EXPECT_TRUE(told);
    DestroyWindow(engine);
    UnregisterClassW(wc.lpszClassName, wc.hInstance);  // the window tests register their own
    ReleaseSingleInstanceGuard();
}

}  // namespace
