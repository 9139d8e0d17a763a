// The installer manager and its window in this process: progress arithmetic,
// the error view, the buttons, the clean-up wait, and a whole install road
// watched through the progress bar.
#include <gtest/gtest.h>

#include <vector>

#include "CGLUILabel.h"
#include "CGLUIProgressBar.h"
#include "CHivoraInstaller.h"
#include "InstallerEntry.h"
#include "InstallerMessages.h"
#include "TestPaths.h"
#include "TestWaits.h"
#include "TestSupport.h"

using namespace insttest;

namespace {

CGLUIProgressBar* Bar(CHivoraInstaller& app) {
    return static_cast<CGLUIProgressBar*>(app.Controls()->FindControl(L"ProgressBar"));
}

void Pump(DWORD ms) {
    DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < ms) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message != WM_QUIT) DispatchMessageW(&msg);
        Sleep(5);
    }
}

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

}  // namespace

// Progress: the install jobs share 95 of the bar; with an old version the
// fixed steps add 5 and 5 and the span halves to 42.
TEST(InstallerManager, ProgressSpans) {
    CInstallerManager install(L"");
    install.Init(nullptr, TempFolder(L"mgr").c_str());
    install.UpdateProgress(5, 10, 5);
    EXPECT_EQ(install.Position(), 47);
    install.UpdateProgress(5, 10, 3);  // never goes back
    EXPECT_EQ(install.Position(), 47);
    install.UpdateProgress(5, 10, 10);
    EXPECT_EQ(install.Position(), 95);

    CInstallerManager upgrade(L"/upgrade");
    upgrade.Init(nullptr, TempFolder(L"mgr").c_str());
    upgrade.UpdateProgress(2, 0, 0);
    upgrade.UpdateProgress(3, 0, 0);
    upgrade.UpdateProgress(4, 4, 4);
    EXPECT_EQ(upgrade.Position(), 10 + 42);
    upgrade.UpdateProgress(5, 2, 1);
    EXPECT_EQ(upgrade.Position(), 10 + 42 + 21);
}

TEST(InstallerManager, TitlesByCommand) {
    EXPECT_EQ(CInstallerManager::TitleForCommand(CMD_INSTALL), L"Kovrano Meetings Installer");
    EXPECT_EQ(CInstallerManager::TitleForCommand(CMD_UNINSTALL), L"Kovrano Meetings Uninstaller");
    EXPECT_EQ(CInstallerManager::TitleForCommand(CMD_INSTALL_PELLOR), L"Kovrano Meetings Installer");  // fall-back
    EXPECT_EQ(CInstallerManager::TitleForCommand(CMD_INSTALL_SERVICE), L"QUMO_ADD_QUMO_SERVICE__");
}

// While a clean-up instance runs the road waits in state 30, at most a
// minute; then it goes on with a warning.
TEST(InstallerManager, CleanupWaitEndsAfterAMinute) {
    ScopedLog log;
    FakeClock clock;
    HANDLE e = CreateEventW(nullptr, FALSE, TRUE, L"{8E41D0B7-2F5C-4A93-B6E8-1D7C3F05A926}");
    ASSERT_NE(e, nullptr);
    HANDLE probe = OpenEventW(EVENT_ALL_ACCESS, FALSE, L"{8E41D0B7-2F5C-4A93-B6E8-1D7C3F05A926}");
    ASSERT_NE(probe, nullptr) << GetLastError();
    CloseHandle(probe);
    CInstallerManager m(L"--conf.mode=silent");
    m.Init(nullptr, TempFolder(L"mgr-empty").c_str());
    m.SetState(INSTALLSTATE_PREPARE_RESOURCES);
    m.ProcessCommand();
    EXPECT_EQ(m.State(), INSTALLSTATE_PREPARE_RESOURCES);
    clock.ticks += 30000;
    m.ProcessCommand();
    EXPECT_EQ(m.State(), INSTALLSTATE_PREPARE_RESOURCES);
    clock.ticks += 31000;
    m.ProcessCommand();
    EXPECT_EQ(m.State(), INSTALLSTATE_FAILED);  // went on; no package here
    EXPECT_TRUE(log.Contains("[WARNING]"));
    EXPECT_TRUE(log.Contains("clean-up instance still running after 60 s"));
    CloseHandle(e);
}

