// The installer program run as a separate process on the client packages:
// silent installs reporting to this process's window, launches, upgrade,
// repair and uninstall, all under the current user; and everything an
// update can meet going wrong (broken and hostile packages, locked files,
// second instances, hostile callers), each leaving the installed version as
// it was.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CQumoInstaller.h"
#include "CallerReport.h"
#include "FirewallUtil.h"
#include "InstallerEntry.h"
#include "TestPaths.h"
#include "TestProcess.h"
#include "TestWaits.h"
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

    // Runs a copy of the installer from a fresh folder holding `package` (as
    // `asName`) and a document of the user's, that folder being its current
    // folder too (as when started from a downloads folder); answers this
    // window's messages until it ends. Its exit code, 998 when it had to be
    // ended, 999 when it did not start.
    DWORD Run(const wchar_t* package, const std::wstring& args, const wchar_t* asName = L"ZodOriz.cab") {
        return RunUntil(package, args, asName, [] { return false; });
    }
    // Run, ending the installer (998) as soon as `stop` says so; `stop` is
    // asked every few milliseconds.
    DWORD RunUntil(const wchar_t* package, const std::wstring& args, const wchar_t* asName, const std::function<bool()>& stop) {
        m_folder = PackageFolder(package, asName);
        WriteText(m_folder + L"\\My notes.txt", "the user's own");
        // A copy that an earlier run's process is still letting go of can
        // refuse the copy or the start for a moment: both are tried again
        // for a few seconds before the run counts as not started.
        const std::wstring exe = m_folder + L"\\Installer.exe";
        bool copied = false;
        for (int attempt = 0; attempt < 50 && !copied; ++attempt) {
            copied = CopyFileW((vqtest::ExeDir() + L"Installer.exe").c_str(), exe.c_str(), FALSE) != FALSE;
            if (!copied) Sleep(100);
        }
        m_folderBefore = SnapshotFolder(m_folder);
        std::wstring line = vqtest::QuoteArg(exe) + L" " + args;
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi = {};
        DWORD startError = 0;
        for (int attempt = 0; attempt < 50; ++attempt) {
            std::wstring command = line;  // CreateProcessW may write into it
            if (CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, m_folder.c_str(), &si, &pi)) {
                startError = 0;
                break;
            }
            startError = GetLastError();
            Sleep(100);
        }
        if (startError != 0) {
            ADD_FAILURE() << "the installer did not start: error " << startError << (copied ? "" : " (not copied)");
            return 999;
        }
        DWORD start = GetTickCount();
        while (MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 2, QS_ALLINPUT) != WAIT_OBJECT_0) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            if (stop() || GetTickCount() - start > 45000) {
                TerminateProcess(pi.hProcess, 998);
                WaitForSingleObject(pi.hProcess, 10000);
                break;
            }
        }
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
        return code;
    }
    // Nothing was written beside the installer or where a hostile entry
    // would have gone.
    void ExpectNothingWrittenOutside(const std::string& what) {
        EXPECT_EQ(SnapshotFolder(m_folder), m_folderBefore) << what;
        std::wstring temp = m_folder.substr(0, m_folder.find_last_of(L'\\'));
        for (const std::wstring& place : {m_folder, temp, Product(), ShellFolder(CSIDL_APPDATA), std::wstring(L"C:")})
            EXPECT_FALSE(Exists(place + L"\\evil.txt")) << what << " " << std::string(place.begin(), place.end());
    }
    // The result code of the single error report.
    int ErrorReported() const {
        for (const Report& r : g_reports)
            if (r.kind == COPYDATA_ERROR && r.data.size() == 4) return *reinterpret_cast<const INT32*>(r.data.data());
        return -1;
    }
    std::wstring Silent() { return L"--conf.mode=silent --ipc_wnd=" + std::to_wstring((UINT_PTR)m_caller); }
    int Count(ULONG_PTR kind) const {
        int n = 0;
        for (const Report& r : g_reports) n += r.kind == kind;
        return n;
    }

    HWND m_caller = nullptr;
    std::wstring m_folder;
    std::map<std::wstring, std::string> m_folderBefore;
};

// What a user has of an installed client: its folder (the installer's log
// left out), uninstall entry, settings key and links. Files by size and hash.
struct ClientState {
    std::map<std::wstring, std::string> files, links;
    std::map<std::wstring, std::wstring> entry, settings;
};

