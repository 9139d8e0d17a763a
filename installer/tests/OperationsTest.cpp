#include <gtest/gtest.h>
#include <shlobj.h>

#include "CQumoFileOpEvent.h"
#include "CQumoRegistryOpEvent.h"
#include "CQumoShortCutOpEvent.h"
#include "CQumoInstallThread.h"
#include "ErrorRecords.h"
#include "PathSafety.h"
#include "TestPaths.h"
#include "TestSupport.h"

using namespace insttest;

namespace {

const wchar_t kKey[] = L"Software\\VelquinOpsTest";

struct Folders {
    Folders() : base(TempFolder(L"ops")) {
        for (const wchar_t* f : {L"\\bin", L"\\uninstall", L"\\data", L"\\desk", L"\\prog", L"\\src"})
            CreateDirectoryW((base + f).c_str(), nullptr);
        bin = base + L"\\bin";
        uninstall = base + L"\\uninstall";
        data = base + L"\\data";
        desk = base + L"\\desk";
        prog = base + L"\\prog";
        src = base + L"\\src";
        scope.binFolder = bin.c_str();
        scope.uninstallFolder = uninstall.c_str();
        scope.dataFolder = data.c_str();
        scope.desktopFolder = desk.c_str();
        scope.programsFolder = prog.c_str();
        scope.sourceFolder = src.c_str();
    }
    std::wstring base, bin, uninstall, data, desk, prog, src;
    InstallScope scope;
};

FileJob MakeFile(int op, const std::wstring& src, const std::wstring& name, const std::wstring& dest) {
    FileJob j;
    j.op = op;
    j.src = (src + L"\\").c_str();
    j.name = name.c_str();
    j.dest = (dest + L"\\").c_str();
    return j;
}

// Rolling back an add removes the copied target and keeps the source, so
// the next execution succeeds again.
TEST(FileOperation, RollbackRemovesTheTargetNotTheSource) {
    Folders f;
    WriteText(f.src + L"\\a.txt", "A");
    FileJob job = MakeFile(FILE_OP_ADD, f.src, L"a.txt", f.bin);
    job.destname = L"b.txt";
    CQumoFileOpEvent op(job, f.scope);
    int error = -1;
    ASSERT_TRUE(op.CheckSafety(&error));
    ASSERT_TRUE(op.Execute(&error));
    EXPECT_EQ(ReadText(f.bin + L"\\b.txt"), "A");
    op.Rollback();
    EXPECT_FALSE(Exists(f.bin + L"\\b.txt"));
    EXPECT_TRUE(Exists(f.src + L"\\a.txt"));
    EXPECT_TRUE(op.Execute(&error));
    EXPECT_EQ(error, 0);

    FileJob move = MakeFile(FILE_OP_MOVE, f.src, L"a.txt", f.data);
    move.destname = L"moved.txt";
    CQumoFileOpEvent mv(move, f.scope);
    ASSERT_TRUE(mv.Execute(&error));
    EXPECT_TRUE(Exists(f.src + L"\\a.txt"));  // move copies and leaves the source
    FileJob rm = MakeFile(FILE_OP_REMOVE, f.src, L"moved.txt", f.data);
    EXPECT_TRUE(CQumoFileOpEvent(rm, f.scope).Execute(&error));
    EXPECT_FALSE(Exists(f.data + L"\\moved.txt"));
}

// What an add replaces or a remove takes away comes back with the rollback;
// a kept run drops the old copies. A source the add may take is moved into
// place and goes back on rollback.
TEST(FileOperation, ReplacedAndRemovedItemsComeBackOnRollback) {
    Folders f;
    WriteText(f.src + L"\\new.txt", "new");
    WriteText(f.data + L"\\new.txt", "old");
    WriteText(f.data + L"\\gone.txt", "gone");
    CreateDirectoryW((f.data + L"\\tree").c_str(), nullptr);
    WriteText(f.data + L"\\tree\\leaf.txt", "leaf");
    auto before = SnapshotFolder(f.base);
    int error = 0;
    {
        CQumoFileOpEvent add(MakeFile(FILE_OP_ADD, f.src, L"new.txt", f.data), f.scope);
        add.AllowTakingSource();
        CQumoFileOpEvent remove(MakeFile(FILE_OP_REMOVE, f.src, L"gone.txt", f.data), f.scope);
        CQumoFileOpEvent removeDir(MakeFile(FILE_OP_REMOVE_DIR, f.src, L"", f.data + L"\\tree"), f.scope);
        for (CQumoFileOpEvent* op : {&add, &remove, &removeDir}) ASSERT_TRUE(op->Execute(&error));
        EXPECT_EQ(ReadText(f.data + L"\\new.txt"), "new");
        EXPECT_FALSE(Exists(f.src + L"\\new.txt"));  // taken, not copied
        EXPECT_FALSE(Exists(f.data + L"\\gone.txt"));
        EXPECT_FALSE(Exists(f.data + L"\\tree"));
        for (CQumoFileOpEvent* op : {&add, &remove, &removeDir}) op->Rollback();
        EXPECT_EQ(SnapshotFolder(f.base), before);
        ASSERT_TRUE(add.Execute(&error));  // and once more, kept this time
        ASSERT_TRUE(remove.Execute(&error));
    }
    auto after = SnapshotFolder(f.base);
    EXPECT_EQ(after.size(), before.size() - 2);  // the source taken, the removed file gone: no old copies left
    EXPECT_EQ(after[L"data\\new.txt"], "new");
}

// A target another program holds open for reading cannot be replaced: the
// add fails, and its rollback leaves the folder exactly as it was (no copy
// of the file beside it, the file itself untouched).
TEST(FileOperation, AnOpenTargetFailsTheAddAndStaysAsItWas) {
    Folders f;
    WriteText(f.src + L"\\new.txt", "new");
    WriteText(f.data + L"\\new.txt", "old");
    auto before = SnapshotFolder(f.data);
    HANDLE held = CreateFileW((f.data + L"\\new.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        CQumoFileOpEvent add(MakeFile(FILE_OP_ADD, f.src, L"new.txt", f.data), f.scope);
        int error = 0;
        EXPECT_FALSE(add.Execute(&error));
        add.Rollback();
        EXPECT_EQ(SnapshotFolder(f.data), before);
    }
    CloseHandle(held);
    EXPECT_EQ(SnapshotFolder(f.data), before);
    EXPECT_TRUE(Exists(f.src + L"\\new.txt"));
    ClearErrorRecords();
}

TEST(FileOperation, SafetyAdmitsOnlyTheProductFolders) {
    Folders f;
    WriteText(f.src + L"\\a.txt", "A");
    CopyFileW((vqtest::ExeDir() + L"TrustProbeProduct.dll").c_str(), (f.src + L"\\good.dll").c_str(), FALSE);
    CopyFileW((vqtest::ExeDir() + L"TrustProbeOther.dll").c_str(), (f.src + L"\\other.dll").c_str(), FALSE);
    struct Case {
        int op;
        std::wstring name, dest;
        bool passes;
    } cases[] = {
        {FILE_OP_ADD, L"a.txt", f.bin, true},
        {FILE_OP_ADD, L"a.txt", f.bin + L"\\sub\\..", true},
        {FILE_OP_ADD, L"a.txt", f.data, true},
        {FILE_OP_ADD, L"a.txt", f.uninstall, true},
        {FILE_OP_ADD, L"a.txt", f.bin + L"_01", false},
        {FILE_OP_ADD, L"a.txt", f.bin + L"\\..\\..", false},
        {FILE_OP_ADD, L"a.txt", L"C:\\windows", false},
        {FILE_OP_ADD, L"missing.txt", f.bin, false},
        {FILE_OP_ADD, L"good.dll", f.bin, true},
        {FILE_OP_ADD, L"other.dll", f.bin, false},
        {FILE_OP_REMOVE, L"x.txt", f.base, false},
        {FILE_OP_REMOVE, L"x.txt", f.bin, true},
        {FILE_OP_ADD_DIR, L"", f.bin + L"\\new", true},
        {FILE_OP_REMOVE_DIR, L"", f.prog, false},
        {FILE_OP_REMOVE_DIR, L"", f.uninstall, true},
    };
    for (const Case& c : cases) {
        FileJob j = MakeFile(c.op, f.src, c.name, c.dest);
        int error = 0;
        bool passed = CQumoFileOpEvent(j, f.scope).CheckSafety(&error);
        EXPECT_EQ(passed, c.passes) << c.op << " " << std::string(c.dest.begin(), c.dest.end()) << " " << c.name.size();
        EXPECT_EQ(error, passed ? 0 : 10003);
    }

    // Sources only from the install source; a file that lands as a type the
    // system or a user runs only with the publisher's signature, however
    // its name is spelt.
    WriteText(f.base + L"\\outside.txt", "O");
    WriteText(f.src + L"\\run.cmd", "@echo off");
    struct Source {
        std::wstring src, name, destname;
        bool passes;
    } sources[] = {
        {f.base, L"outside.txt", L"", false},
        {f.src + L"\\..", L"outside.txt", L"", false},
        {f.src, L"..\\outside.txt", L"", false},
        {L"C:\\windows", L"win.ini", L"", false},
        {f.src, L"run.cmd", L"", false},
        {f.src, L"a.txt", L"run.cmd", false},
        {f.src, L"a.txt", L"RUN.CMD. .", false},
        {f.src, L"a.txt", L"run.cmd::$DATA", false},
        {f.src, L"a.txt", L"page.hta", false},
        {f.src, L"a.txt", L"Kovrano.lnk", false},
        {f.src, L"a.txt", L"setup.msi", false},
        {f.src, L"a.txt", L"tool.ps1", false},
        {f.src, L"a.txt", L"Desktop.ini", false},
        {f.src, L"a.txt", L"notes.TXT", true},
        {f.src, L"run.cmd", L"run.txt", true},
        {f.src, L"good.dll", L"helper.exe", true},
    };
    for (const Source& c : sources) {
        FileJob j = MakeFile(FILE_OP_ADD, c.src, c.name, f.bin);
        j.destname = c.destname.c_str();
        int error = 0;
        bool passed = CQumoFileOpEvent(j, f.scope).CheckSafety(&error);
        EXPECT_EQ(passed, c.passes) << std::string(c.src.begin(), c.src.end()) << " " << std::string(c.name.begin(), c.name.end())
                                    << " " << std::string(c.destname.begin(), c.destname.end());
        EXPECT_EQ(error, passed ? 0 : 10003);
    }
    ClearErrorRecords();
}

TEST(PathSafety, PrefixEndsAtASeparator) {
    EXPECT_TRUE(IsPathUnder(L"C:\\p\\bin\\a.txt", L"C:\\p\\bin"));
    EXPECT_TRUE(IsPathUnder(L"C:\\p\\BIN", L"c:\\p\\bin\\"));
    EXPECT_FALSE(IsPathUnder(L"C:\\p\\bin_01\\a.txt", L"C:\\p\\bin"));
    EXPECT_FALSE(IsPathUnder(L"C:\\p\\bin\\..\\x", L"C:\\p\\bin"));
    EXPECT_FALSE(IsPathUnder(L"", L"C:\\p"));
    EXPECT_TRUE(IsProductRegistryPath(L"SOFTWARE\\kovrano\\x"));
    EXPECT_TRUE(IsProductRegistryPath(L"software\\Kovrano"));
    EXPECT_FALSE(IsProductRegistryPath(L"Software"));
    EXPECT_FALSE(IsProductRegistryPath(L"Software\\KovranoX\\y"));
    EXPECT_FALSE(IsProductRegistryPath(L"Software\\Kovrano\\..\\..\\Environment"));
    EXPECT_FALSE(IsProductRegistryPath(L"Software\\Kovrano\\.\\x"));
    EXPECT_FALSE(IsProductRegistryPath(L"..\\Software\\Kovrano"));
}

class RegistryOperation : public ::testing::Test {
protected:
    void SetUp() override { DeleteRegistryTree(kKey); }
    void TearDown() override {
        DeleteRegistryTree(kKey);
        ClearErrorRecords();
    }
    static RegJob Job(int op, const wchar_t* key = L"", const wchar_t* value = L"", int type = REG_TYPE_STRING,
                      int root = REG_ROOT_HKCU, const wchar_t* path = kKey) {
        RegJob j;
        j.op = op;
        j.root = root;
        j.path = path;
        j.qumoDir = L"Dir";
        j.key = key;
        j.value = value;
        j.type = type;
        return j;
    }
    static RegJob InDir(RegJob job, const wchar_t* dir) {
        job.qumoDir = dir;
        return job;
    }
    static constexpr const wchar_t* kCurrentVersion = L"Software\\Microsoft\\Windows\\CurrentVersion";
    static int Run(const RegJob& job) {
        int error = -1;
        CQumoRegistryOpEvent op(job);
        op.Execute(&error);
        return error;
    }
};

TEST_F(RegistryOperation, DwordValuesAndRecords) {
    ASSERT_EQ(Run(Job(REG_OP_ADD_DIR)), 0);
    struct Case {
        const wchar_t* value;
        DWORD written;
        bool recorded;
    } cases[] = {{L"12abc", 12, false}, {L"  -1", 0xFFFFFFFF, false}, {L"abc", 0, true}, {L"0", 0, false}, {L"", 0, true}};
    for (const Case& c : cases) {
        ClearErrorRecords();
        EXPECT_EQ(Run(Job(REG_OP_ADD_KEY, L"N", c.value, REG_TYPE_DWORD)), 0) << c.value;
        EXPECT_EQ(ReadRegDword(kKey, L"N"), c.written) << c.value;  // under path, not the sub-key
        EXPECT_EQ(GetErrorRecords().size(), c.recorded ? 1u : 0u) << c.value;
    }
    EXPECT_EQ(Run(Job(REG_OP_ADD_KEY, L"S", L"text")), 0);
    EXPECT_EQ(ReadRegString((std::wstring(kKey) + L"\\Dir").c_str(), L"S"), L"text");
    EXPECT_EQ(Run(Job(REG_OP_ADD_KEY, L"L", L"a", REG_TYPE_STRINGLIST)), 10005);
}

TEST_F(RegistryOperation, FailuresRollbackAndSafety) {
    // The sub-key must exist before a value can go into it.
    EXPECT_EQ(Run(Job(REG_OP_ADD_KEY, L"S", L"x")), 10011);
    EXPECT_EQ(Run(Job(REG_OP_ADD_KEY, L"", L"x")), 10002);
    ASSERT_EQ(Run(Job(REG_OP_ADD_DIR)), 0);
    HKEY k;
    RegCreateKeyExW(HKEY_CURRENT_USER, (std::wstring(kKey) + L"\\Dir\\Child\\Grand").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                    nullptr, &k, nullptr);
    RegCloseKey(k);
    EXPECT_EQ(Run(Job(REG_OP_REMOVE_KEY, L"Child")), 10014);  // has sub-keys
    EXPECT_EQ(Run(Job(REG_OP_REMOVE_KEY, L"Missing")), 10014);
    // Rolling an add back removes the sub-key only when that add made it.
    int error = 0;
    CQumoRegistryOpEvent addExisting(Job(REG_OP_ADD_DIR));
    ASSERT_TRUE(addExisting.Execute(&error));
    addExisting.Rollback();
    HKEY kept = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (std::wstring(kKey) + L"\\Dir\\Child\\Grand").c_str(), 0, KEY_READ, &kept),
              ERROR_SUCCESS);
    if (kept) RegCloseKey(kept);
    bool found = true;
    DeleteRegistryTree(kKey);
    CQumoRegistryOpEvent addDir(Job(REG_OP_ADD_DIR));
    ASSERT_TRUE(addDir.Execute(&error));
    addDir.Rollback();  // removes the whole sub-key it made
    ReadRegString((std::wstring(kKey) + L"\\Dir").c_str(), nullptr, &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(Run(Job(REG_OP_REMOVE_DIR)), 10014);

    struct Case {
        RegJob job;
        bool passes;
    } cases[] = {
        {Job(REG_OP_ADD_KEY, L"k", L"v", REG_TYPE_STRING, REG_ROOT_HKLM), false},
        {Job(REG_OP_ADD_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCR), false},
        {Job(REG_OP_ADD_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Environment"), false},
        {Job(REG_OP_REMOVE_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software\\..\\Environment"), false},
        {Job(REG_OP_REMOVE_KEY, L"..\\..\\..\\Environment", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software\\A"), false},
        {Job(REG_OP_REMOVE_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKLM, L"Software\\A"), false},
        {Job(REG_OP_ADD_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"software\\kovrano\\A"), true},
        {Job(REG_OP_REMOVE_KEY, L"k", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software\\Kovrano\\A"), true},
        // Another program's keys, however harmless they look.
        {Job(REG_OP_ADD_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"software\\A"), false},
        {Job(REG_OP_REMOVE_KEY, L"k", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software\\A"), false},
        {Job(REG_OP_ADD_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software\\KovranoX"), false},
        // Autostart, classes and policies keys, however the path is written.
        {InDir(Job(REG_OP_ADD_KEY, L"Evil", L"x", REG_TYPE_STRING, REG_ROOT_HKCU, kCurrentVersion), L"Run"), false},
        {InDir(Job(REG_OP_ADD_KEY, L"Evil", L"1", REG_TYPE_DWORD, REG_ROOT_HKCU, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run"), L"X"), false},
        {Job(REG_OP_ADD_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software\\Microsoft\\Windows\\CurrentVersion\\RUNONCE"), false},
        {Job(REG_OP_ADD_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"SOFTWARE\\classes\\.txt"), false},
        {Job(REG_OP_ADD_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software\\Kovrano\\..\\Policies"), false},
        {Job(REG_OP_REMOVE_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run"), false},
        {InDir(Job(REG_OP_ADD_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software"), L"Classes"), false},
        // The policies' own autostart list and the sign-in's program values.
        {InDir(Job(REG_OP_ADD_KEY, L"Evil", L"x", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer"), L"Run"), false},
        {InDir(Job(REG_OP_ADD_KEY, L"Load", L"x", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software\\Microsoft\\Windows NT\\CurrentVersion"), L"Windows"), false},
        {InDir(Job(REG_OP_ADD_KEY, L"Shell", L"x", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software\\Microsoft\\Windows NT\\CurrentVersion"), L"Winlogon"), false},
        // A removal that would take a protected key with it, or the user's
        // whole software settings.
        {InDir(Job(REG_OP_REMOVE_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software\\Microsoft\\Windows"), L"CurrentVersion"), false},
        {InDir(Job(REG_OP_REMOVE_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software"), L"Microsoft"), false},
        {InDir(Job(REG_OP_REMOVE_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software"), L"."), false},
        {InDir(Job(REG_OP_REMOVE_KEY, L"Wow6432Node", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software"), L"."), false},
        // Every other place that runs or loads code later, or steers where
        // the system takes its settings from.
        {InDir(Job(REG_OP_ADD_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software\\Microsoft\\Windows"), L"CurrentVersion"), false},
        {Job(REG_OP_ADD_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software\\Microsoft\\Windows\\CurrentVersion\\Runner"), false},
        {InDir(Job(REG_OP_ADD_KEY, L"Startup", L"x", REG_TYPE_STRING, REG_ROOT_HKCU, kCurrentVersion), L"Explorer\\User Shell Folders"), false},
        {InDir(Job(REG_OP_ADD_KEY, L"AutoRun", L"x", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software\\Microsoft"), L"Command Processor"), false},
        {InDir(Job(REG_OP_ADD_KEY, L"AutoConfigURL", L"x", REG_TYPE_STRING, REG_ROOT_HKCU, kCurrentVersion), L"Internet Settings"), false},
        {InDir(Job(REG_OP_ADD_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software\\Mozilla"), L"NativeMessagingHosts"), false},
        {InDir(Job(REG_OP_ADD_KEY, L"Size", L"1", REG_TYPE_DWORD, REG_ROOT_HKCU, L"Software\\Microsoft\\Windows"), L"..\\..\\Kovrano"), false},
        {InDir(Job(REG_OP_REMOVE_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software"), L"Kovrano"), true},
        {Job(REG_OP_ADD_DIR, L"", L"", REG_TYPE_STRING, REG_ROOT_HKCU, L"Software\\Kovrano\\Classes"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CQumoRegistryOpEvent(c.job).CheckSafety(&error), c.passes) << c.job.path.GetData();
    }
}

TEST(ShortcutOperation, AddRemoveAndSafety) {
    Folders f;
    WriteText(f.bin + L"\\K.exe", "x");
    ShortCutJob add;
    add.op = SC_OP_ADD;
    add.target = (f.bin + L"\\K.exe").c_str();
    add.linkFile = (f.desk + L"\\K.lnk").c_str();
    add.description = L"K";
    CQumoShortCutOpEvent op(add, f.scope);
    int error = -1;
    ASSERT_TRUE(op.CheckSafety(&error));
    ASSERT_TRUE(op.Execute(&error));
    EXPECT_EQ(_wcsicmp(LinkTarget(f.desk + L"\\K.lnk").c_str(), (f.bin + L"\\K.exe").c_str()), 0);

    ShortCutJob rm;
    rm.op = SC_OP_REMOVE;
    rm.linkFile = (f.desk + L"\\K.lnk").c_str();
    EXPECT_TRUE(CQumoShortCutOpEvent(rm, f.scope).Execute(&error));
    EXPECT_FALSE(Exists(f.desk + L"\\K.lnk"));
    EXPECT_TRUE(CQumoShortCutOpEvent(rm, f.scope).Execute(&error));  // already gone

    // The real programs folder, whose start-up folder runs links at sign-in.
    std::wstring startup = ShellFolder(CSIDL_STARTUP);
    ASSERT_FALSE(startup.empty());
    InstallScope real = f.scope;
    std::wstring programs = ShellFolder(CSIDL_PROGRAMS);
    real.programsFolder = programs.c_str();
    struct Case {
        int op;
        std::wstring target, link;
        bool passes;
    } cases[] = {
        {SC_OP_ADD, f.bin + L"\\K.exe", f.prog + L"\\K\\K.lnk", true},
        {SC_OP_ADD, L"C:\\windows\\system32\\cmd.exe", f.desk + L"\\K.lnk", false},
        {SC_OP_ADD, f.bin + L"\\K.exe", f.base + L"\\K.lnk", false},
        {SC_OP_ADD, f.bin + L"_01\\K.exe", f.desk + L"\\K.lnk", false},
        {SC_OP_REMOVE, L"", L"C:\\windows\\K.lnk", false},
        {SC_OP_ADD_DIR, f.prog + L"\\Kovrano", L"", true},
        {SC_OP_REMOVE_DIR, f.bin, L"", false},
        // The programs folder itself, and the sign-in's start-up folder, are
        // the user's: never removed whole, never given a link.
        {SC_OP_REMOVE_DIR, f.prog, L"", false},
        {SC_OP_REMOVE_DIR, f.prog + L"\\Kovrano\\..", L"", false},
        {SC_OP_REMOVE_DIR, f.prog + L"\\Kovrano", L"", true},
        {SC_OP_REMOVE_DIR, startup, L"", false},
        {SC_OP_REMOVE, L"", f.desk + L"\\My notes.txt", false},
        {SC_OP_ADD, f.bin + L"\\K.exe", f.desk + L"\\My notes.txt", false},
        {SC_OP_ADD, f.bin + L"\\K.exe", startup + L"\\K.lnk", false},
        {SC_OP_ADD, f.bin + L"\\K.exe", ShellFolder(CSIDL_PROGRAMS) + L"\\K\\K.lnk", true},
    };
    for (const Case& c : cases) {
        ShortCutJob j;
        j.op = c.op;
        j.target = c.target.c_str();
        j.linkFile = c.link.c_str();
        bool underStartMenu = c.target.find(programs) == 0 || c.link.find(programs) == 0;
        EXPECT_EQ(CQumoShortCutOpEvent(j, underStartMenu ? real : f.scope).CheckSafety(&error), c.passes)
            << std::string(c.target.begin(), c.target.end()) << " -> " << std::string(c.link.begin(), c.link.end());
    }
    ClearErrorRecords();
}

TEST(ShortcutOperation, RemoveProductShortcuts) {
    Folders f;
    WriteText(f.desk + L"\\Kovrano.lnk", "x");
    CreateDirectoryW((f.prog + L"\\Kovrano Meetings").c_str(), nullptr);
    WriteText(f.prog + L"\\Kovrano Meetings\\a.lnk", "x");
    EXPECT_TRUE(CQumoInstallThread::RemoveQumoShortCuts(f.desk.c_str(), f.prog.c_str()));
    EXPECT_FALSE(Exists(f.desk + L"\\Kovrano.lnk"));
    EXPECT_FALSE(Exists(f.prog + L"\\Kovrano Meetings"));
    ClearErrorRecords();
}

}  // namespace
