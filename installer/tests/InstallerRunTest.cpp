// The installer program run as a separate process on the client packages:
// silent installs reporting to this process's window, launches, upgrade,
// repair and uninstall, all under the current user.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "CallerReport.h"
#include "TestPaths.h"
#include "TestProcess.h"
#include "TestSupport.h"

using namespace insttest;

namespace {


struct Report {
    ULONG_PTR kind;
    std::string data;
};
std::vector<Report> g_reports;

LRESULT CALLBACK CallerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COPYDATA) {
        auto* cds = reinterpret_cast<COPYDATASTRUCT*>(l);
        g_reports.push_back({cds->dwData, std::string(static_cast<const char*>(cds->lpData), cds->cbData)});
        return TRUE;
    }
    return DefWindowProcW(h, m, w, l);
}

class InstallerRun : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetClientInstall();
        WNDCLASSW wc = {};
        wc.lpfnWndProc = CallerProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VqInstallerCaller";
        RegisterClassW(&wc);
        m_caller = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        g_reports.clear();
    }
    void TearDown() override {
        DestroyWindow(m_caller);
        ForgetClientInstall();
    }

    // Runs a copy of the installer beside `package` (as its default package
    // name), answering this window's messages until it ends; its exit code.
    DWORD Run(const wchar_t* package, const std::wstring& args) {
        std::wstring folder = PackageFolder(package);
        CopyFileW((vqtest::ExeDir() + L"Installer.exe").c_str(), (folder + L"\\Installer.exe").c_str(), FALSE);
        PROCESS_INFORMATION pi = {};
        if (!vqtest::StartProcess(folder + L"\\Installer.exe", args, &pi)) return 999;
        DWORD start = GetTickCount();
        while (MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 500, QS_ALLINPUT) != WAIT_OBJECT_0) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            if (GetTickCount() - start > 45000) {
                TerminateProcess(pi.hProcess, 998);
                break;
            }
        }
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
        return code;
    }
    std::wstring Silent() { return L"--conf.mode=silent --ipc_wnd=" + std::to_wstring((UINT_PTR)m_caller); }
    int Count(ULONG_PTR kind) const {
        int n = 0;
        for (const Report& r : g_reports) n += r.kind == kind;
        return n;
    }

    HWND m_caller = nullptr;
};