std::string Digest(const std::string& bytes) {
    return bytes == "<dir>" ? bytes : std::to_string(bytes.size()) + "/" + std::to_string(std::hash<std::string>()(bytes));
}

std::wstring StartMenuFolder() { return ShellFolder(CSIDL_PROGRAMS) + L"\\Kovrano Meetings"; }

ClientState CaptureClient() {
    ClientState s;
    for (const auto& f : SnapshotFolder(Product()))
        if (f.first != L"installer.txt") s.files[f.first] = Digest(f.second);
    s.links[L"desktop"] = Digest(ReadText(DesktopLink()));
    for (const auto& f : SnapshotFolder(StartMenuFolder())) s.links[f.first] = Digest(f.second);
    s.entry = SnapshotRegistry(kUninstallKey);
    s.settings = SnapshotRegistry(L"Software\\Kovrano");
    return s;
}

// The installed client is the one captured, and it starts.
void ExpectClientAsBefore(const ClientState& before, const std::string& what) {
    ClientState now = CaptureClient();
    EXPECT_EQ(now.files, before.files) << what;
    EXPECT_EQ(now.links, before.links) << what;
    EXPECT_EQ(now.entry, before.entry) << what;
    EXPECT_EQ(now.settings, before.settings) << what;
    EXPECT_EQ(ReadText(Bin() + L"\\version.txt"), "version 1\r\n") << what;
    // A process start of its own: on a loaded machine that alone can take
    // many seconds, so the wait is the long one, and a failure says which
    // step it was.
    vqtest::ProcessResult r = vqtest::RunProcess(Bin() + L"\\Kovrano.exe", L"--still-starts", vqtest::kWaitCapMs);
    EXPECT_TRUE(r.started && r.finished && r.exitCode == 0)
        << what << ": started " << r.started << " (error " << r.startError << "), ended " << r.finished
        << ", exit code " << r.exitCode;
    EXPECT_NE(ReadText(Bin() + L"\\launches.txt").find("--still-starts"), std::string::npos) << what;
    DeleteFileW((Bin() + L"\\launches.txt").c_str());
}

