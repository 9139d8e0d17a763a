// Sending files and pictures from a conversation: the limits, the upload
// dialog, drops and the files held while a new chat is composed.
#include <gtest/gtest.h>
#include <commdlg.h>
#include <shlobj.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ScratchFilesFixture.h"
#include "chat/conversation/panel/FileSendRules.h"
#include "chat/conversation/panel/UploadFileChooser.h"
#include "registry/CPTUIManager.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

TEST(FileSendRules, SizesKindsAndSelectionCounts) {
    EXPECT_EQ(JudgeFileSize(0), FileSizeVerdict::kEmpty);
    EXPECT_EQ(JudgeFileSize(1), FileSizeVerdict::kSendable);
    EXPECT_EQ(JudgeFileSize(536870912), FileSizeVerdict::kSendable);
    EXPECT_EQ(JudgeFileSize(536870913), FileSizeVerdict::kTooLarge);

    const std::pair<const wchar_t*, int> kinds[] = {
        {L"a.jpg", 1}, {L"a.JPEG", 1}, {L"a.Png", 5}, {L"a.gif", 6}, {L"a.bmp", 0},
        {L"jpeg", 0},  {L".jpeg", 1},  {L"a.jpg.txt", 0}, {L"", 0},
    };
    for (const auto& k : kinds) EXPECT_EQ(ImageKindOfPath(k.first), k.second) << Text(k.first).c_str();

    const std::pair<const wchar_t*, int> typedNames[] = {
        {L"", 0}, {L"a.txt", 1}, {L"\"a\" \"b\"", 2}, {L"\"a\" \"b\" \"c\" \"d\" \"e\" \"f\"", 6}, {L"\"a", 0},
    };
    for (const auto& s : typedNames) EXPECT_EQ(CountNamedFiles(s.first), s.second) << Text(s.first).c_str();
    EXPECT_EQ(CountNamedFiles(nullptr), 0);
}

std::vector<std::wstring> Split(const std::wstring& buffer, size_t capacity, const wchar_t* stopAt = nullptr) {
    std::vector<std::wstring> out;
    for (const Text& path : SplitOpenFileSelection(buffer.data(), capacity, [&](const Text& p) {
             return stopAt && p == stopAt;
         }))
        out.push_back(path.c_str());
    return out;
}

// The dialog's answer is read only inside its buffer: a name that runs off
// the end is not taken, even when no terminator follows.
TEST(FileSendRules, DialogAnswersAreReadInsideTheirBuffer) {
    const std::wstring one(L"C:\\d\\a.txt\0\0", 12);
    EXPECT_EQ(Split(one, one.size()), (std::vector<std::wstring>{L"C:\\d\\a.txt"}));
    const std::wstring many(L"C:\\d\0a.txt\0b.png\0\0", 19);
    EXPECT_EQ(Split(many, many.size()), (std::vector<std::wstring>{L"C:\\d\\a.txt", L"C:\\d\\b.png"}));
    EXPECT_EQ(Split(many, many.size(), L"C:\\d\\b.png"), (std::vector<std::wstring>{L"C:\\d\\a.txt"}));
    // Cut inside "b.png": only the first name is whole.
    EXPECT_EQ(Split(many, 13), (std::vector<std::wstring>{L"C:\\d\\a.txt"}));
    const std::wstring unterminated(L"C:\\d\\abc", 8);
    EXPECT_TRUE(Split(unterminated, unterminated.size()).empty());
    EXPECT_TRUE(SplitOpenFileSelection(nullptr, 10, nullptr).empty());
}

// A chooser that answers what the test put in.
class FixedChooser : public IUploadFileChooser {
public:
    bool Choose(HWND, LPOFNHOOKPROC, std::vector<Text>& out) override {
        ++calls;
        out = paths;
        return !cancel;
    }
    std::vector<Text> paths;
    bool cancel = false;
    int calls = 0;
};

