#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "RecordingShell.h"
#include "SinkRecorder.h"
#include "TempFolder.h"
#include "shell/ExternalOpener.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

void Touch(const std::wstring& path) { ASSERT_TRUE(TouchFile(path)); }

TEST(ExternalOpener, OnlyWebAndMailAddressesAreOpened) {
    struct Case {
        const wchar_t* address;
        bool opened;
    };
    const Case cases[] = {
        {L"https://a.test/x?y=1", true},  {L"HTTP://a.test", true},
        {L"mailto:someone@a.test", true}, {L"MailTo:someone@a.test?subject=hi", true},
        {L"mailto:", false},              {L"file:///C:/Windows/notepad.exe", false},
        {L"C:\\Windows\\notepad.exe", false}, {L"javascript:alert(1)", false},
        {L"httpx://a.test", false},       {L"", false},
    };
    for (const Case& c : cases) {
        RecordingShell shell;
        const INT_PTR result = OpenExternalAddress(c.address);
        EXPECT_EQ(result > 32, c.opened) << Narrow(c.address);
        ASSERT_EQ(shell.calls.size(), c.opened ? 1u : 0u);
        if (c.opened) EXPECT_EQ(shell.calls[0], std::wstring(L"open|") + c.address + L"|");
    }
    RecordingShell shell;
    EXPECT_EQ(OpenWebAddress(L"mailto:a@b.test"), 0);
    EXPECT_EQ(OpenMailAddress(L"https://a.test"), 0);
    EXPECT_TRUE(shell.calls.empty());
}

TEST(ExternalOpener, LocalPathsOpenOnlyFoldersAndFilesThatRunNoCode) {
    const std::wstring dir = AbsoluteTempDir(L"opener");
    const std::wstring folder = dir + L"Recordings.exe";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    for (const wchar_t* name : {L"notes.txt", L"run.exe", L"RUN2.EXE", L"x.cmd", L"y.bat", L"page.js", L"noext"})
        Touch(dir + name);
    struct Case {
        std::wstring path;
        bool opened;
    };
    const Case cases[] = {
        {folder, true},                   // a folder, whatever its name
        {dir + L"notes.txt", true},
        {dir + L"noext", true},
        {dir + L"run.exe", false},
        {dir + L"RUN2.EXE", false},
        {dir + L"run.exe.", false},       // Windows drops trailing dots and blanks
        {dir + L"run.exe . ", false},
        {dir + L"x.cmd", false},
        {dir + L"y.bat", false},
        {dir + L"page.js", false},        // listed as dangerous by the system
        {dir + L"missing.txt", false},
        {dir + L"notes.txt\" /evil", false},
        {L"", false},
    };
    for (const Case& c : cases) {
        RecordingShell shell;
        shell.dangerous = {L"js"};
        EXPECT_EQ(OpenLocalPath(c.path.c_str()) > 32, c.opened) << Narrow(c.path.c_str());
        ASSERT_EQ(shell.calls.size(), c.opened ? 1u : 0u);
        if (c.opened) EXPECT_EQ(shell.calls[0], L"open|" + c.path + L"|");
    }
}

// The type is judged as Windows will see it: the system's list is asked
// about the type itself, so trailing dots, blanks or a stream name cannot
// hide it.
TEST(ExternalOpener, TheTypeOfAFileIsJudgedAsWindowsSeesIt) {
    struct Case {
        const wchar_t* path;
        bool safe;
    };
    const Case cases[] = {
        {L"C:\\r\\page.js", false},          {L"C:\\r\\page.js.", false},
        {L"C:\\r\\page.JS . ", false},       {L"C:\\r\\run.exe::$DATA", false},
        {L"C:\\r\\notes.txt:run.exe", false}, {L"C:\\r\\notes.txt", true},
        {L"\\\\?\\C:\\r\\notes.txt", true},  {L"C:\\r\\noext", true},
        {L"\\\\server\\share\\a.mp4", true},
    };
    for (const Case& c : cases) {
        RecordingShell shell;
        shell.dangerous = {L"js"};
        EXPECT_EQ(IsSafeFileToOpen(c.path), c.safe) << Narrow(c.path);
    }
}

