// The actions of a message's menu: the undelivered tests, resending, saving
// and copying images and files, the Explorer window and the clipboard test.
#include "ChatTestSupport.h"

#include "TestPaths.h"
#include "chat/services/ChatMessageActions.h"
#include "core/tests/RecordingShell.h"
#include "host/HostMessenger.h"
#include "strings/ResourceStrings.h"

using namespace chatui;

namespace {

class MessageActions : public ChatModuleTest {
protected:
    void SetUp() override {
        ChatModuleTest::SetUp();
        SignIn();
        owner = ::CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        ::DestroyWindow(owner);
        ChatModuleTest::TearDown();
    }
    ns_qumo_messager::qMessageInfo& Add(const wchar_t* id, int state, int64_t sentSecondsAgo) {
        ns_qumo_messager::qMessageInfo message;
        message.id = id;
        message.sessionId = kBen;
        message.senderJid = L"ada.lind@chat.kovrano.test";
        message.body = L"hello";
        message.state = state;
        message.time = Cmm::Time::Now().ToTimeT() - sentSecondsAgo;
        const size_t index = env.App().Messenger().AddIncomingMessage(message);
        return env.App().Messenger().Data().messages[index];
    }

    HWND owner = nullptr;
};

}  // namespace

TEST(Undelivered, ByTypeStateAndFileState) {
    struct Case {
        int type;
        int state;
        int fileState;
        bool undelivered;
    };
    const Case cases[] = {
        {0, 4, 0, true},   {0, 0, 4, false}, {1, 0, 4, true},  {1, 0, 5, false}, {13, 0, 4, true},
        {10, 0, 5, true},  {15, 0, 4, true}, {10, 4, 0, true}, {2, 4, 4, false}, {12, 4, 0, true},
        {88, 4, 4, false},
    };
    for (const Case& c : cases) {
        ChatMessageItem item;
        item.type = c.type;
        item.state = c.state;
        item.fileState = c.fileState;
        EXPECT_EQ(c.undelivered, item.IsUndelivered()) << c.type << "," << c.state << "," << c.fileState;
    }
}

TEST_F(MessageActions, AMessageIsSentAgainUpToTwoYearsOld) {
    const int64_t day = 86400;
    Add(L"young", 4, 729 * day);
    Add(L"old", 4, 730 * day);
    ScriptedHost* view = dynamic_cast<ScriptedHost*>(chat->OpenSession(kBen, 1));
    ASSERT_NE(nullptr, view);
    NotificationLog log;
    log.Listen({NotifyCode::MessageRemoved, NotifyCode::SessionChanged});
    ResendChatMessage(kBen, L"young");
    EXPECT_EQ(1, env.Log().Count("Session.ResendMessageEx2"));
    EXPECT_EQ((std::vector<NotifyCode>{NotifyCode::MessageRemoved, NotifyCode::SessionChanged}), log.events);
    EXPECT_TRUE(view->items.empty());
    ResendChatMessage(kBen, L"old");
    EXPECT_EQ(1, env.Log().Count("Session.ResendMessageEx2"));
    ASSERT_EQ(1u, view->items.size());
    EXPECT_EQ(N(LoadResString(10704)), N(view->items[0].body));
    EXPECT_EQ(2, view->items[0].isNotice);
}

TEST_F(MessageActions, SavingAnImageProposesItsTypeAndNeverOverwrites) {
    const std::wstring dir = vqtest::MakeTempDir(L"saveimage");
    ASSERT_TRUE(vqtest::WriteFileBytes(dir + L"source.gif", "GIF89a"));
    ASSERT_TRUE(vqtest::WriteFileBytes(dir + L"taken.gif", "old"));
    ImageFileRecord record;
    record.type = 12;
    record.path = (dir + L"source.gif").c_str();
    system.saveAs = dir + L"taken.gif";
    EXPECT_EQ(N(LoadResString(31047)), N(SaveImageAs(owner, record)));
    ASSERT_EQ(1u, system.saveRequests.size());
    EXPECT_EQ(std::wstring(L"gif"), system.saveRequests[0].lpstrDefExt);
    EXPECT_EQ(DWORD(OFN_EXPLORER | OFN_PATHMUSTEXIST), system.saveRequests[0].Flags);
    EXPECT_EQ(DWORD(sizeof(OPENFILENAMEW)), system.saveRequests[0].lStructSize);
    std::string bytes;
    vqtest::ReadFileBytes(dir + L"taken.gif", &bytes);
    EXPECT_EQ("old", bytes);
    system.saveAs = dir + L"new.gif";
    EXPECT_TRUE(SaveImageAs(owner, record).IsEmpty());
    vqtest::ReadFileBytes(dir + L"new.gif", &bytes);
    EXPECT_EQ("GIF89a", bytes);
    // A text message proposes no filter; a missing source says so.
    record.type = 0;
    record.path = (dir + L"gone.png").c_str();
    EXPECT_EQ(N(LoadResString(31046)), N(SaveImageAs(owner, record)));
    EXPECT_EQ(nullptr, system.saveRequests.back().lpstrFilter);
    // Cancelled: no text.
    system.saveAs.clear();
    EXPECT_TRUE(SaveImageAs(owner, record).IsEmpty());
    EXPECT_TRUE(SaveImageAs(nullptr, record).IsEmpty());
}