// The error view of a shown window: the disk-full text without a number,
// the bar hidden, the buttons shown; a press released outside is no click;
// Retry restarts.
TEST(InstallerWindow, ErrorViewAndButtons) {
    CHivoraInstaller app(L"");
    ASSERT_TRUE(app.Init(TempFolder(L"win-empty").c_str()));
    CInstallerManager* m = app.Manager();
    m->NotifyDataHandler(WM_INSTALLER_INSTALL_COMPLETE, 10016, 0);
    ASSERT_EQ(m->State(), INSTALLSTATE_FAILED);
    m->ProcessCommand();
    EXPECT_EQ(m->State(), INSTALLSTATE_ERROR_SHOWN);
    CGLUIControl* status = app.Controls()->FindControl(L"StatusLabel");
    EXPECT_EQ(status->GetText(), LoadInstallerString(121));
    EXPECT_EQ(static_cast<CGLUILabel*>(status)->GetTextFormat(), (UINT)(DT_WORDBREAK | DT_VCENTER));
    EXPECT_FALSE(Bar(app)->IsVisible());
    CGLUIControl* retry = app.Controls()->FindControl(L"RetryButton");
    ASSERT_TRUE(retry->IsVisible());
    EXPECT_FALSE(app.Controls()->FindControl(L"FileLabel")->IsVisible());

    HWND w = app.Window();
    EXPECT_NE(SendMessageW(w, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_NE(SendMessageW(w, WM_GETICON, ICON_BIG, 0), 0);
    wchar_t title[64] = {};
    GetWindowTextW(w, title, 64);
    EXPECT_STREQ(title, L"Kovrano Meetings Installer");
    EXPECT_TRUE(IsWindowVisible(w));
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, At(200, 65));
    SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, At(10, 100));
    SendMessageW(w, WM_LBUTTONUP, 0, At(10, 100));
    EXPECT_EQ(m->State(), INSTALLSTATE_ERROR_SHOWN);  // released outside
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, At(200, 65));
    SendMessageW(w, WM_LBUTTONUP, 0, At(200, 65));
    EXPECT_EQ(m->State(), INSTALLSTATE_START);
    EXPECT_FALSE(retry->IsVisible());
    EXPECT_TRUE(Bar(app)->IsVisible());
    EXPECT_EQ(Bar(app)->GetPosition(), 0);
    EXPECT_EQ(app.Controls()->FindControl(L"FileLabel")->GetText(), L"0%");

    // The hidden retry button's area does nothing during an install.
    m->SetState(INSTALLSTATE_INSTALLING);
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, At(200, 65));
    SendMessageW(w, WM_LBUTTONUP, 0, At(200, 65));
    EXPECT_EQ(m->State(), INSTALLSTATE_INSTALLING);
    SendMessageW(w, WM_CLOSE, 0, 0);  // ignored while installing
    EXPECT_TRUE(IsWindow(w));
    app.DestroyMainWindow();
}

// A failing run whose window is hidden shows no error view nobody could
// answer: it logs the failure and ends, on every road.
TEST(InstallerWindow, AHiddenRunThatFailsEnds) {
    for (const wchar_t* line : {L"--slientmode=true", L"--slientmode=true /upgrade", L"--slientmode=true /uninstall"}) {
        ScopedLog log;
        CHivoraInstaller app(line);
        ASSERT_TRUE(app.Init(TempFolder(L"win-empty").c_str()));
        CInstallerManager* m = app.Manager();
        EXPECT_FALSE(IsWindowVisible(app.Window()));
        MSG msg;
        while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        m->NotifyDataHandler(WM_INSTALLER_INSTALL_COMPLETE, 10006, 0);
        m->SetState(INSTALLSTATE_FAILED);
        m->ProcessCommand();
        EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << line;  // the run ends
        EXPECT_TRUE(QuitRequested());
        EXPECT_FALSE(app.Controls()->FindControl(L"RetryButton")->IsVisible()) << line;
        EXPECT_TRUE(log.Contains("no window is shown: ending with result 10006")) << line;
        m->ProcessCommand();  // a later tick does nothing more
        EXPECT_EQ(log.Count("Error, install state is:"), 1) << line;
        app.DestroyMainWindow();
    }
}

// A whole install road on its timer: the bar only rises, ends at 95, and
// the road ends in its done state.
TEST(InstallerWindow, ProgressBarFollowsTheRoad) {
    ForgetClientInstall();
    std::vector<int> seen;
    {
        CHivoraInstaller app(L"--slientmode=true --conf.mode=silent");
        ASSERT_TRUE(app.Init((PackageFolder(L"client-v1.7z") + L"\\").c_str()));
        DWORD start = GetTickCount();
        MSG msg;
        while (app.Manager()->State() != INSTALLSTATE_DONE && GetTickCount() - start < 30000) {
            if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                Sleep(1);
                continue;
            }
            if (msg.message != WM_QUIT) DispatchMessageW(&msg);
            int pos = Bar(app)->GetPosition();
            if (seen.empty() || seen.back() != pos) seen.push_back(pos);
        }
        EXPECT_EQ(app.Manager()->State(), INSTALLSTATE_DONE);
        app.DestroyMainWindow();
    }
    ASSERT_GE(seen.size(), 2u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), 95);
    Pump(300);
    ForgetClientInstall();
}

