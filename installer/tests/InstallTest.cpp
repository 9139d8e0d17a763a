#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CQumoInstaller.h"
#include "ErrorRecords.h"
#include "InstallBackup.h"
#include "InstallerMessages.h"
#include "TestSupport.h"

using namespace insttest;

namespace {

const wchar_t kTestKey[] = L"Software\\Kovrano\\InstallTest";

LRESULT CALLBACK SinkProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

// A hidden window that collects what the install thread posts.
class NotifyWindow {
public:
    NotifyWindow() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = SinkProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VqInstallTestSink";
        RegisterClassW(&wc);
        hwnd = CreateWindowW(L"VqInstallTestSink", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    }
    ~NotifyWindow() { DestroyWindow(hwnd); }
    // Waits for WM_INSTALLER_INSTALL_COMPLETE; its wParam, or -1 on time-out.
    int WaitComplete(DWORD timeoutMs = 30000) {
        DWORD start = GetTickCount();
        MSG msg;
        while (GetTickCount() - start < timeoutMs) {
            while (PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_INSTALLER_STEP_PROGRESS) {
                    ++progressMessages;
                    lastTotal = (int)msg.wParam;
                    lastDone = (int)msg.lParam;
                }
                if (msg.message == WM_INSTALLER_INSTALL_COMPLETE) {
                    ++completions;
                    return (int)msg.wParam;
                }
            }
            Sleep(5);
        }
        return -1;
    }
    HWND hwnd;
    int progressMessages = 0, lastTotal = 0, lastDone = 0, completions = 0;
};

// An installer whose every folder lies in one fresh test folder.
struct TestInstall {
    TestInstall() : base(TempFolder(L"inst")), desktop(base + L"\\Desktop"), programs(base + L"\\Programs") {
        CreateDirectoryW(desktop.c_str(), nullptr);
        CreateDirectoryW(programs.c_str(), nullptr);
        std::string ansiBase(base.begin(), base.end());
        for (int slot = 0; slot < CQumoProductPathHelper::kSlots; ++slot) inst.PathTable().SetBasePath(slot, ansiBase);
        inst.SetShellFolders(desktop.c_str(), programs.c_str());
        inst.SetNotifyWindow(window.hwnd);
    }
    bool Prepare(const wchar_t* package) {
        CStdString bin;
        return inst.PrepareInstallResources(&bin, CStdString(Fixture(package).c_str()));
    }
    // Everything but the install source, which a failed install leaves.
    std::map<std::wstring, std::string> Files() {
        auto all = SnapshotFolder(base);
        for (auto it = all.begin(); it != all.end();)
            it = it->first.compare(0, 11, L"install_src") == 0 ? all.erase(it) : std::next(it);
        return all;
    }
    std::wstring base, desktop, programs;
    NotifyWindow window;
    CQumoInstaller inst;
};

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearErrorRecords();
        DeleteRegistryTree(kTestKey);
        DeleteRegistryTree(L"Escaped");
    }
    void TearDown() override {
        DeleteRegistryTree(kTestKey);
        ClearErrorRecords();
    }
    ScopedLog log;
};

