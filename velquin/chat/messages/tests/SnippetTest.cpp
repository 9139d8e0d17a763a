// Code-snippet files: the names taken from the archive, which entries are
// unpacked, the metadata file, and unpacking the archives written at build
// time (snippet-archives next to the tests).
#include <gtest/gtest.h>

#include <string>

#include "TestPaths.h"
#include "chat/messages/snippet/CCodeSnippetMsgItemUI.h"
#include "chat/popups/codesnippet/SnippetMetadata.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring Archive(const wchar_t* name) { return vqtest::ExeDir() + L"snippet-archives\\" + name; }

TEST(SnippetFiles, ArchiveNameGivesBaseNameAndCodeExtension) {
    const struct {
        const wchar_t* file;
        const wchar_t* base;
        const wchar_t* extension;
    } cases[] = {
        {L"base.py.zip", L"base", L".py"},
        {L"my.notes.cpp.zip", L"my.notes", L".cpp"},
        {L"Makefile.zip", L"Makefile", L""},
        {L"noextension", L"noextension", L""},
        {L"a/b:c*.py.zip", L"a-b-c-", L".py"},  // cleaned before it is split
        {L"..\\up.js.zip", L"..-up", L".js"},  // no separator is left to climb with
        {L"", L"", L""},
    };
    for (const auto& c : cases) {
        Text base, extension;
        CCodeSnippetMsgItemUI::SplitArchiveName(c.file, base, extension);
        EXPECT_EQ(std::wstring(base.c_str()), c.base) << c.file;
        EXPECT_EQ(std::wstring(extension.c_str()), c.extension) << c.file;
    }
}