std::string Narrow(const std::wstring& text, UINT codePage) {
    int n = WideCharToMultiByte(codePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string r(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(codePage, 0, text.c_str(), -1, &r[0], n, nullptr, nullptr);
    return r;
}

std::string WaitForLaunch(const std::wstring& file) {
    for (int i = 0; i < 100 && !Exists(file); ++i) Sleep(100);
    Sleep(200);
    return ReadText(file);
}

}  // namespace

// A silent install for a caller: files, registrations, shortcuts, rising
// progress reports, one client-path report, and no client started.
TEST_F(InstallerRun, SilentInstallReportsToTheCaller) {
    ASSERT_EQ(Run(L"client-v1.7z", Silent()), 0u);
    EXPECT_EQ(ReadText(Bin() + L"\\version.txt"), "version 1\r\n");
    EXPECT_TRUE(Exists(Bin() + L"\\Kovrano.exe"));
    EXPECT_TRUE(Exists(Product() + L"\\data\\settings.txt"));
    EXPECT_FALSE(Exists(Product() + L"\\install_src"));
    EXPECT_EQ(LinkTarget(DesktopLink()), Bin() + L"\\Kovrano.exe");
    bool found = false;
    std::wstring location = ReadRegString(kUninstallKey, L"InstallLocation", &found);
    EXPECT_TRUE(found);
    EXPECT_NE(location.find(L"Kovrano\\bin"), std::wstring::npos) << location;
    EXPECT_EQ(ReadRegString(L"Software\\Kovrano\\PerInstall", L"Version"), L"1");
    EXPECT_EQ(ReadRegDword(L"Software\\HalvoryStandIn", L"Installed"), 1u);  // capture service

    ASSERT_GT(Count(COPYDATA_PROGRESS), 0);
    int last = 0;
    for (const Report& r : g_reports) {
        if (r.kind != COPYDATA_PROGRESS) continue;
        ASSERT_EQ(r.data.size(), 4u);
        int pos = *reinterpret_cast<const INT32*>(r.data.data());
        EXPECT_GE(pos, last);
        EXPECT_LE(pos, 95);
        last = pos;
    }
    EXPECT_EQ(last, 95);
    ASSERT_EQ(Count(COPYDATA_CLIENT_PATH), 1);
    EXPECT_EQ(g_reports.back().kind, (ULONG_PTR)COPYDATA_CLIENT_PATH);
    EXPECT_EQ(g_reports.back().data, Narrow(Bin() + L"\\Kovrano.exe", CP_ACP));
    EXPECT_EQ(Count(COPYDATA_ERROR), 0);
    Sleep(500);
    EXPECT_FALSE(Exists(Bin() + L"\\launches.txt"));

    // Installing again over it restores a deleted file and reports once more.
    ASSERT_TRUE(DeleteFileW((Bin() + L"\\version.txt").c_str()));
    g_reports.clear();
    ASSERT_EQ(Run(L"client-v1.7z", Silent()), 0u);
    EXPECT_EQ(ReadText(Bin() + L"\\version.txt"), "version 1\r\n");
    EXPECT_EQ(Count(COPYDATA_CLIENT_PATH), 1);
}

// Hidden but without a caller window the installer starts the client with
// the launch URL; the values cannot add parameters.
TEST_F(InstallerRun, HiddenInstallLaunchesTheClient) {
    ASSERT_EQ(Run(L"client-v1.7z", L"--slientmode=true --conf.no=123 --pwd=a&b --uname=Ann&x"), 0u);
    std::string line = WaitForLaunch(Bin() + L"\\launches.txt");
    std::string path = Narrow(Bin() + L"\\Kovrano.exe", CP_UTF8);
    EXPECT_EQ(line, "\"" + path + "\" \"" + path +
                        "\"  --url=zavudozazezo://win.launch?confno=123&pwd=a%26b&uname=Ann%26x&\r\n");
    EXPECT_TRUE(g_reports.empty());
}

// An upgrade replaces the older version's files and starts the client.
TEST_F(InstallerRun, UpgradeReplacesAnOlderVersion) {
    ASSERT_EQ(Run(L"client-v1.7z", Silent()), 0u);
    ASSERT_EQ(ReadText(Bin() + L"\\version.txt"), "version 1\r\n");
    g_reports.clear();
    ASSERT_EQ(Run(L"client-v2.7z", L"--slientmode=true /upgrade --x=1"), 0u);
    EXPECT_EQ(ReadText(Bin() + L"\\version.txt"), "version 2\r\n");
    EXPECT_TRUE(g_reports.empty());  // the upgrade never reports to a caller
    std::string line = WaitForLaunch(Bin() + L"\\launches.txt");
    EXPECT_NE(line.find("Kovrano.exe\" Kovrano.exe --x=1"), std::string::npos) << line;
}

// Uninstall removes the product, its registrations, shortcuts and settings
// key, and leaves the data folder.
TEST_F(InstallerRun, UninstallRemovesTheProductAndKeepsData) {
    ASSERT_EQ(Run(L"client-v1.7z", Silent()), 0u);
    ASSERT_TRUE(Exists(DesktopLink()));
    ASSERT_EQ(Run(nullptr, L"/uninstall --slientmode=true"), 0u);
    EXPECT_FALSE(Exists(Bin()));
    EXPECT_FALSE(Exists(DesktopLink()));
    EXPECT_FALSE(Exists(ShellFolder(CSIDL_PROGRAMS) + L"\\Kovrano Meetings"));
    bool found = true;
    ReadRegString(kUninstallKey, L"InstallLocation", &found);
    EXPECT_FALSE(found);
    ReadRegString(L"Software\\Kovrano\\PerInstall", L"Version", &found);
    EXPECT_FALSE(found);
    EXPECT_TRUE(Exists(Product() + L"\\data\\settings.txt"));
    EXPECT_EQ(ReadRegDword(L"Software\\HalvoryStandIn", L"Installed"), 0u);  // capture service removed

    // Nothing installed: the road still ends cleanly.
    EXPECT_EQ(Run(nullptr, L"/uninstall --slientmode=true"), 0u);
}

// A package whose client program is not signed fails: one error report,
// nothing of the product left behind.
TEST_F(InstallerRun, UnsignedProgramFailsWithAnErrorReport) {
    ASSERT_EQ(Run(L"client-unsigned.7z", Silent()), 0u);
    ASSERT_EQ(Count(COPYDATA_ERROR), 1);
    EXPECT_EQ(Count(COPYDATA_CLIENT_PATH), 0);
    EXPECT_FALSE(Exists(Bin() + L"\\Kovrano.exe"));
    bool found = true;
    ReadRegString(kUninstallKey, L"InstallLocation", &found);
    EXPECT_FALSE(found);
}

// Reports go only to a window of the program that started the installer.
TEST(InstallerReports, OnlyTheParentsWindowsAreAccepted) {
    HWND own = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(IsWindowOfParentProcess(own));  // our own, not our parent's
    EXPECT_FALSE(IsWindowOfParentProcess(nullptr));
    DestroyWindow(own);
}