TEST_F(InstallTest, FullInstallWritesExactlyWhatTheJobFileNames) {
    for (const wchar_t* package : {L"full.7z", L"full-bcj2.7z", L"full.cab"}) {
        DeleteRegistryTree(kTestKey);
        TestInstall t;
        ASSERT_TRUE(t.Prepare(package)) << package;
        EXPECT_EQ(std::wstring(t.inst.BinFolder().GetData()), t.base + L"\\bin");
        std::string data = ReadText(t.base + L"\\install_src\\data.bin");  // moved into place by its add
        int error = -1;
        ASSERT_TRUE(t.inst.StartInstall(&error, false));
        EXPECT_EQ(t.window.WaitComplete(), 0) << package;

        std::string signedDll = ReadText(Fixture(L"..\\TrustProbeProduct.dll"));
        auto files = t.Files();
        std::map<std::wstring, std::string> expected = {
            {L"bin", "<dir>"},
            {L"bin\\readme.txt", "Kovrano Meetings\r\n"},
            {L"bin\\Kovrano.dll", signedDll},
            {L"bin\\res", "<dir>"},
            {L"bin\\res\\strings.txt", "strings\r\n"},
            {L"bin\\a..b.txt", "two dots inside\r\n"},
            {L"data", "<dir>"},
            {L"data\\data.bin", data},
            {L"uninstall", "<dir>"},
            {L"uninstall\\Installer.txt", "Kovrano Meetings\r\n"},
            {L"Desktop", "<dir>"},
            {L"Desktop\\Kovrano Meetings.lnk", files[L"Desktop\\Kovrano Meetings.lnk"]},
            {L"Programs", "<dir>"},
            {L"Programs\\Kovrano Meetings", "<dir>"},
            {L"Programs\\Kovrano Meetings\\Kovrano Meetings.lnk", files[L"Programs\\Kovrano Meetings\\Kovrano Meetings.lnk"]},
        };
        EXPECT_EQ(files, expected) << package;
        EXPECT_EQ(_wcsicmp(LinkTarget(t.desktop + L"\\Kovrano Meetings.lnk").c_str(), (t.base + L"\\bin\\Kovrano.dll").c_str()), 0);

        std::map<std::wstring, std::wstring> reg = {
            {L"|", L"<key>"},
            {L"|Size", L"12"},  // DWORD under root\path itself
            {L"\\Kovrano|", L"<key>"},
            {L"\\Kovrano|Name", std::wstring(L"Kovrano Meetings") + L'\0'},
        };
        EXPECT_EQ(SnapshotRegistry(kTestKey), reg) << package;
        HKEY k;
        EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kTestKey, 0, KEY_READ, &k), ERROR_SUCCESS);
        EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, L"Escaped", 0, KEY_READ, &k), ERROR_SUCCESS);

        EXPECT_EQ(t.window.lastTotal, 20);
        EXPECT_EQ(t.window.lastDone, t.window.progressMessages);
        EXPECT_EQ(t.window.completions, 1);
    }
}

// A copy or a folder that fails at step k, for every k, is retried and then
// rolled back: no file this run's adds copied remains, the registry and the
// shortcuts are as before, and the failing code is reported once.
TEST_F(InstallTest, FailureAtEveryStepLeavesNothingCopied) {
    struct Step {
        bool copy;
        int k;
    };
    std::vector<Step> steps;
    for (int k = 1; k <= 6; ++k) steps.push_back({true, k});
    for (int k = 1; k <= 4; ++k) steps.push_back({false, k});
    HKEY key;
    for (const Step& s : steps) {
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
        DWORD keep = 1;
        RegSetValueExW(key, L"Keep", 0, REG_DWORD, reinterpret_cast<BYTE*>(&keep), sizeof(keep));
        RegCloseKey(key);
        auto regBefore = SnapshotRegistry(kTestKey);

        TestInstall t;
        ASSERT_TRUE(t.Prepare(L"full.7z"));
        FaultyFileIo io;
        (s.copy ? io.failCopyFrom : io.failCreateFolderFrom) = s.k;
        int error = -1;
        ASSERT_TRUE(t.inst.StartInstall(&error, false));
        int code = t.window.WaitComplete();
        std::string what = (s.copy ? "copy " : "folder ") + std::to_string(s.k);
        EXPECT_EQ(code, s.copy ? 10006 : 10008) << what;
        if (s.copy) {
            EXPECT_EQ(io.copies, s.k + 5) << what;  // six tries of the failing add
        }
        for (const auto& f : t.Files()) EXPECT_EQ(f.second, "<dir>") << what << ": " << std::string(f.first.begin(), f.first.end());
        EXPECT_EQ(SnapshotRegistry(kTestKey), regBefore) << what;
        EXPECT_TRUE(Exists(t.base + L"\\install_src\\readme.txt")) << what;
    }
    EXPECT_TRUE(log.Contains("[__DoRollback]"));
}