TEST(SnippetFiles, OnlyPlainSnippetNamesAreEntriesToUnpack) {
    const wchar_t* basePath = L"C:\\data\\CodeSnippet\\{1}\\base";
    const struct {
        const wchar_t* entry;
        bool taken;
    } cases[] = {
        {L"base.py", true},          {L"BASE.PY", true},           {L"base._properties", true},
        {L"base._html", true},       {L"Base._RTF", true},         {L"base.py.zip", false},
        {L"base.pyc", false},        {L"other.py", false},         {L"", false},
        {L"..\\evil.py", false},     {L"..\\base.py", false},      {L"C:\\base.py", false},
        {L"\\base.py", false},       {L"sub/base.py", false},      {L"sub\\base._rtf", false},
        {L"base._properties/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCodeSnippetMsgItemUI::IsSnippetEntryName(c.entry, basePath, L".py"), c.taken) << c.entry;
    // A base path without a folder, or ending in one, is the base itself.
    EXPECT_TRUE(CCodeSnippetMsgItemUI::IsSnippetEntryName(L"base._rtf", L"base", L".py"));
    EXPECT_TRUE(CCodeSnippetMsgItemUI::IsSnippetEntryName(L"x\\._rtf", L"x\\", L".py") == false);
    // A base "." with the extension "." names the folder above, not a file.
    EXPECT_FALSE(CCodeSnippetMsgItemUI::IsSnippetEntryName(L"..", L"C:\\data\\.", L"."));
    // A snippet named after a device would write to the device.
    EXPECT_FALSE(CCodeSnippetMsgItemUI::IsSnippetEntryName(L"COM1._rtf", L"C:\\data\\COM1", L".py"));
}

TEST(SnippetFiles, MetadataReadsItsThreeMembersAndDefinesEveryBadValue) {
    const std::wstring dir = vqtest::MakeTempDir(L"snippet-meta");
    const struct {
        const char* json;  // null: no file
        bool read;
        const wchar_t* type;
        uint32_t lines;
    } cases[] = {
        {"{\"description\":\"From=Win\",\"total_lines\":40,\"type\":\"Python\"}\n", true, L"Python", 40},
        {"{\"type\":\"C\\u00e9\",\"total_lines\":0}", true, L"C\u00e9", 0},
        {"{\"type\":\"Go\",\"total_lines\":-3}", true, L"Go", 0},
        {"{\"type\":\"Go\",\"total_lines\":1e12}", true, L"Go", 0},
        {"{\"type\":\"Go\",\"total_lines\":2147483647}", true, L"Go", 2147483647u},
        {"{\"type\":\"Go\",\"total_lines\":2.5}", true, L"Go", 0},
        {"{\"type\":\"Go\",\"total_lines\":\"40\"}", true, L"Go", 0},
        {"{\"type\":7,\"total_lines\":true}", true, L"", 0},
        {"{\"type\":\"Go\",\"total_lines\"", false, L"", 0},
        {"[40]", false, L"", 0},
        {"", false, L"", 0},
        {nullptr, false, L"", 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::wstring path = dir + L"\\m" + std::to_wstring(n++) + L"._properties";
        if (c.json) {
            ASSERT_TRUE(vqtest::WriteFileBytes(path, c.json));
        }
        SnippetMetadata metadata;
        metadata.type = L"stale";
        metadata.totalLines = 9;
        EXPECT_EQ(ReadSnippetMetadata(metadata, path.c_str()), c.read) << (c.json ? c.json : "(none)");
        EXPECT_EQ(std::wstring(metadata.type.c_str()), c.type) << (c.json ? c.json : "(none)");
        EXPECT_EQ(metadata.totalLines, c.lines) << (c.json ? c.json : "(none)");
    }
    // Larger than any metadata file: not read at all.
    const std::wstring huge = dir + L"\\huge._properties";
    ASSERT_TRUE(vqtest::WriteFileBytes(huge, "{\"type\":\"" + std::string(70000, 'x') + "\"}"));
    SnippetMetadata metadata;
    EXPECT_FALSE(ReadSnippetMetadata(metadata, huge.c_str()));
}

TEST(SnippetFiles, UnpackingTakesTheSnippetFilesAndNothingUnsafe) {
    const std::wstring root = vqtest::MakeTempDir(L"snippet-unpack");
    const std::wstring folder = root + L"\\inner";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const Text base = (folder + L"\\base").c_str();
    ASSERT_TRUE(Exists(Archive(L"base.py.zip")));
    EXPECT_FALSE(CCodeSnippetMsgItemUI::IsUnpacked(base, L".py"));
    EXPECT_TRUE(CCodeSnippetMsgItemUI::UnpackArchive(folder.c_str(), Archive(L"base.py.zip").c_str(), base, L".py"));
    EXPECT_TRUE(CCodeSnippetMsgItemUI::IsUnpacked(base, L".py"));
    EXPECT_TRUE(Exists(folder + L"\\base._html"));
    Text code;
    ASSERT_TRUE(CCodeSnippetMsgItemUI::ReadCodeFile(base + L".py", code));
    EXPECT_EQ(std::wstring(code.c_str()), L"import sys\nprint(sys.argv)\nprint('{done}')\n");

    // Climbing, absolute and foldered entries are never written, anywhere.
    const Text unsafe = (folder + L"\\unsafe").c_str();
    EXPECT_TRUE(
        CCodeSnippetMsgItemUI::UnpackArchive(folder.c_str(), Archive(L"unsafe.py.zip").c_str(), unsafe, L".py"));
    EXPECT_TRUE(Exists(folder + L"\\unsafe.py"));
    // The absolute and climbing ones are refused even though, cleaned of
    // their drive, separator or climbing part, they would land inside.
    for (const std::wstring& path : {root + L"\\evil.py", folder + L"\\evil.py", folder + L"\\unsafe._rtf",
                                     folder + L"\\unsafe._properties", folder + L"\\unsafe._html",
                                     folder + L"\\sub", folder + L"\\evil", root + L"\\unsafe._rtf"})
        EXPECT_FALSE(Exists(path)) << std::string(path.begin(), path.end());
    EXPECT_FALSE(CCodeSnippetMsgItemUI::IsUnpacked(unsafe, L".py"));

    // No folder or no base name: nothing is unpacked (the wrapper would
    // take the drive's root for an empty folder).
    EXPECT_FALSE(CCodeSnippetMsgItemUI::UnpackArchive(L"", Archive(L"nobase.py.zip").c_str(), L"", L".py"));
    EXPECT_FALSE(CCodeSnippetMsgItemUI::UnpackArchive(L"", Archive(L"base.py.zip").c_str(), L"base", L".py"));
    EXPECT_FALSE(
        CCodeSnippetMsgItemUI::UnpackArchive(folder.c_str(), Archive(L"nobase.py.zip").c_str(), L"", L".py"));
    for (const wchar_t* path : {L"\\._rtf", L"\\.py", L"\\base.py"}) EXPECT_FALSE(Exists(path)) << path;
    EXPECT_FALSE(Exists(folder + L"\\._rtf"));

    // Not an archive: nothing is unpacked and the caller hears of it.
    const Text broken = (folder + L"\\notazip").c_str();
    EXPECT_FALSE(
        CCodeSnippetMsgItemUI::UnpackArchive(folder.c_str(), Archive(L"notazip.py.zip").c_str(), broken, L".py"));
    EXPECT_FALSE(CCodeSnippetMsgItemUI::UnpackArchive(folder.c_str(), (folder + L"\\missing.zip").c_str(), broken,
                                                      L".py"));
    Text none;
    EXPECT_FALSE(CCodeSnippetMsgItemUI::ReadCodeFile((folder + L"\\missing.py").c_str(), none));
}

}  // namespace