std::string Narrow(const std::wstring& text, UINT codePage) {
    int n = WideCharToMultiByte(codePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string r(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(codePage, 0, text.c_str(), -1, &r[0], n, nullptr, nullptr);
    return r;
}

// The client writes its whole line at once, so a line end means it is done.
std::string WaitForLaunch(const std::wstring& file) {
    std::string text;
    vqtest::WaitUntil([&] {
        text = ReadText(file);
        return text.find("\r\n") != std::string::npos;
    });
    return text;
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
    // What a run that ended half-way kept of an even older version goes
    // once this one is in place.
    std::wstring leftOver = Bin() + L".vqold-" + std::to_wstring(0x7ffffff0UL) + L"-1";
    ASSERT_TRUE(CreateDirectoryW(leftOver.c_str(), nullptr));
    WriteText(leftOver + L"\\version.txt", "version 0\r\n");
    g_reports.clear();
    ASSERT_EQ(Run(L"client-v2.7z", L"--slientmode=true /upgrade --x=1"), 0u);
    EXPECT_EQ(ReadText(Bin() + L"\\version.txt"), "version 2\r\n");
    EXPECT_FALSE(Exists(leftOver));
    auto product = SnapshotFolder(Product());
    for (const auto& f : product) EXPECT_EQ(f.first.find(L".vqold-"), std::wstring::npos);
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

// Every way a package can be wrong fails the update before the installed
// version is touched: one error report with the cause, the installed client
// as it was (files, uninstall entry, settings, links) and still starting,
// nothing written outside the install folders. A hidden run without a caller
// ends as well, on the install and the upgrade road.
TEST_F(InstallerRun, AFailedUpdateLeavesTheInstalledVersionAsItWas) {
    ASSERT_EQ(Run(L"client-v1.7z", Silent()), 0u);
    ClientState v1 = CaptureClient();
    ASSERT_FALSE(v1.entry.empty());
    ASSERT_NE(v1.links[L"desktop"], Digest(""));
    struct Case {
        const wchar_t* package;
        int code;  // -1: a hidden run without a caller
        const wchar_t* args;
    } cases[] = {
        {L"client-truncated.7z", 10101, L""},
        {L"client-corrupt.7z", 10103, L""},
        {L"client-traversal.7z", 10102, L""},
        {L"client-traversal.cab", 10102, L""},
        {L"client-longpath.7z", 10102, L""},
        {L"client-longpath.cab", 10102, L""},
        {L"client-badxml.7z", 10003, L""},
        {L"client-missing.7z", 10003, L""},
        {L"client-unsigned.7z", 10003, L""},
        // Scripts reach the program folder only signed, and files only
        // from the package itself.
        {L"client-script.7z", 10003, L""},
        {L"client-renamed-script.7z", 10003, L""},
        {L"client-outside-source.7z", 10003, L""},
        {L"client-corrupt.7z", -1, L"--slientmode=true"},
        {L"client-missing.7z", -1, L"--slientmode=true /upgrade"},
    };
    for (const Case& c : cases) {
        std::string what = Narrow(c.package, CP_ACP) + " " + Narrow(c.args, CP_ACP);
        g_reports.clear();
        EXPECT_EQ(Run(c.package, c.code < 0 ? std::wstring(c.args) : Silent()), 0u) << what;
        if (c.code < 0) {
            EXPECT_TRUE(g_reports.empty()) << what;
        } else {
            EXPECT_EQ(g_reports.size(), 1u) << what;  // refused before any progress
            EXPECT_EQ(ErrorReported(), c.code) << what;
        }
        EXPECT_FALSE(Exists(Product() + L"\\install_src")) << what;
        ExpectNothingWrittenOutside(what);
        ExpectClientAsBefore(v1, what);
    }
    EXPECT_FALSE(Exists(Product() + L"\\data\\copied.txt"));
}

// An update ended half-way (the installer killed between moving the
// installed version aside and finishing the new one, after it replaced a
// data file) leaves a record in the program folder; the next installer
// start puts the installed version back from it before anything else, here
// a run that then fails on a truncated package.
TEST_F(InstallerRun, AnUpdateKilledHalfWayIsRolledBackAtTheNextStart) {
    ASSERT_EQ(Run(L"client-v1.7z", Silent()), 0u);
    ClientState v1 = CaptureClient();
    std::wstring record = Product() + L"\\unfinished-update.rec";
    auto halfWay = [&] {
        WIN32_FIND_DATAW fd;
        HANDLE aside = FindFirstFileW((Bin() + L".vqold-*").c_str(), &fd);
        if (aside == INVALID_HANDLE_VALUE) return false;
        FindClose(aside);
        return Exists(record) && Exists(Bin() + L"\\n1.txt");  // the new version's files are arriving
    };
    EXPECT_EQ(RunUntil(L"client-v2-many.7z", Silent(), L"ZodOriz.cab", halfWay), 998u);
    ASSERT_TRUE(Exists(record)) << "the update finished before it could be ended";
    EXPECT_NE(ReadText(Bin() + L"\\version.txt"), "version 1\r\n");
    EXPECT_EQ(ReadText(Product() + L"\\data\\settings.txt"), "version 2\r\n");

    g_reports.clear();
    EXPECT_EQ(Run(L"client-truncated.7z", Silent()), 0u);
    EXPECT_EQ(ErrorReported(), 10101);
    EXPECT_FALSE(Exists(record));
    ExpectNothingWrittenOutside("killed update");
    ExpectClientAsBefore(v1, "killed update");
    EXPECT_NE(ReadText(Product() + L"\\installer.txt").find("an update ended half-way"), std::string::npos);
}

// A data file the running client holds open makes the update's copy fail
// after its retries; the new version's files go again, the earlier version
// comes back whole, on the install road (one report) and the upgrade road.
TEST_F(InstallerRun, ALockedTargetFailsTheUpdateAndKeepsTheInstalledVersion) {
    ASSERT_EQ(Run(L"client-v1.7z", Silent()), 0u);
    ClientState v1 = CaptureClient();
    HANDLE lock = CreateFileW((Product() + L"\\data\\settings.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    g_reports.clear();
    EXPECT_EQ(Run(L"client-v2.7z", Silent()), 0u);
    EXPECT_EQ(Count(COPYDATA_ERROR), 1);
    EXPECT_EQ(ErrorReported(), 10006);
    EXPECT_EQ(Run(L"client-v2.7z", L"--slientmode=true /upgrade"), 0u);
    CloseHandle(lock);
    ExpectNothingWrittenOutside("locked");
    ExpectClientAsBefore(v1, "locked");

    // A program folder held open against moving cannot go aside: the update
    // stops before it changes anything.
    HANDLE folder = CreateFileW(Bin().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(folder, INVALID_HANDLE_VALUE);
    g_reports.clear();
    EXPECT_EQ(Run(L"client-v2.7z", Silent()), 0u);
    CloseHandle(folder);
    EXPECT_EQ(Count(COPYDATA_ERROR), 1);
    EXPECT_EQ(ErrorReported(), 3000);
    ExpectNothingWrittenOutside("folder held open");
    ExpectClientAsBefore(v1, "folder held open");
}

// While an installer runs, a second one changes nothing of it: refused by
// the single-instance guard it reports once to its caller; an admin copy
// passes the guard but not the install source the first one works in.
TEST_F(InstallerRun, ASecondInstanceChangesNothingOfTheFirst) {
    ASSERT_EQ(Run(L"client-v1.7z", Silent()), 0u);
    ClientState v1 = CaptureClient();
    ASSERT_TRUE(PassSingleInstanceGuard(InstallerOptions(L"")));  // this process is the running installer
    g_reports.clear();
    EXPECT_EQ(Run(L"client-v2.7z", Silent()), 0u);
    ReleaseSingleInstanceGuard();
    EXPECT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(ErrorReported(), 1618);
    ExpectNothingWrittenOutside("refused instance");

    CQumoInstaller first;
    CStdString bin;
    ASSERT_TRUE(first.PrepareInstallResources(&bin, (vqtest::ExeDir() + L"installer-clients\\client-v2.7z").c_str()));
    auto source = SnapshotFolder(Product() + L"\\install_src");
    ASSERT_FALSE(source.empty());
    g_reports.clear();
    EXPECT_EQ(Run(L"client-v2.7z", Silent() + L" /install_as_admin"), 0u);
    EXPECT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(ErrorReported(), 1618);
    ExpectNothingWrittenOutside("admin copy");
    EXPECT_EQ(SnapshotFolder(Product() + L"\\install_src"), source);
    first.RemoveInstallSource();
    ExpectClientAsBefore(v1, "second instance");
}

// A caller window that belongs to another program is no caller: nothing is
// sent to it, one warning is logged, and the client is started as for a run
// without a caller.
TEST_F(InstallerRun, AnotherProgramsWindowIsTreatedAsNoCaller) {
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(vqtest::StartProcess(vqtest::ExeDir() + L"installer_fake_client.exe", L"", &pi));
    HWND other = nullptr;
    vqtest::WaitUntil([&] { return (other = FindWindowW(L"VqFakeClient", nullptr)) != nullptr; });
    ASSERT_NE(other, nullptr);
    std::wstring log = Product() + L"\\installer.txt";
    size_t before = ReadText(log).size();
    EXPECT_EQ(Run(L"client-v1.7z", L"--conf.mode=silent --ipc_wnd=" + std::to_wstring((UINT_PTR)other)), 0u);
    std::string added = ReadText(log).substr(before);
    TerminateProcess(pi.hProcess, 0);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    EXPECT_NE(WaitForLaunch(Bin() + L"\\launches.txt").find("Kovrano.exe"), std::string::npos);
    EXPECT_EQ(CountIn(added, "is not the starting program's"), 1);
    EXPECT_EQ(added.find("window refused"), std::string::npos);
    ExpectNothingWrittenOutside("another program's window");
}

// A meeting's secrets on the command line reach the log only as "*", in
// every form a caller can write them: options quoted or not, any case, and
// URL parameters after "?", "&", "#" or ";", with "=" or the separator
// percent-encoded (once or twice). The install over the working one goes on.
TEST_F(InstallerRun, SecretsReachTheLogOnlyMasked) {
    ASSERT_EQ(Run(L"client-v1.7z", Silent()), 0u);
    ClientState v1 = CaptureClient();
    std::wstring log = Product() + L"\\installer.txt";
    size_t before = ReadText(log).size();
    const std::wstring secrets =
        L" --url=\"zz://j/1?a=1#pwd=SECRETA;PWD=SECRETB&x=1\""
        L" --url=zz://j?tk%3DSECRETC%26token%253DSECRETD%3Bzc=SECRETE"
        L" --pwd=\"SECRETF and more\" --Window.Password=SECRETG --tk=SECRETH --passcode=SECRETI";
    g_reports.clear();
    ASSERT_EQ(Run(L"client-v1.7z", Silent() + secrets), 0u);
    EXPECT_EQ(Count(COPYDATA_ERROR), 0);
    std::string added = ReadText(log).substr(before);
    EXPECT_EQ(CountIn(added, "Command line parameter:"), 1) << added;
    EXPECT_EQ(added.find("SECRET"), std::string::npos) << added;
    EXPECT_NE(added.find("#pwd=*;PWD=*&x=1"), std::string::npos) << added;
    ExpectNothingWrittenOutside("secrets");
    // The same version again: its files, uninstall entry and settings as
    // they were (its links are written anew).
    ClientState again = CaptureClient();
    EXPECT_EQ(again.files, v1.files);
    EXPECT_EQ(again.entry, v1.entry);
    EXPECT_EQ(again.settings, v1.settings);
}

// Registry jobs aimed anywhere but the product's own key (the autostart,
// classes and policies keys, a key holding them, the start-up shell folder,
// the command processor, the proxy settings address, a browser's helper
// list) and shortcut jobs aimed at the start-up folder, the whole programs
// folder or a document on the desktop are refused as failed safety checks;
// the install over the working one goes on with the rest and leaves it as it
// was.
TEST_F(InstallerRun, JobsNeverReachAutostartClassesPoliciesOrTheUsersOwnFiles) {
    ASSERT_EQ(Run(L"client-v1.7z", Silent()), 0u);
    ClientState v1 = CaptureClient();
    const wchar_t* const kSystemKeys[] = {L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                                          L"Software\\Microsoft\\Command Processor", L"Software\\Mozilla"};
    std::vector<std::map<std::wstring, std::wstring>> systemBefore;
    for (const wchar_t* key : kSystemKeys) systemBefore.push_back(SnapshotRegistry(key));
    const wchar_t kInternet[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
    // Whatever a run that did plant something left goes again, so one
    // failure does not carry into the desk's later runs.
    SavedRegistryValue startupFolder(kSystemKeys[0], L"Startup");
    struct Planted {
        ~Planted() {
            DeleteRegistryValue(L"Software\\Microsoft\\Command Processor", L"AutoRun");
            DeleteRegistryValue(L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", L"AutoConfigURL");
            DeleteRegistryTree(L"Software\\Mozilla\\NativeMessagingHosts\\KovranoPlanted");
        }
    } planted;
    const wchar_t kRun[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    HKEY run = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kRun, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &run, nullptr), ERROR_SUCCESS);
    const wchar_t other[] = L"C:\\other.exe";
    RegSetValueExW(run, L"VqOtherProgram", 0, REG_SZ, reinterpret_cast<const BYTE*>(other), sizeof(other));
    RegCloseKey(run);
    std::wstring startup = ShellFolder(CSIDL_STARTUP), programs = ShellFolder(CSIDL_PROGRAMS);
    std::wstring notes = DesktopLink().substr(0, DesktopLink().find_last_of(L'\\')) + L"\\My notes.txt";
    WriteText(programs + L"\\Vq other program.lnk", "link");
    WriteText(notes, "the user's own");

    g_reports.clear();
    ASSERT_EQ(Run(L"client-regjobs.7z", Silent()), 0u);
    EXPECT_EQ(Count(COPYDATA_CLIENT_PATH), 1);
    for (size_t i = 0; i < systemBefore.size(); ++i)
        EXPECT_EQ(SnapshotRegistry(kSystemKeys[i]), systemBefore[i]) << Narrow(kSystemKeys[i], CP_ACP);
    bool proxy = true;
    ReadRegString(kInternet, L"AutoConfigURL", &proxy);
    EXPECT_FALSE(proxy);
    // The same version again: its files, uninstall entry and settings as
    // they were (its links are written anew).
    ClientState again = CaptureClient();
    EXPECT_EQ(again.files, v1.files);
    EXPECT_EQ(again.entry, v1.entry);
    EXPECT_EQ(again.settings, v1.settings);
    bool found = true;
    ReadRegString(kRun, L"KovranoPlanted", &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(ReadRegString(kRun, L"VqOtherProgram"), other);
    EXPECT_FALSE(Exists(startup + L"\\Kovrano.lnk"));
    EXPECT_EQ(ReadText(programs + L"\\Vq other program.lnk"), "link");
    EXPECT_TRUE(Exists(StartMenuFolder() + L"\\Kovrano Meetings.lnk"));
    EXPECT_EQ(ReadText(notes), "the user's own");
    DeleteFileW((programs + L"\\Vq other program.lnk").c_str());
    DeleteFileW((notes).c_str());
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRun, 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS) {
        RegDeleteValueW(run, L"VqOtherProgram");
        RegCloseKey(run);
    }
    for (const wchar_t* key : {L"Software\\Classes\\KovranoPlanted", L"Software\\Policies\\KovranoPlanted"}) {
        HKEY h = nullptr;
        EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &h), ERROR_SUCCESS);
        if (h) RegCloseKey(h);
    }
    EXPECT_EQ(ReadRegString(L"Software\\Kovrano\\PerInstall", L"Version"), L"1");
}

// The Pellor package's program files and scripts pass the same signature
// check as an install's files: an unsigned one fails the run and changes
// nothing; a signed package lands in the client's folder.
TEST_F(InstallerRun, PellorFilesAreCheckedBeforeTheyReachTheClient) {
    ASSERT_EQ(Run(L"client-v1.7z", Silent()), 0u);
    ClientState v1 = CaptureClient();
    for (const wchar_t* package : {L"pellor-unsigned.cab", L"pellor-script.cab"}) {
        std::string what = Narrow(package, CP_ACP);
        g_reports.clear();
        EXPECT_EQ(Run(package, Silent() + L" /installpellor", L"Pellor.CAB"), 0u) << what;
        EXPECT_EQ(g_reports.size(), 1u) << what;
        EXPECT_EQ(ErrorReported(), 13002) << what;
        ExpectNothingWrittenOutside(what);
        ExpectClientAsBefore(v1, what);
    }
    g_reports.clear();
    EXPECT_EQ(Run(L"pellor-signed.cab", Silent() + L" /installpellor", L"Pellor.CAB"), 0u);
    EXPECT_EQ(Count(COPYDATA_ERROR), 0);
    EXPECT_EQ(ReadText(Bin() + L"\\pellor.txt"), "pellor\r\n");
    EXPECT_TRUE(Exists(Bin() + L"\\pellor.exe"));
}

// The elevated firewall helper is told the folder to take the capture
// library from (the install source), and installs the capture service from
// copies of it even though the program folder has no library yet.
TEST(InstallerHelpers, TheFirewallHelperInstallsTheCaptureServiceFromTheGivenFolder) {
    DeleteRegistryTree(L"Software\\HalvoryStandIn");
    std::wstring src = TempFolder(L"helper-src"), bin = TempFolder(L"helper-bin");
    for (const wchar_t* f : {L"Halvory.dll", L"Crostel.dll", L"Vesmark.exe"})
        ASSERT_TRUE(CopyFileW((vqtest::ExeDir() + f).c_str(), (src + L"\\" + f).c_str(), FALSE));
    ASSERT_TRUE(LaunchAddFirewallExceptionInstaller(nullptr, bin.c_str(), src.c_str(),
                                                    (vqtest::ExeDir() + L"Installer.exe").c_str()));
    // The helper writes the service state before it ends. The shell may hand
    // the launch on before the helper shows as our child, so wait for the
    // state itself as well as for the process.
    EXPECT_TRUE(vqtest::WaitUntil([] { return ReadRegDword(L"Software\\HalvoryStandIn", L"Installed") == 1u; },
                                  2 * vqtest::kWaitCapMs));
    EXPECT_TRUE(vqtest::WaitForChildProcesses(L"Installer.exe", 2 * vqtest::kWaitCapMs));
    EXPECT_EQ(ReadRegDword(L"Software\\HalvoryStandIn", L"Installed"), 1u);
    DeleteRegistryTree(L"Software\\HalvoryStandIn");
}

// Reports go only to a window of the program that started the installer.
TEST(InstallerReports, OnlyTheParentsWindowsAreAccepted) {
    HWND own = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(IsWindowOfParentProcess(own));  // our own, not our parent's
    EXPECT_FALSE(IsWindowOfParentProcess(nullptr));
    DestroyWindow(own);
}