// Uninstall: the cookie clean-up of the installed client's data library is
// started and waited for, then the product folder goes and the data stays;
// with nothing installed the road ends in two ticks.
TEST(InstallerManager, UninstallWaitsForTheCookieCleanup) {
    ForgetClientInstall();
    DeleteRegistryTree(L"Software\\DidurStandIn");
    std::wstring bin = Bin();
    CreateDirectoryW(Product().c_str(), nullptr);
    CreateDirectoryW(bin.c_str(), nullptr);
    CreateDirectoryW((Product() + L"\\data").c_str(), nullptr);
    WriteText(Product() + L"\\data\\keep.txt", "keep");
    for (const wchar_t* f : {L"Kovrano.exe", L"qChatApp.dll", L"qVideoApp.dll", L"Moravik.dll", L"util.dll", L"libeay32.dll"})
        WriteText(bin + L"\\" + f, "x");
    ASSERT_TRUE(CopyFileW((vqtest::ExeDir() + L"dIdur.dll").c_str(), (bin + L"\\dIdur.dll").c_str(), FALSE));
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr), 0);
    RegSetValueExW(k, L"InstallLocation", 0, REG_SZ, reinterpret_cast<const BYTE*>(bin.c_str()),
                   (DWORD)((bin.size() + 1) * sizeof(wchar_t)));
    DWORD pending = 2;
    HKEY d = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\DidurStandIn", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &d, nullptr);
    RegSetValueExW(d, L"PendingPolls", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&pending), sizeof(pending));
    RegCloseKey(d);
    RegCloseKey(k);

    FakeClock clock;
    ScopedLog log;
    CInstallerManager m(L"/uninstall");
    m.Init(nullptr, TempFolder(L"mgr-un").c_str());
    m.ProcessCommand();
    m.ProcessCommand();
    ASSERT_EQ(m.State(), INSTALLSTATE_CLEANUP_COOKIES);
    EXPECT_EQ(ReadRegDword(L"Software\\DidurStandIn", L"CleanupCalls"), 1u);
    m.ProcessCommand();
    m.ProcessCommand();
    EXPECT_EQ(m.State(), INSTALLSTATE_CLEANUP_COOKIES);  // not done yet
    m.ProcessCommand();
    EXPECT_EQ(m.State(), INSTALLSTATE_UNINSTALL_OLD);
    m.ProcessCommand();
    EXPECT_EQ(m.State(), INSTALLSTATE_UNINSTALLING_OLD);
    m.NotifyDataHandler(WM_INSTALLER_UNINSTALL_COMPLETE, 0, 0);
    EXPECT_EQ(m.State(), INSTALLSTATE_UNINSTALLED);
    EXPECT_FALSE(Exists(bin));
    EXPECT_TRUE(Exists(Product() + L"\\data\\keep.txt"));
    bool found = true;
    ReadRegString(kUninstallKey, L"InstallLocation", &found);
    EXPECT_FALSE(found);

    CInstallerManager none(L"/uninstall");
    none.Init(nullptr, TempFolder(L"mgr-un").c_str());
    none.ProcessCommand();
    none.ProcessCommand();
    EXPECT_EQ(none.State(), INSTALLSTATE_UNINSTALLED);
    ForgetClientInstall();
    DeleteRegistryTree(L"Software\\DidurStandIn");
}

// The runtime installer beside the program starts with " /q" only when it
// carries its signer's signature; an unsigned one is not started.
TEST(InstallerManager, RuntimeInstallerOnlyWhenSigned) {
    ScopedLog log;
    std::wstring runtime = vqtest::ExeDir() + L"vcredist_x86.exe", record = vqtest::ExeDir() + L"vcredist.txt";
    std::wstring saved = TempFolder(L"runtime") + L"\\vcredist_x86.exe";
    ASSERT_TRUE(CopyFileW(runtime.c_str(), saved.c_str(), FALSE));
    auto run = [&] {
        DeleteFileW(record.c_str());
        CInstallerManager m(L"--install_vs2008=true");
        m.Init(nullptr, TempFolder(L"mgr-rt").c_str());
        // The runtime's installer is a process of its own: waited for with
        // the long cap, not a count of short sleeps.
        vqtest::WaitUntil([&] {
            m.ProcessCommand();
            return m.State() == INSTALLSTATE_RUNTIME_DONE;
        });
        EXPECT_EQ(m.State(), INSTALLSTATE_RUNTIME_DONE);
    };
    run();
    ASSERT_TRUE(Exists(record));
    std::string line = ReadText(record);
    EXPECT_NE(line.find(std::string("/\0q", 3)), std::string::npos);  // UTF-16 " /q"
    ASSERT_TRUE(CopyFileW((vqtest::ExeDir() + L"installer_fake_client.exe").c_str(), runtime.c_str(), FALSE));
    run();
    EXPECT_FALSE(Exists(record));
    EXPECT_TRUE(log.Contains("publisher check failed"));
    ASSERT_TRUE(CopyFileW(saved.c_str(), runtime.c_str(), FALSE));
    DeleteFileW(record.c_str());
}