TEST_F(InstallTest, LockedTargetFailsAndStaysUntouched) {
    TestInstall t;
    ASSERT_TRUE(t.Prepare(L"full.7z"));
    CreateDirectoryW((t.base + L"\\bin").c_str(), nullptr);
    WriteText(t.base + L"\\bin\\Kovrano.dll", "in use");
    HANDLE locked = CreateFileW((t.base + L"\\bin\\Kovrano.dll").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    int error = -1;
    ASSERT_TRUE(t.inst.StartInstall(&error, false));
    EXPECT_EQ(t.window.WaitComplete(), 10006);
    CloseHandle(locked);
    EXPECT_EQ(ReadText(t.base + L"\\bin\\Kovrano.dll"), "in use");
    EXPECT_FALSE(Exists(t.base + L"\\bin\\readme.txt"));  // the earlier add was rolled back
    ErrorRecord r;
    ASSERT_TRUE(GetLastErrorRecord(&r));
    EXPECT_EQ(r.code, 10088);  // the worker's own record follows the copy's
    EXPECT_TRUE(log.Contains("Code:10006 ctx:6 MSG:CopyFile Failed"));
}

TEST_F(InstallTest, PreparationFailuresAndFallbacks) {
    struct Case {
        const wchar_t* package;
        bool ok;
        int lastCode;
        const char* logged;
    } cases[] = {
        {L"badxml.7z", false, 10003, "[PrepareInstallResources] Failed to parse config file"},
        // Files that are no cabinet either report what the 7z reader found.
        {L"corrupt.7z", false, 10103, "Code:10103 ctx:2 MSG:[PrepareInstallResources] Failed to decompose 7z file"},
        {L"missing.7z", false, 10101, "Code:10101 ctx:2 MSG:[PrepareInstallResources] Failed to decompose 7z file"},
        {L"truncated.cab", false, 10083, "MSG:[PrepareInstallResources] Failed to decompose cab file"},
        {L"full.cab", true, 10101, "caberr:0"},
    };
    for (const Case& c : cases) {
        ClearErrorRecords();
        TestInstall t;
        EXPECT_EQ(t.Prepare(c.package), c.ok) << c.package;
        ErrorRecord r;
        ASSERT_TRUE(GetLastErrorRecord(&r)) << c.package;
        EXPECT_EQ(r.code, c.lastCode) << c.package;
        EXPECT_TRUE(log.Contains(c.logged)) << c.package;
    }
    CStdString bin;
    CQumoInstaller empty;
    EXPECT_FALSE(empty.PrepareInstallResources(&bin, CStdString()));
}

TEST_F(InstallTest, DiskFullStopsWithoutTryingTheCabinet) {
    TestInstall t;
    FaultyFileIo io;
    io.failWrites = true;
    io.error = ERROR_DISK_FULL;
    EXPECT_FALSE(t.Prepare(L"full.7z"));
    ErrorRecord r;
    ASSERT_TRUE(GetLastErrorRecord(&r));
    EXPECT_EQ(r.code, 10016);
    EXPECT_FALSE(log.Contains("caberr:"));

    io.failWrites = false;
    ClearErrorRecords();
    TestInstall t2;
    ASSERT_TRUE(t2.Prepare(L"full.7z"));
    io.failCopyFrom = 2;  // the signed file's copy meets a full disk
    int error = 0;
    ASSERT_TRUE(t2.inst.StartInstall(&error, false));
    EXPECT_EQ(t2.window.WaitComplete(), 10016);
    EXPECT_FALSE(Exists(t2.base + L"\\bin\\readme.txt"));
}

// The source folder is emptied before every preparation.
TEST_F(InstallTest, SourceFolderIsMadeClean) {
    TestInstall t;
    CreateDirectoryW((t.base + L"\\install_src").c_str(), nullptr);
    WriteText(t.base + L"\\install_src\\stale.txt", "old");
    ASSERT_TRUE(t.Prepare(L"full.7z"));
    EXPECT_FALSE(Exists(t.base + L"\\install_src\\stale.txt"));
}

class RefusedThread : public CQumoInstallThread {
protected:
    HANDLE BeginThread(LPTHREAD_START_ROUTINE, void*, DWORD*) override {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
};

TEST_F(InstallTest, WorkerThatCannotStartIsAFailure) {
    TestInstall t;
    ASSERT_TRUE(t.Prepare(L"full.7z"));
    t.inst.SetWorker(new RefusedThread());
    int error = 0;
    EXPECT_FALSE(t.inst.StartInstall(&error, false));
    EXPECT_EQ(error, 10088);
    EXPECT_FALSE(t.inst.Worker()->IsRunning());
}

TEST_F(InstallTest, JobTreeFromTheJobFile) {
    TestInstall t;
    ASSERT_TRUE(t.Prepare(L"full.7z"));
    JobFile& jobs = t.inst.Jobs();
    int count = 0;
    std::unique_ptr<CQumoEventItem> root(t.inst.InitEnv(&count, true));
    ASSERT_TRUE(root);
    EXPECT_EQ(count, 16);
    EXPECT_EQ(root->Items().size(), 2u);  // file and registry items; shortcuts skipped

    FileJob f;
    f.dest = L"$bin$";
    f.src = L"$src$\\x$src$";
    t.inst.PreprocessFileOp(&f);
    EXPECT_EQ(std::wstring(f.dest.GetData()), t.base + L"\\bin\\");
    std::wstring src = t.base + L"\\install_src";
    EXPECT_EQ(std::wstring(f.src.GetData()), src + L"\\x" + src + L"\\");
    FileJob empty;
    t.inst.PreprocessFileOp(&empty);
    EXPECT_EQ(empty.dest, L"\\");

    jobs.install.fileJobs.clear();
    jobs.install.regJobs.clear();
    root.reset(t.inst.InitEnv(&count, false));
    ASSERT_TRUE(root);
    EXPECT_EQ(count, 4);
    int error = 0;
    EXPECT_FALSE(t.inst.StartInstall(&error, true));  // only shortcut jobs, skipped: no jobs
    EXPECT_EQ(error, 10002);
    EXPECT_TRUE(log.Contains("[CQumoInstallThread::InitEnv] No jobs"));
}

// A folder whose files all go to one folder moves whole, in one transfer:
// what is installed, what a failure puts back and every fall-back to moving
// file by file come out as file by file. The package: "many" (10 files,
// moves whole), "extra" (a file no job names: file by file), "few" (3
// files), "shared" (a file read twice) and "late.txt", the last add.
TEST_F(InstallTest, FoldersOfManyFilesMoveWhole) {
    struct Case {
        const char* what;
        int failCopyAt, failCopyFrom;
        bool fileInTarget;
        int code, transfers;
    } cases[] = {
        {"moved whole", -1, -1, false, 0, 25},
        {"the folder cannot move", 1, -1, false, 0, 35},
        {"the target holds a file", -1, -1, true, 0, 34},
        {"the last add fails", -1, 25, false, 10006, 30},
    };
    for (const Case& c : cases) {
        TestInstall t;
        ASSERT_TRUE(t.Prepare(L"folders.7z")) << c.what;
        std::wstring src = t.base + L"\\install_src";
        auto sourceBefore = SnapshotFolder(src);
        if (c.fileInTarget) {
            CreateDirectoryW((t.base + L"\\bin").c_str(), nullptr);
            CreateDirectoryW((t.base + L"\\bin\\many").c_str(), nullptr);
            WriteText(t.base + L"\\bin\\many\\user.txt", "user");
        }
        FaultyFileIo io;
        io.failCopyAt = c.failCopyAt;
        io.failCopyFrom = c.failCopyFrom;
        int error = -1;
        ASSERT_TRUE(t.inst.StartInstall(&error, false));
        EXPECT_EQ(t.window.WaitComplete(), c.code) << c.what;
        EXPECT_EQ(io.copies, c.transfers) << c.what;

        std::map<std::wstring, std::string> expected = {
            {L"Desktop", "<dir>"}, {L"Programs", "<dir>"}, {L"bin", "<dir>"}, {L"data", "<dir>"}};
        const std::pair<const wchar_t*, int> folders[] = {{L"many", 10}, {L"extra", 9}, {L"few", 3}, {L"shared", 10}};
        for (const auto& f : folders) {
            std::wstring name = f.first;
            expected[L"bin\\" + name] = "<dir>";
            for (int i = 0; c.code == 0 && i < f.second; ++i)
                expected[L"bin\\" + name + L"\\" + name.substr(0, 1) + std::to_wstring(i) + L".txt"] =
                    std::string(name.begin(), name.end()) + " " + std::to_string(i) + "\r\n";
        }
        if (c.code == 0) {
            expected[L"data\\s0.txt"] = "shared 0\r\n";
            expected[L"data\\late.txt"] = "late\r\n";
        }
        if (c.fileInTarget) expected[L"bin\\many\\user.txt"] = "user";
        EXPECT_EQ(t.Files(), expected) << c.what;
        if (c.code != 0) {
            EXPECT_EQ(SnapshotFolder(src), sourceBefore) << c.what;  // every file back in its place
        } else {
            std::map<std::wstring, std::string> left;
            for (const auto& f : SnapshotFolder(src))
                if (f.second != "<dir>") left.insert(f);
            EXPECT_EQ(left.size(), 2u) << c.what;  // the job file and the file no job names
            EXPECT_EQ(left[L"extra\\left.txt"], "not installed\r\n") << c.what;
        }
    }
}

// Earlier installs are found through the uninstall entry and the folder
// search (the same one twice), removed, and the end is posted once.
TEST_F(InstallTest, OldVersionsAreFoundAndRemoved) {
    TestInstall t;
    std::wstring bin = t.base + L"\\bin_01";
    CreateDirectoryW(bin.c_str(), nullptr);
    for (const wchar_t* m : {L"Kovrano.exe", L"qChatApp.dll", L"qVideoApp.dll", L"Moravik.dll"}) WriteText(bin + L"\\" + m, "x");
    const wchar_t* entry = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kovrano";
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, entry, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
    RegSetValueExW(key, L"InstallLocation", 0, REG_SZ, (const BYTE*)bin.c_str(), (DWORD)((bin.size() + 1) * 2));
    RegCloseKey(key);

    std::vector<ProductRecord> list;
    EXPECT_EQ(t.inst.FindInstalledProducts(&list), 1);
    ASSERT_EQ(list.size(), 8u);  // the entry's folder, then the same folder once per slot
    std::string ansiBin(bin.begin(), bin.end());
    for (const ProductRecord& r : list) EXPECT_EQ(r.path, ansiBin);
    int error = 0;
    EXPECT_TRUE(t.inst.UninstallOldVersions(&error, list));
    EXPECT_FALSE(Exists(bin));
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, t.window.hwnd, WM_INSTALLER_THREAD_DONE, WM_INSTALLER_THREAD_DONE, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 100u);
    EXPECT_FALSE(PeekMessageW(&msg, t.window.hwnd, WM_INSTALLER_THREAD_DONE, WM_INSTALLER_THREAD_DONE, PM_REMOVE));
    EXPECT_TRUE(t.inst.UninstallOldVersions(&error, {}));
    EXPECT_EQ(error, 10002);
    EXPECT_FALSE(PeekMessageW(&msg, t.window.hwnd, WM_INSTALLER_THREAD_DONE, WM_INSTALLER_THREAD_DONE, PM_REMOVE));
    ProductRecord empty;
    EXPECT_FALSE(t.inst.UninstallProduct(empty, &error));
    EXPECT_EQ(error, 10002);
    DeleteRegistryTree(entry);
}

// kTestKey anew, holding Version = "1".
bool MakeTestKeyOfVersion1() {
    DeleteRegistryTree(kTestKey);
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    bool ok = RegSetValueExW(key, L"Version", 0, REG_SZ, (const BYTE*)L"1", 4) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

// Only copies beside the folder that runs no longer running left behind go;
// the live run's own, other names and the folder itself stay.
TEST(InstallBackup, LeftOversOfEndedRunsGoAfterASuccess) {
    std::wstring base = TempFolder(L"leftover"), bin = base + L"\\bin";
    const std::wstring dead = std::to_wstring(0x7ffffff0UL), own = std::to_wstring(GetCurrentProcessId());
    struct Case {
        std::wstring name;
        bool stays;
    } cases[] = {
        {L"bin", true},
        {L"bin.vqold-" + dead + L"-1", false},
        {L"BIN.vqold-" + dead + L"-22", false},
        {L"bin.vqold-" + own + L"-1", true},
        {L"bin.vqold-" + dead, true},
        {L"bin.vqold-" + dead + L"-1x", true},
        {L"bin.vqold-x-1", true},
        {L"bin_01.vqold-" + dead + L"-1", true},
        {L"data.vqold-" + dead + L"-1", true},
    };
    for (const Case& c : cases) {
        CreateDirectoryW((base + L"\\" + c.name).c_str(), nullptr);
        WriteText(base + L"\\" + c.name + L"\\Kovrano.exe", "x");
    }
    CInstallBackup::RemoveLeftOvers(bin + L"\\");
    for (const Case& c : cases)
        EXPECT_EQ(Exists(base + L"\\" + c.name + L"\\Kovrano.exe"), c.stays) << std::string(c.name.begin(), c.name.end());
}

// A run that ends half-way (nothing after the last step below runs) leaves
// its record; Recover puts the earlier version back from it: the moved
// folder, the new folders gone, a replaced and an added data file, the
// registry. It leaves alone the record of an installer still at work (its
// lock held), one it cannot read, and a folder that never moved.
TEST(InstallBackup, ARunEndedHalfWayIsRolledBackFromItsRecord) {
    enum Ending { kKilled, kBeforeTheMove, kLockHeld, kCutRecord };
    const char* names[] = {"killed", "before the move", "lock held", "cut record"};
    for (Ending ending : {kKilled, kBeforeTheMove, kLockHeld, kCutRecord}) {
        std::string what = names[ending];
        std::wstring base = TempFolder(L"record"), bin = base + L"\\bin", data = base + L"\\data";
        std::wstring record = base + L"\\unfinished-update.rec", lock = base + L"\\install_src.lock";
        CreateDirectoryW(bin.c_str(), nullptr);
        CreateDirectoryW(data.c_str(), nullptr);
        WriteText(bin + L"\\Kovrano.exe", "version 1");
        WriteText(data + L"\\settings.txt", "settings 1");
        ASSERT_TRUE(MakeTestKeyOfVersion1());
        auto filesBefore = SnapshotFolder(base);
        auto regBefore = SnapshotRegistry(kTestKey);
        {
            CInstallBackup run;
            run.SaveKey(kTestKey);
            run.KeepRecord(record);
            ASSERT_TRUE(run.Persist()) << what;
            ASSERT_TRUE(run.MoveAside(bin)) << what;
            run.NoteNewFolder(bin);
            run.NoteNewFolder(base + L"\\uninstall");
            ASSERT_TRUE(run.Persist()) << what;
            // The new version, half-way.
            DeleteRegistryTree(kTestKey);
            CreateDirectoryW(bin.c_str(), nullptr);
            WriteText(bin + L"\\Kovrano.exe", "version 2, half");
            CreateDirectoryW((base + L"\\uninstall").c_str(), nullptr);
            std::wstring settings = data + L"\\settings.txt", aside = settings + L".vqold-1-1";
            EXPECT_FALSE(run.Covers(settings)) << what;
            EXPECT_TRUE(run.Covers(bin + L"\\Kovrano.exe")) << what;
            run.WillMoveAside(settings, aside);
            MoveFileExW(settings.c_str(), aside.c_str(), 0);
            WriteText(settings, "settings 2");
            run.WillCreate(data + L"\\new.txt");
            WriteText(data + L"\\new.txt", "new");
        }
        if (ending == kBeforeTheMove) {
            // The run ended between writing the record and moving the folder:
            // the folder in place is the earlier version itself.
            std::wstring aside;
            for (const auto& f : SnapshotFolder(base))
                if (f.first.find(L"bin.vqold-") == 0 && f.first.find(L'\\') == std::wstring::npos) aside = base + L"\\" + f.first;
            ASSERT_FALSE(aside.empty());
            RemoveTree(bin);
            ASSERT_TRUE(MoveFileExW(aside.c_str(), bin.c_str(), 0));
        }
        auto halfWay = SnapshotFolder(base);
        HANDLE held = INVALID_HANDLE_VALUE;
        if (ending == kLockHeld)
            held = CreateFileW(lock.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (ending == kCutRecord) {
            std::string bytes = ReadText(record);
            WriteText(record, bytes.substr(0, bytes.size() / 2));
            halfWay = SnapshotFolder(base);
        }
        RecordBounds bounds;
        bounds.folders = {base};
        bounds.keys = {kTestKey};
        bool recovered = CInstallBackup::Recover(record, lock, bounds);
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        if (ending == kLockHeld || ending == kCutRecord) {
            EXPECT_FALSE(recovered) << what;
            EXPECT_EQ(SnapshotFolder(base), halfWay) << what;
            continue;
        }
        EXPECT_TRUE(recovered) << what;
        EXPECT_EQ(SnapshotFolder(base), filesBefore) << what;  // the record gone too
        EXPECT_EQ(SnapshotRegistry(kTestKey), regBefore) << what;
        EXPECT_FALSE(CInstallBackup::Recover(record, lock, bounds)) << what;  // nothing left to do
    }
    DeleteRegistryTree(kTestKey);
}

// A roll-back that cannot put everything back (a file of the failed run is
// held open) keeps in its record only the folder still aside. The next start
// moves that folder back; what was made since in a folder the failed run had
// created (the client's settings) stays. Both for the run's own roll-back
// and for the one at the next start.
TEST(InstallBackup, ARollBackThatCannotFinishRetriesOnlyTheFolderStillAside) {
    for (bool inRun : {true, false}) {
        std::string what = inRun ? "the run's roll-back" : "the next start's";
        std::wstring base = TempFolder(L"retry"), bin = base + L"\\bin", data = base + L"\\data";
        std::wstring record = base + L"\\unfinished-update.rec", lock = base + L"\\install_src.lock";
        RecordBounds bounds;
        bounds.folders = {base};
        CreateDirectoryW(bin.c_str(), nullptr);
        WriteText(bin + L"\\Kovrano.exe", "version 1");
        HANDLE held = INVALID_HANDLE_VALUE;
        {
            CInstallBackup run;
            run.KeepRecord(record);
            ASSERT_TRUE(run.MoveAside(bin)) << what;
            run.NoteNewFolder(bin);
            run.NoteNewFolder(data);
            ASSERT_TRUE(run.Persist()) << what;
            CreateDirectoryW(bin.c_str(), nullptr);
            WriteText(bin + L"\\Kovrano.exe", "version 2");
            CreateDirectoryW(data.c_str(), nullptr);
            WriteText(data + L"\\new.txt", "new");
            // Cannot be removed while it is open: the folder cannot go back.
            held = CreateFileW((bin + L"\\Kovrano.exe").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
            if (inRun) {
                EXPECT_FALSE(run.Restore()) << what;
            }
        }
        if (!inRun) {
            EXPECT_TRUE(CInstallBackup::Recover(record, lock, bounds)) << what;
        }
        CloseHandle(held);
        EXPECT_TRUE(Exists(record)) << what;
        EXPECT_FALSE(Exists(data)) << what;
        // The earlier client runs meanwhile and keeps its settings.
        CreateDirectoryW(data.c_str(), nullptr);
        WriteText(data + L"\\settings.txt", "mine");
        EXPECT_TRUE(CInstallBackup::Recover(record, lock, bounds)) << what;
        EXPECT_EQ(ReadText(bin + L"\\Kovrano.exe"), "version 1") << what;
        EXPECT_EQ(ReadText(data + L"\\settings.txt"), "mine") << what;
        EXPECT_FALSE(Exists(record)) << what;
        EXPECT_FALSE(CInstallBackup::Recover(record, lock, bounds)) << what;
    }
}

// A record lies where anything the user runs may write it: one that names a
// place outside the installer's folders, a folder itself, an "aside" that is
// another folder, a link entry that leaves its folder, or a key the installer
// does not keep, is left alone and nothing it names changes.
TEST(InstallBackup, ARecordNamingOtherPlacesIsLeftAlone) {
    struct Case {
        const char* what;
        std::function<void(CInstallBackup&, const std::wstring& prog, const std::wstring& outside)> write;
        const wchar_t* patchFrom;  // a name in the record replaced by one as long (null: none)
        const wchar_t* patchTo;
    } cases[] = {
        {"new folder outside", [](CInstallBackup& r, const std::wstring&, const std::wstring& out) { r.NoteNewFolder(out); }},
        {"made file outside",
         [](CInstallBackup& r, const std::wstring&, const std::wstring& out) { r.WillCreate(out + L"\\doc.txt"); }},
        {"the base folder itself", [](CInstallBackup& r, const std::wstring& prog, const std::wstring&) { r.NoteNewFolder(prog); }},
        {"aside is another folder",
         [](CInstallBackup& r, const std::wstring& prog, const std::wstring& out) { r.WillMoveAside(prog + L"\\bin", out); }},
        {"link entry leaving its folder",
         [](CInstallBackup& r, const std::wstring& prog, const std::wstring&) { r.SaveFiles(prog + L"\\links"); },
         L"AAAdoc.txt", L"..\\doc.txt"},
        {"key not kept", [](CInstallBackup& r, const std::wstring&, const std::wstring&) { r.SaveKey(kTestKey); }},
    };
    for (const Case& c : cases) {
        std::wstring root = TempFolder(L"planted"), prog = root + L"\\Kovrano", outside = root + L"\\Documents";
        std::wstring record = prog + L"\\unfinished-update.rec", lock = prog + L"\\install_src.lock";
        CreateDirectoryW(prog.c_str(), nullptr);
        CreateDirectoryW((prog + L"\\bin").c_str(), nullptr);
        WriteText(prog + L"\\bin\\Kovrano.exe", "client");
        CreateDirectoryW((prog + L"\\links").c_str(), nullptr);
        WriteText(prog + L"\\links\\AAAdoc.txt", "planted");
        CreateDirectoryW(outside.c_str(), nullptr);
        WriteText(outside + L"\\doc.txt", "the user's");
        WriteText(root + L"\\doc.txt", "the user's too");
        ASSERT_TRUE(MakeTestKeyOfVersion1());
        {
            CInstallBackup run;
            run.KeepRecord(record);
            c.write(run, prog, outside);
            ASSERT_TRUE(run.Persist()) << c.what;
        }
        if (c.patchFrom) {
            std::string bytes = ReadText(record);
            std::string from((const char*)c.patchFrom, wcslen(c.patchFrom) * 2), to((const char*)c.patchTo, wcslen(c.patchTo) * 2);
            size_t at = bytes.find(from);
            ASSERT_NE(at, std::string::npos) << c.what;
            WriteText(record, bytes.replace(at, from.size(), to));
        }
        DeleteRegistryTree(kTestKey);  // what a roll-back from the record would put back
        auto files = SnapshotFolder(root);
        RecordBounds bounds;
        bounds.folders = {prog};
        bounds.paths = {prog + L"\\links"};
        EXPECT_FALSE(CInstallBackup::Recover(record, lock, bounds)) << c.what;
        EXPECT_EQ(SnapshotFolder(root), files) << c.what;
        EXPECT_TRUE(SnapshotRegistry(kTestKey).empty()) << c.what;
    }
    DeleteRegistryTree(kTestKey);
}

}  // namespace
