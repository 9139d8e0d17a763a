#include <gtest/gtest.h>

#include "FolderRoutines.h"
#include "ProductPathHelper.h"
#include "TestPaths.h"
#include "TestSupport.h"

using namespace insttest;

namespace {

std::wstring Join(const wchar_t* folder, const wchar_t* name) {
    wchar_t* p = JoinPath(folder, name);
    std::wstring s = p ? p : L"(null)";
    if (p) HeapFree(GetProcessHeap(), 0, p);
    return s;
}

TEST(FolderRoutines, JoinPathAndPortableExecutable) {
    EXPECT_EQ(Join(L"C:\\a", L"b"), L"C:\\a\\b");
    EXPECT_EQ(Join(L"C:\\a\\", L"b"), L"C:\\a\\b");
    EXPECT_EQ(Join(L"C:/a/", L"b"), L"C:/a/b");
    EXPECT_EQ(Join(L"", L"b"), L"b");
    EXPECT_EQ(Join(L"", L""), L"(null)");
    std::wstring dir = TempFolder(L"pe");
    WriteText(dir + L"\\text.exe", "MZ not really a program, just text long enough to have an offset at 60....");
    EXPECT_TRUE(IsPortableExecutable((vqtest::ExeDir() + L"TrustProbeProduct.dll").c_str()));
    EXPECT_FALSE(IsPortableExecutable((dir + L"\\text.exe").c_str()));
    EXPECT_FALSE(IsPortableExecutable((dir + L"\\missing.exe").c_str()));
    EXPECT_FALSE(IsReparseDirectory(dir.c_str()));
    EXPECT_FALSE(IsReparseDirectory(nullptr));
}

// Trees deeper than the old fixed buffers (256 and 260 characters) are
// removed whole, by every removal routine.
TEST(FolderRoutines, LongPathsAreRemovedWhole) {
    for (int routine = 0; routine < 2; ++routine) {
        std::wstring root = TempFolder(L"long");
        std::wstring deep = root;
        for (int i = 0; i < 6; ++i) {
            deep += L"\\" + std::wstring(40, L'a' + i);
            CreateDirectoryW(deep.c_str(), nullptr);
        }
        ASSERT_GT(deep.size(), 260u);
        WriteText(deep + L"\\leaf.txt", "x");
        WriteText(root + L"\\top.txt", "x");
        bool ok = routine == 0 ? RemoveFolderTree(root.c_str()) : RemoveFilesUnderPath(root.c_str());
        EXPECT_TRUE(ok) << routine;
        EXPECT_FALSE(Exists(root)) << routine;
    }
    EXPECT_FALSE(RemoveFolderTree(nullptr));
}

// A path longer than the shell's old 260-character list is never cut into
// the path of another folder that then gets deleted.
TEST(FolderRoutines, ShellRemovalNeverCutsALongPath) {
    std::wstring root = TempFolder(L"cut");
    std::wstring longPath = root + L"\\" + std::wstring(300 - root.size(), L'k');
    std::wstring cut = longPath.substr(0, 259);
    CreateDirectoryW(cut.c_str(), nullptr);
    WriteText(cut + L"\\keep.txt", "x");
    ASSERT_TRUE(Exists(cut + L"\\keep.txt"));
    CQumoProductPathHelper::RecursiveRemoveDirA(longPath.c_str());
    EXPECT_TRUE(Exists(cut + L"\\keep.txt"));
    std::wstring shortTree = TempFolder(L"shell");
    WriteText(shortTree + L"\\a.txt", "x");
    EXPECT_TRUE(CQumoProductPathHelper::RecursiveRemoveDirA(shortTree.c_str()));
    EXPECT_FALSE(Exists(shortTree));
}

// The removal walk takes read-only items too, and refuses what is not an
// absolute folder of ours: a relative path (which would resolve against the
// current folder) or a drive root.
TEST(FolderRoutines, RemovalTakesReadOnlyItemsAndRefusesRelativePaths) {
    std::wstring root = TempFolder(L"ro");
    CreateDirectoryW((root + L"\\sub").c_str(), nullptr);
    WriteText(root + L"\\sub\\ro.txt", "x");
    SetFileAttributesW((root + L"\\sub\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW((root + L"\\sub").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(CQumoProductPathHelper::RecursiveRemoveDirA((root + L"\\").c_str()));
    EXPECT_FALSE(Exists(root));
    EXPECT_TRUE(CQumoProductPathHelper::RecursiveRemoveDirA(root.c_str()));  // nothing there: done

    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    std::wstring work = TempFolder(L"cwd");
    WriteText(work + L"\\keep.txt", "x");
    ASSERT_TRUE(SetCurrentDirectoryW(work.c_str()));
    for (const wchar_t* path : {L"keep.txt", L".", L"..\\", L"\\", L"C:\\", L"C:"})
        EXPECT_FALSE(RemoveTreeAt(path)) << std::string(path, path + wcslen(path));
    SetCurrentDirectoryW(current);
    EXPECT_TRUE(Exists(work + L"\\keep.txt"));
}

// A link to a folder of the user's, inside a tree being removed or as the
// tree itself, is never entered: every removal routine leaves the user's
// files where they are.
TEST(FolderRoutines, RemovalNeverFollowsAFolderLink) {
    std::wstring user = TempFolder(L"user-docs");
    WriteText(user + L"\\My notes.txt", "the user's own");
    for (int routine = 0; routine < 3; ++routine) {
        for (bool linkIsTheTree : {false, true}) {
            std::string what = std::to_string(routine) + (linkIsTheTree ? " link as the tree" : " link inside");
            std::wstring root = TempFolder(L"linked");
            WriteText(root + L"\\a.txt", "x");
            CreateDirectoryW((root + L"\\sub").c_str(), nullptr);
            std::wstring link = root + L"\\sub\\docs";
            ASSERT_TRUE(MakeFolderLink(link, user)) << what;
            ASSERT_TRUE(Exists(link + L"\\My notes.txt")) << what;
            std::wstring removed = linkIsTheTree ? link : root;
            if (routine == 0) RemoveTreeAt(removed.c_str());
            else if (routine == 1) RemoveFilesUnderPath(removed.c_str());
            else RemoveFolderTree(removed.c_str());
            EXPECT_EQ(Exists(root + L"\\a.txt"), linkIsTheTree) << what;
            EXPECT_EQ(ReadText(user + L"\\My notes.txt"), "the user's own") << what;
        }
    }
}

TEST(FolderRoutines, DeleteFileOrMoveToTemp) {
    std::wstring dir = TempFolder(L"del");
    WriteText(dir + L"\\a.txt", "x");
    EXPECT_TRUE(DeleteFileOrMoveToTemp((dir + L"\\a.txt").c_str()));
    EXPECT_FALSE(Exists(dir + L"\\a.txt"));
    EXPECT_TRUE(DeleteFileOrMoveToTemp(L""));
}

TEST(ProductFolders, MarkersWritableFoldersAndBaseTable) {
    std::wstring base = TempFolder(L"prod");
    std::string ansi(base.begin(), base.end());
    std::wstring bin = base + L"\\bin_02";
    CreateDirectoryW(bin.c_str(), nullptr);
    for (const wchar_t* m : {L"Kovrano.exe", L"qChatApp.dll", L"Moravik.dll"}) WriteText(bin + L"\\" + m, "x");
    std::vector<ProductRecord> list;
    EXPECT_EQ(FindProductsUnderBase(ansi, &list), 1);
    EXPECT_TRUE(list.empty());  // qVideoApp.dll missing: not a product
    WriteText(bin + L"\\qVideoApp.dll", "x");
    EXPECT_EQ(FindProductsUnderBase(ansi, &list), 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].path, ansi + "\\bin_02");
    EXPECT_EQ(FindProductInFolder(std::string(260, 'a'), "bin", &list), 0);

    CQumoProductPathHelper table;
    for (int s = 0; s < CQumoProductPathHelper::kSlots; ++s) table.SetBasePath(s, ansi + "\\missing\\deeper\\than\\allowed");
    table.SetBasePath(4, ansi);
    std::string found;
    ASSERT_TRUE(FindWritableBase(&table, &found, "install_src", "uninstall"));
    EXPECT_EQ(found, ansi + "\\");
    // The probes touch nothing that is there: an installed bin and its files
    // stay; a file where a folder is wanted makes the next name serve.
    CreateDirectoryW((base + L"\\bin").c_str(), nullptr);
    CreateDirectoryW((base + L"\\uninstall").c_str(), nullptr);
    WriteText(base + L"\\bin\\Kovrano.exe", "installed");
    WriteText(base + L"\\uninstall\\Installer.exe", "installed");
    auto before = SnapshotFolder(base);
    const char* const bins[] = {"bin", "bin_00"};
    ASSERT_TRUE(FindWritableBase(&table, &found, "install_src", "uninstall"));
    ASSERT_TRUE(FindWritableFolder(&table, bins, 2, &found));
    EXPECT_EQ(found, ansi + "\\bin");
    EXPECT_EQ(SnapshotFolder(base), before);
    std::wstring fileBase = TempFolder(L"prodfile");
    WriteText(fileBase + L"\\bin", "a file");
    table.SetBasePath(4, std::string(fileBase.begin(), fileBase.end()));
    ASSERT_TRUE(FindWritableFolder(&table, bins, 2, &found));
    EXPECT_EQ(found, std::string(fileBase.begin(), fileBase.end()) + "\\bin_00");
    EXPECT_EQ(ReadText(fileBase + L"\\bin"), "a file");
    std::string slot;
    EXPECT_EQ(table.GetBaseFolder(7, false, &slot), CQumoProductPathHelper::kNoSlot);
    CQumoProductPathHelper system;
    ASSERT_EQ(system.GetBaseFolder(3, false, &slot), CQumoProductPathHelper::kOk);
    EXPECT_EQ(slot.substr(slot.size() - 9), "\\Kovrano\\");
}

}  // namespace