TEST_F(MessageActions, TheClipboardTestClosesTheClipboardAndSkipsEmptyText) {
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    HGLOBAL empty = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(wchar_t));
    *static_cast<wchar_t*>(::GlobalLock(empty)) = 0;
    ::GlobalUnlock(empty);
    ::SetClipboardData(CF_UNICODETEXT, empty);
    ::CloseClipboard();
    ASSERT_TRUE(::OpenClipboard(owner));
    EXPECT_FALSE(HasPastableClipboardContent());
    // Closed by the test: it can be opened again at once.
    ASSERT_TRUE(::OpenClipboard(owner));
    ::CloseClipboard();
    // An empty image path leaves the clipboard alone.
    ImageFileRecord record;
    record.owner = owner;
    EXPECT_TRUE(CopyImageFileToClipboard(record).IsEmpty());
    record.path = L"C:\\does\\not\\exist.png";
    EXPECT_EQ(N(LoadResString(31046)), N(CopyImageFileToClipboard(record)));
}

namespace {

std::wstring ClipboardText(HWND owner) {
    std::wstring text;
    if (!::OpenClipboard(owner)) return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) text = chars;
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}

}  // namespace

TEST_F(MessageActions, InvitationsCopyTheirLinkOrJoinByTheNumberAsWritten) {
    // The base address ends in "/" in the sample: the link has one.
    const std::wstring base = L"https://kovrano.test";
    struct Case {
        const wchar_t* invitation;
        int command;
        std::wstring clipboard;  // empty: left alone
        int joins;
    };
    const Case cases[] = {
        // The number is copied as the invitation writes it.
        {L"Join https://kovrano.test/join/0081234567?pwd=x9", 26, base + L"/join/0081234567", 0},
        {L"Join https://kovrano.test/join/0081234567?pwd=x9", 27, L"", 1},
        {L"no meeting here", 26, L"", 0},
        {L"no meeting here", 27, L"", 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::wstring id = L"invite-" + std::to_wstring(++n);
        Add(id.c_str(), 0, 60).altId = c.invitation;
        ASSERT_TRUE(::OpenClipboard(owner));
        ::EmptyClipboard();
        ::CloseClipboard();
        env.Log().Clear();
        HandleMeetingInvitation(kBen, id.c_str(), owner, c.command);
        EXPECT_EQ(c.clipboard, ClipboardText(owner)) << N(c.invitation) << " " << c.command;
        EXPECT_EQ(c.joins, env.Log().Count("MeetingControl.JoinMeeting")) << N(c.invitation) << " " << c.command;
        if (c.joins) {
            EXPECT_EQ(L"https://kovrano.test/join/0081234567?pwd=x9", env.Log().ArgsOf("MeetingControl.JoinMeeting"));
        }
    }
}

TEST_F(MessageActions, ThreadMarksAnswerWhatTheHostAnswers) {
    EXPECT_EQ(1, SetThreadMark(1, kBen, L"m-4"));
    EXPECT_EQ(1, SetThreadMark(0, kBen, L"m-4"));
    env.App().Messenger().chat.threadMarkAnswer = 0;
    EXPECT_EQ(0, SetThreadMark(1, kBen, L"m-4"));
    EXPECT_EQ(0, SetThreadMark(0, kBen, L"m-4"));
    EXPECT_EQ(2, env.Log().Count("ThreadData.MarkThread"));
    env.App().Messenger().chat.hasThreadData = false;
    EXPECT_EQ(0, SetThreadMark(1, kBen, L"m-4"));
    EXPECT_EQ(2, env.Log().Count("ThreadData.MarkThread"));
}

// A message's file is shown in its folder only through the module's one
// opener: a folder window with the file selected, or nothing for a file
// that is not there.
TEST_F(MessageActions, ShowingInTheFolderGoesThroughTheOpener) {
    RecordingShell shell;
    const std::wstring dir = vqtest::MakeTempDir(L"showinfolder");
    ASSERT_TRUE(vqtest::WriteFileBytes(dir + L"notes.pdf", "pdf"));
    Add(L"f1", 2, 60).localPath = (dir + L"notes.pdf").c_str();
    Add(L"f2", 2, 60).localPath = (dir + L"gone.pdf").c_str();
    ShowFileInFolder(kBen, L"f1");
    ASSERT_EQ(1u, shell.calls.size());
    EXPECT_EQ(L"open|explorer.exe|/select,\"" + dir + L"notes.pdf\"", shell.calls[0]);
    ShowFileInFolder(kBen, L"f2");
    EXPECT_EQ(1u, shell.calls.size());
    EXPECT_TRUE(ShowPathInFolder((dir + L"notes.pdf").c_str()));
    shell.result = 0;
    EXPECT_FALSE(ShowPathInFolder((dir + L"notes.pdf").c_str()));
}