class FileSend : public convtest::ScratchFilesTest {
protected:
    void TearDown() override {
        SetUploadFileChooser(nullptr);
        convtest::ScratchFilesTest::TearDown();
    }
    int SendCount(int kind) { return static_cast<int>(SendsOfKind(kind).size()); }
};

TEST_F(FileSend, EachLimitIsExactAndEmptyPathsPass) {
    const struct {
        const wchar_t* name;
        int64_t size;
        int answer;
    } cases[] = {
        {L"empty.txt", 0, 0},
        {L"one.txt", 1, 1},
        {L"limit.bin", 536870912, 1},
        {L"over.bin", 536870913, 0},
    };
    for (const auto& c : cases) {
        const int before = SendCount(10);
        EXPECT_EQ(panel->CheckAndSendFile(MakeFile(c.name, c.size), Text()), c.answer) << Text(c.name).c_str();
        EXPECT_EQ(SendCount(10) - before, c.answer) << Text(c.name).c_str();
    }
    EXPECT_EQ(panel->CheckAndSendFile(Text(), Text()), 1);
    EXPECT_EQ(panel->CheckAndSendFile(folder + L"\\gone.txt", Text()), 0);
    EXPECT_EQ(SendCount(10), 2);
}

// The host refuses ".exe"; without the host's answer every type is refused.
TEST_F(FileSend, BlockedTypesIncludeEveryTypeWhenThePolicyCannotBeAsked) {
    EXPECT_TRUE(panel->IsFileTypeBlocked(L"C:\\x\\setup.EXE"));
    EXPECT_FALSE(panel->IsFileTypeBlocked(L"C:\\x\\notes.txt"));
    EXPECT_EQ(panel->CheckAndSendFile(MakeFile(L"tool.exe", 10), Text()), 0);
    IHVPTAppAPI* host = g_ptuiManager->GetHostAppAPI();
    g_ptuiManager->SetHostAppAPI(nullptr);
    const bool blocked = panel->IsFileTypeBlocked(L"C:\\x\\notes.txt");
    g_ptuiManager->SetHostAppAPI(host);
    EXPECT_TRUE(blocked);
}

TEST_F(FileSend, UploadSendsAtMostFiveChosenFilesAndSkipsBlockedOnes) {
    FixedChooser chooser;
    SetUploadFileChooser(&chooser);
    for (int i = 0; i < 6; ++i) chooser.paths.push_back(MakeFile((L"f" + std::to_wstring(i) + L".txt").c_str(), 3));
    EXPECT_TRUE(panel->UploadFromComputer());
    EXPECT_EQ(SendCount(10), 5);

    chooser.paths = {MakeFile(L"a.exe", 3), MakeFile(L"b.txt", 3)};
    EXPECT_TRUE(panel->UploadFromComputer());
    EXPECT_EQ(SendCount(10), 6);

    chooser.cancel = true;
    EXPECT_FALSE(panel->UploadFromComputer());
    EXPECT_EQ(chooser.calls, 3);
}

