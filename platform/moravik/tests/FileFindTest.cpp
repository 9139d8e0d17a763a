#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Cmm/CmmFileFind.h"
#include "Cmm/CmmFileName.h"

namespace {

std::wstring MakeFolder() {
    Cmm::CFileName temp;
    EXPECT_TRUE(temp.MakeTemp(L"ff"));
    DeleteFileW(temp.c_str());
    CreateDirectoryW(temp.c_str(), nullptr);
    return temp.c_str();
}

std::set<std::wstring> ListFolder(const std::wstring& folder, std::set<std::wstring>* folders = nullptr) {
    std::set<std::wstring> names;
    cmm_fs_find_data entry = {};
    void* find = cmm_fs_find_first(folder.c_str(), &entry);
    for (int more = find ? 1 : 0; more; more = cmm_fs_find_next(find, &entry)) {
        if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (folders) folders->insert(entry.name);
        } else {
            names.insert(entry.name);
        }
    }
    cmm_fs_find_close(find);
    return names;
}

TEST(FileFind, ListsFilesAndFoldersWithoutDotEntries) {
    const std::wstring folder = MakeFolder();
    for (const wchar_t* name : {L"a.png", L"B.PNG", L"c.txt"}) {
        HANDLE file = CreateFileW((folder + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, "12345", 5, &written, nullptr);
        CloseHandle(file);
    }
    CreateDirectoryW((folder + L"\\sub").c_str(), nullptr);
    std::set<std::wstring> folders;
    EXPECT_EQ(ListFolder(folder, &folders), (std::set<std::wstring>{L"a.png", L"B.PNG", L"c.txt"}));
    EXPECT_EQ(folders, std::set<std::wstring>{L"sub"});
    // The closing backslash is optional.
    EXPECT_EQ(ListFolder(folder + L"\\").size(), 3u);
    cmm_fs_find_data entry = {};
    void* find = cmm_fs_find_first(folder.c_str(), &entry);
    ASSERT_NE(find, nullptr);
    if (!(entry.attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        EXPECT_EQ(entry.size, 5u);
    }
    cmm_fs_find_close(find);
}

TEST(FileFind, MissingEmptyAndNullFoldersGiveNothing) {
    const std::wstring folder = MakeFolder();
    cmm_fs_find_data entry = {};
    EXPECT_EQ(cmm_fs_find_first(folder.c_str(), &entry), nullptr);
    EXPECT_EQ(cmm_fs_find_first((folder + L"\\missing").c_str(), &entry), nullptr);
    EXPECT_EQ(cmm_fs_find_first(nullptr, &entry), nullptr);
    EXPECT_EQ(cmm_fs_find_first(L"", &entry), nullptr);
    EXPECT_EQ(cmm_fs_find_next(nullptr, &entry), 0);
    cmm_fs_find_close(nullptr);
}

TEST(FileFind, SpecialFolderElevenIsAFolder) {
    Cmm::CFileName folder;
    ASSERT_TRUE(folder.GetSpecialDirectory(11, true));
    EXPECT_EQ(folder.Right(1), Cmm::CStringT<wchar_t>(L"\\"));
    EXPECT_TRUE(folder.IsExists());
}

}  // namespace