TEST(ExternalOpener, ShowInFolderQuotesThePathOnce) {
    const std::wstring dir = AbsoluteTempDir(L"opener select");
    Touch(dir + L"a b.mp4");
    RecordingShell shell;
    EXPECT_GT(ShowInFolder((dir + L"a b.mp4").c_str()), 32);
    EXPECT_EQ(ShowInFolder((dir + L"missing.mp4").c_str()), 0);
    EXPECT_EQ(ShowInFolder((dir + L"a\" b.mp4").c_str()), 0);
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0], L"open|explorer.exe|/select,\"" + dir + L"a b.mp4\"");
}

TEST(ExternalOpener, FolderWindowTextsSelectOnceQuotedOrOpenAFolder) {
    const std::wstring dir = AbsoluteTempDir(L"opener select text");
    Touch(dir + L"a b.mp4");
    Touch(dir + L"run.exe");
    struct Case {
        std::wstring text;
        std::wstring call;  // empty: refused
    };
    const std::wstring selected = L"open|explorer.exe|/select,\"" + dir + L"a b.mp4\"";
    const Case cases[] = {
        {L"/select," + dir + L"a b.mp4", selected},
        {L"/SELECT,\"" + dir + L"a b.mp4\"", selected},        // quoted once, not twice
        {L"/select, " + dir + L"a b.mp4", selected},           // the blank after the comma separates
        {L"/select,  \"" + dir + L"a b.mp4\"", selected},
        {L"/select, ", L""},
        {L"/select,\"\"" + dir + L"a b.mp4\"\"", L""},          // a quote left inside the name
        {L"/select," + dir + L"missing.mp4", L""},
        {L"/select," + dir + L"a b.mp4\" /e,C:\\", L""},        // a second argument smuggled in
        {L"/select,", L""},
        {dir, L"open|" + dir + L"|"},                           // a folder opens
        {dir + L"run.exe", L""},                                // a file without /select, does not
        {L"", L""},
    };
    for (const Case& c : cases) {
        RecordingShell shell;
        const INT_PTR result = ShowInFolderFromText(c.text.c_str());
        EXPECT_EQ(result > 32, !c.call.empty()) << Narrow(c.text);
        ASSERT_EQ(shell.calls.size(), c.call.empty() ? 0u : 1u) << Narrow(c.text);
        if (!c.call.empty()) EXPECT_EQ(shell.calls[0], c.call);
    }
}

TEST(ExternalOpener, AnAddressOrPathOpensOnlyWebAddressesAndSafePaths) {
    const std::wstring dir = AbsoluteTempDir(L"opener address or path");
    Touch(dir + L"notes.txt");
    Touch(dir + L"run.exe");
    struct Case {
        std::wstring text;
        bool opened;
    };
    const Case cases[] = {
        {L"https://a.test/policy", true}, {L"mailto:a@b.test", false}, {L"javascript:alert(1)", false},
        {dir + L"notes.txt", true},       {dir + L"run.exe", false},   {dir, true},
        {dir + L"missing.txt", false},    {L"", false},
    };
    for (const Case& c : cases) {
        RecordingShell shell;
        EXPECT_EQ(OpenAddressOrPath(c.text.c_str()) > 32, c.opened) << Narrow(c.text);
        EXPECT_EQ(shell.calls.size(), c.opened ? 1u : 0u) << Narrow(c.text);
    }
}

TEST(ExternalOpener, ClientProgramsStartOnlyWhenTheyExist) {
    const std::wstring dir = AbsoluteTempDir(L"opener program");
    Touch(dir + L"Helper.exe");
    RecordingShell shell;
    shell.result = 2;  // the shell's "file not found"
    EXPECT_EQ(StartClientProgram((dir + L"Helper.exe").c_str(), L" --path=\"x\""), 2);
    EXPECT_EQ(StartClientProgram((dir + L"Other.exe").c_str(), L""), 0);
    EXPECT_EQ(StartClientProgram(dir.c_str(), L""), 0);
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0], L"open|" + dir + L"Helper.exe| --path=\"x\"");
}

}  // namespace