TEST_F(FileSend, DropsOfFiveFilesGoAndSixAreRefusedWhole) {
    std::vector<Text> five;
    for (int i = 0; i < 5; ++i) five.push_back(MakeFile((L"d" + std::to_wstring(i) + L".txt").c_str(), 4));
    bool handled = false;
    panel->OnDropFiles(MakeDrop(five), handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(SendCount(10), 5);

    std::vector<Text> six = five;
    six.push_back(MakeFile(L"d5.txt", 4));
    handled = false;
    panel->OnDropFiles(MakeDrop(six), handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(SendCount(10), 5);
}

// A dropped path longer than MAX_PATH is read whole: the file it names is
// the one sent, and a folder in a drop is skipped.
TEST_F(FileSend, LongDroppedPathsAreReadWholeAndFoldersSkipped) {
    Text deep = folder;
    std::vector<Text> folders;
    while (deep.GetLength() < 280) {
        deep += L"\\" + Text(std::wstring(40, L'p').c_str());
        ASSERT_TRUE(::CreateDirectoryW(deep.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
        folders.push_back(deep);
    }
    const Text path = deep + L"\\long.txt";
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, "abc", 3, &written, nullptr);
    ::CloseHandle(file);
    bool handled = false;
    panel->OnDropFiles(MakeDrop({path, folders.front()}), handled);
    const auto sends = Sends();
    ::DeleteFileW(path.c_str());
    for (auto f = folders.rbegin(); f != folders.rend(); ++f) ::RemoveDirectoryW(f->c_str());
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_NE(sends[0].find(L"long.txt"), std::wstring::npos) << sends[0];
}

// A drop that reaches the window is freed once whoever takes it: by the
// panel that sends it, or, when no panel takes it (the conversation is
// hidden), by the panels' filter.
TEST_F(FileSend, DropsReachingTheWindowAreFreedOnceTakenOrNot) {
    struct Case {
        const char* what;
        bool panelVisible;
        int sends;
    };
    for (const Case& c : {Case{"taken by the panel", true, 1}, Case{"taken by no panel", false, 0}}) {
        SCOPED_TRACE(c.what);
        panel->SetVisible(c.panelVisible);
        const int before = SendCount(10);
        HDROP drop = MakeDrop({MakeFile(L"window-drop.txt", 5)});
        ::SendMessageW(Main(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
        EXPECT_EQ(SendCount(10) - before, c.sends);
        EXPECT_EQ(::GlobalSize(drop), 0u) << "the drop is freed";
    }
    panel->SetVisible(true);
}

// While a new chat is composed, files and text wait; once the conversation
// exists the files go first, then the text.
TEST_F(FileSend, NewChatModeHoldsFilesAndTextUntilTheConversationExists) {
    panel->GetMsgController()->isNewChat = 1;
    FixedChooser chooser;
    SetUploadFileChooser(&chooser);
    chooser.paths = {MakeFile(L"held.txt", 5)};
    EXPECT_TRUE(panel->UploadFromComputer());
    bool handled = false;
    panel->OnDropFiles(MakeDrop({MakeFile(L"dropped.txt", 5)}), handled);
    EXPECT_EQ(panel->pendingFiles.size(), 2u);
    panel->SendComposedMessage();
    EXPECT_EQ(panel->sendTextAfterFiles, 1);
    EXPECT_TRUE(Sends().empty());

    panel->GetMsgController()->isNewChat = 0;
    panel->SendPendingFiles();
    EXPECT_EQ(SendCount(10), 2);
    EXPECT_TRUE(panel->pendingFiles.empty());
    EXPECT_EQ(panel->sendTextAfterFiles, 0);
}

// A file the host hands to the conversation goes out as the host's file
// (its name carried); an unknown object sends nothing.
TEST_F(FileSend, HostFilesGoOutByTheirObject) {
    env.App().FileObjects().AddFile(L"hostfile-1", MakeFile(L"report.txt", 12));
    IHVFileObjectProvider& files = env.App().FileObjects();
    void* object = files.GetFileObject(L"hostfile-1");
    ASSERT_NE(object, nullptr);
    panel->SendHostFileObject(object, Text());
    files.ReleaseFileObject(object);
    panel->SendHostFileObject(nullptr, Text());
    const auto sends = Sends();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].compare(0, 3, L"15,"), 0) << sends[0];
}

// The dialog hook against a stand-in dialog whose file-name field holds
// `typed`: the title names the count, OK is enabled for up to 5 files and
// closing is refused above that.
const wchar_t* g_typedNames = L"";

LRESULT CALLBACK SpecFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == CDM_GETSPEC) {
        const size_t length = wcslen(g_typedNames);
        if (lParam && wParam > length) wcscpy(reinterpret_cast<wchar_t*>(lParam), g_typedNames);
        return static_cast<LRESULT>(length + 1);
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(FileSend, DialogHookCountsTheChosenFilesAndRefusesMoreThanFive) {
    WNDCLASSW cls = {};
    cls.lpfnWndProc = SpecFrameProc;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = L"VqSpecFrame";
    ::RegisterClassW(&cls);
    HWND frame = ::CreateWindowW(L"VqSpecFrame", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, cls.hInstance, nullptr);
    HWND dialog = ::CreateWindowW(L"#32770", L"", WS_CHILD, 0, 0, 10, 10, frame, nullptr, cls.hInstance, nullptr);
    ASSERT_NE(dialog, nullptr);
    const struct {
        const wchar_t* typed;
        int count;
        WPARAM enable;
        LONG_PTR refuse;
    } cases[] = {
        {L"", 0, 1, 0},
        {L"a.txt", 1, 1, 0},
        {L"\"a\" \"b\" \"c\" \"d\" \"e\"", 5, 1, 0},
        {L"\"a\" \"b\" \"c\" \"d\" \"e\" \"f\"", 6, 0, -1},
    };
    for (const auto& c : cases) {
        g_typedNames = c.typed;
        OFNOTIFYW notify = {};
        notify.hdr.hwndFrom = dialog;
        notify.hdr.code = CDN_SELCHANGE;
        CChatMsgPanel::UploadDialogHook(dialog, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
        wchar_t title[128] = {};
        ::GetWindowTextW(frame, title, 128);
        Text expected = LoadResString(c.count ? 10854 : 10853);
        expected.Replace(L"%d", std::to_wstring(c.count).c_str());
        EXPECT_EQ(Text(title), expected) << c.count;
        MSG msg = {};
        ASSERT_TRUE(::PeekMessageW(&msg, Main(), 32788, 32788, PM_REMOVE)) << c.count;
        EXPECT_EQ(msg.lParam, static_cast<LPARAM>(c.enable)) << c.count;

        ::SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
        notify.hdr.code = CDN_FILEOK;
        const UINT_PTR answer = CChatMsgPanel::UploadDialogHook(dialog, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
        EXPECT_EQ(::GetWindowLongPtrW(dialog, DWLP_MSGRESULT), c.refuse) << c.count;
        EXPECT_EQ(answer, c.refuse ? 1u : 0u) << c.count;
    }
    EXPECT_EQ(CChatMsgPanel::UploadDialogHook(dialog, WM_NOTIFY, 0, 0), 1u);
    EXPECT_EQ(CChatMsgPanel::UploadDialogHook(dialog, WM_COMMAND, 0, 0), 0u);
    ::DestroyWindow(frame);
    ::UnregisterClassW(L"VqSpecFrame", cls.hInstance);
}

// Wine's own open-file dialog: the hook names it, and cancelling it sends
// nothing.
TEST_F(FileSend, SystemDialogOpensWithItsTitleAndCancels) {
    std::atomic<bool> stop(false);
    std::wstring title;
    const DWORD thread = ::GetCurrentThreadId();
    std::thread closer([&] {
        for (int i = 0; i < 500 && !stop; ++i) {
            ::Sleep(20);
            HWND found = nullptr;
            ::EnumThreadWindows(
                thread,
                [](HWND w, LPARAM out) {
                    wchar_t cls[32] = {};
                    ::GetClassNameW(w, cls, 32);
                    if (wcscmp(cls, L"#32770") != 0 || !::IsWindowVisible(w)) return TRUE;
                    *reinterpret_cast<HWND*>(out) = w;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&found));
            if (!found) continue;
            wchar_t text[128] = {};
            ::GetWindowTextW(found, text, 128);
            title = text;
            ::PostMessageW(found, WM_COMMAND, IDCANCEL, 0);
            return;
        }
    });
    std::vector<Text> paths;
    SystemUploadFileChooser system;
    const bool chosen = system.Choose(panel->GetPaintWindow(), &CChatMsgPanel::UploadDialogHook, paths);
    stop = true;
    closer.join();
    EXPECT_FALSE(chosen);
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(title, std::wstring(LoadResString(10853).c_str()));
}

}  // namespace
