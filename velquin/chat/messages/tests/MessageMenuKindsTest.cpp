// The message menus of the rows that are not texts: which entries a picture,
// file, GIF, call line and voice message offer by the message's state, and
// what the commands of those entries do.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "chat/messages/list/CStarredMessageListHelper.h"
#include "chat/services/ChatPayloads.h"
#include "chat/messages/tests/MessageMenuFixture.h"
#include "chat/services/ChatSessionRecords.h"
#include "host/HostServiceObjects.h"
#include "notification/CNotificationCenter.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

class MessageMenuKinds : public chattest::MessageMenuFixture {
protected:
    // A message of Ben's conversation of `type`, sent by the user when
    // `own`; the caller sets what else the case needs before it is held.
    ns_qumo_messager::qMessageInfo Message(const wchar_t* id, int type, bool own) {
        ns_qumo_messager::qMessageInfo m;
        m.id = id;
        m.sessionId = sampleids::kBen;
        m.senderJid = own ? sampleids::kAda : sampleids::kBen;
        m.time = Cmm::Time::MM_Now() / 1000 - 600;
        m.type = type;
        m.state = 2;
        m.altId = Text(id) + L"-alt";
        return m;
    }
    CMessageItemBase* Build(const ns_qumo_messager::qMessageInfo& m) {
        M().AddIncomingMessage(m);
        ChatMessageItem record;
        GetChatSessionService()->GetMessageItem(sampleids::kBen, m.id, record);
        record.sessionId = sampleids::kBen;
        CMessageItemBase* row = handler.AddMessage(record, list, false);
        host->Layout();
        return row;
    }
    // The entries a build puts on a hidden menu, with the path the row
    // hands over (pictures give their file).
    std::set<int> EntriesWith(CMessageItemBase* row, const Text& path, int mode = 0) {
        CDrawMenu hidden;
        helper.BuildMessageMenu(sampleids::kBen, row->GetMessageId(), &hidden, row->GetItemKind(), row, path, mode,
                                false, 0);
        std::set<int> ids;
        for (int id = 1; id < 100; ++id)
            if (hidden.FindItem(id)) ids.insert(id);
        hidden.Destroy();
        return ids;
    }
    HostFileObjectProvider& Files() { return env.App().FileObjects(); }
};

// A picture, a file, a GIF and a voice message offer what their state and
// the user's rights allow, each entry once and in its section.
TEST_F(MessageMenuKinds, EntriesFollowKindStateAndOwner) {
    M().chat.cloudStorageKinds = {1, 5, 3};
    struct Case {
        const char* name;
        int type;
        bool own;
        int fileReady, transfer0, canDownload, mode;
        bool fileObject;  // the host's file service knows the file locally
        int expectedKind;
        std::set<int> present, absent;
    };
    const Case cases[] = {
        {"own picture on disk", 5, true, 1, 0, 1, 0, true, 3,
         {kMenuSaveImage, kMenuShowImageInFolder, kMenuCopyImage, kMenuDeleteImageFile, kMenuDeleteMessage,
          kMenuSendToProvider1, kMenuSendToProvider1 + 2},
         {kMenuSendToProvider1 + 1, kMenuSendToProvider1 + 3}},
        {"other's picture to fetch", 1, false, 0, 0, 1, 0, false, 3, {kMenuStar},
         {kMenuSaveImage, kMenuCopyImage, kMenuDeleteMessage, kMenuDeleteImageFile, kMenuSendToProvider1}},
        {"picture over a link", 5, true, 1, 0, 1, 2, true, 3, {kMenuSaveImage}, {kMenuStar, kMenuUnstar}},
        {"file on its way", 10, false, 0, 10, 1, 0, false, 5, {kMenuCancelTransfer},
         {kMenuOpenFile, kMenuDownloadFile, kMenuCopyFile}},
        {"file on disk", 10, false, 1, 2, 1, 0, false, 5, {kMenuOpenFile, kMenuShowFileInFolder, kMenuCopyFile},
         {kMenuDownloadFile, kMenuCancelTransfer, kMenuCopyFileLink, kMenuDeleteMessage}},
        {"file to download", 10, false, 0, 0, 1, 0, false, 5, {kMenuDownloadFile},
         {kMenuOpenFile, kMenuCopyFile, kMenuCancelTransfer}},
        {"file that cannot be downloaded", 10, false, 0, 0, 0, 0, false, 5, {},
         {kMenuDownloadFile, kMenuOpenFile}},
        {"own file of the user", 10, true, 1, 2, 1, 0, true, 5, {kMenuDeleteFile, kMenuDeleteMessage}, {}},
        {"own GIF", 12, true, 0, 0, 1, 0, false, 9, {kMenuSaveImage, kMenuCopyImage, kMenuDeleteMessage}, {}},
        {"own voice", 2, true, 0, 0, 1, 0, false, 4, {kMenuDeleteMessage}, {kMenuCopyText}},
        {"other's voice", 2, false, 0, 0, 1, 0, false, 4, {}, {kMenuDeleteMessage}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const Text id = L"k" + Text(std::to_wstring(n++).c_str());
        ns_qumo_messager::qMessageInfo m = Message(id.c_str(), c.type, c.own);
        m.fileReady = c.fileReady;
        m.transfer[0] = c.transfer0;
        m.canDownload = c.canDownload;
        m.hasFile = c.type == 10 || c.type == 1 || c.type == 5;
        m.fileText = L"report.pdf";
        m.fileSize = 2048;
        m.body = L"C:\\voice\\v.wav";
        m.giphyUrl = L"https://gifs.test/" + id;
        const Text path = L"C:\\files\\" + id + L".png";
        if (c.fileReady) m.localPath = path;
        if (c.fileObject) {
            m.fileId = L"file-" + id;
            Files().AddFile(m.fileId, path);
            Files().SetFileOwner(m.fileId, sampleids::kAda, 1000);
        }
        CMessageItemBase* row = Build(m);
        ASSERT_NE(row, nullptr) << c.name;
        ASSERT_EQ(c.expectedKind, row->GetItemKind()) << c.name;
        const std::set<int> ids = EntriesWith(row, c.fileReady ? path : Text(), c.mode);
        for (int want : c.present) EXPECT_TRUE(ids.count(want)) << c.name << " lacks " << want;
        for (int unwanted : c.absent) EXPECT_FALSE(ids.count(unwanted)) << c.name << " has " << unwanted;
    }
}

// A call line offers its link and the join, which is greyed while the user
// is in a meeting.
TEST_F(MessageMenuKinds, ACallLinesJoinIsOffOnlyInAMeeting) {
    CMessageItemBase* row = Build(Message(L"call", 50, false));
    ASSERT_NE(row, nullptr);
    for (const auto& c : {std::pair<int, bool>{0, true}, {1, false}, {2, false}}) {
        env.App().Script().meetingStatus = c.first;
        CDrawMenu hidden;
        ASSERT_TRUE(helper.BuildMessageMenu(sampleids::kBen, L"call", &hidden, row->GetItemKind(), row, Text(), 0,
                                            false, 0));
        EXPECT_NE(nullptr, hidden.FindItem(kMenuCopyMeetingLink)) << c.first;
        ASSERT_NE(nullptr, hidden.FindItem(kMenuJoinCallMeeting)) << c.first;
        EXPECT_EQ(c.second, hidden.IsItemEnabled(kMenuJoinCallMeeting)) << c.first;
        hidden.Destroy();
    }
}

// The owner's menu sink: every command reaches it after the list's own work.
class OwnerSink : public IDrawMenuSink {
public:
    void OnMenuCommand(int id) override { commands.push_back(id); }
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}
    std::vector<int> commands;
};

// Each command runs its own action on the message the menu was built for,
// and then goes on to the owner.
TEST_F(MessageMenuKinds, CommandsReachTheirActionsAndTheOwner) {
    OwnerSink owner;
    helper.SetMenuSink(&owner);
    M().chat.messageActions = {HostMessageAction{1, L"Drive", L"", 7}, HostMessageAction{3, L"Box", L"", 9}};
    ns_qumo_messager::qMessageInfo picture = Message(L"pic", 5, true);
    picture.fileId = L"file-pic";
    picture.hasFile = 1;
    Files().AddFile(picture.fileId, L"C:\\files\\pic.png");
    ns_qumo_messager::qMessageInfo cloud = Message(L"cloud", 10, false);
    cloud.hasFile = 1;
    cloud.cloudFile.storageKind = 1;
    cloud.cloudFile.fileName = L"plan.docx";
    cloud.cloudFile.linkUrl = L"https://drive.test/plan";
    ns_qumo_messager::qMessageInfo text = Message(L"txt", 0, true);
    text.body = L"898 7654 3210";  // a message that is one meeting number
    CMessageItemBase* pictureRow = Build(picture);
    CMessageItemBase* cloudRow = Build(cloud);
    CMessageItemBase* textRow = Build(text);
    ASSERT_TRUE(pictureRow && cloudRow && textRow);
    env.App().Script().meetingStatus = 0;
    struct Case {
        CMessageItemBase* row;
        int command;
        const char* call;  // the host call the command makes (null: none)
        const wchar_t* args;
    };
    const Case cases[] = {
        {pictureRow, kMenuUnmarkThread, "ThreadData.UnmarkThread", L"pic"},
        {pictureRow, kMenuUnstar, "Session.ClearTimeMark", nullptr},
        {pictureRow, kMenuCollect, "ChatContent.AddCustomEmojiFile", L"file-pic"},
        {pictureRow, kMenuSendToProvider1, "Messenger.RunMessageAction", L"1,"},
        {pictureRow, kMenuSendToProvider1 + 2, "Messenger.RunMessageAction", L"3,"},
        {pictureRow, kMenuSendToProvider1 + 1, nullptr, nullptr},  // the messenger has no action of kind 2
        {cloudRow, kMenuOpenProviderLink, "OpenWebPage", L"https://drive.test/plan"},
        {textRow, kMenuJoinMeetingNumber, "MeetingControl.JoinMeeting", L"89876543210"},
    };
    for (const Case& c : cases) {
        EntriesWith(c.row, Text());
        env.Log().Clear();
        owner.commands.clear();
        helper.OnMenuCommand(c.command);
        EXPECT_EQ(std::vector<int>{c.command}, owner.commands) << c.command;
        if (!c.call) {
            EXPECT_EQ(0, env.Log().Count("Messenger.RunMessageAction")) << c.command;
            continue;
        }
        ASSERT_EQ(1, env.Log().Count(c.call)) << c.command;
        if (c.args) EXPECT_NE(std::wstring::npos, env.Log().ArgsOf(c.call).find(c.args)) << c.command;
    }
    // The link of a cloud file goes on the clipboard as text.
    chattest::EmptyClipboard();
    EntriesWith(cloudRow, Text());
    helper.OnMenuCommand(kMenuCopyFileLink);
    EXPECT_EQ(L"https://drive.test/plan", ReadClipboardText());
    helper.SetMenuSink(nullptr);
}

// Records what a StarredMessagesChanged carries while it is being sent.
class StarredNotice : public INotifcationHandler {
public:
    StarredNotice() { CNotificationCenter::GetInstance().Subscribe(NotifyCode::StarredMessagesChanged, this); }
    ~StarredNotice() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode, UINT_PTR data, INT_PTR) override {
        const auto* record = reinterpret_cast<const SessionTimeMarkRecord*>(data);
        ++count;
        marked = record->marked;
        sessionId = record->sessionId;
        timeMs = record->timeMs;
    }
    int count = 0, marked = -1;
    Text sessionId;
    int64_t timeMs = 0;
};

// A message removed from a starred list leaves through the unstar road: the row
// stays for now and StarredMessagesChanged says "not starred" with the row's
// session and time, as the starred panels read it. A removal names its
// conversation.
TEST_F(MessageMenuKinds, ARemovedMessageOfAStarredListIsUnstarredNotDropped) {
    CMessageItemBase* row = Build(Message(L"st", 0, false));
    ASSERT_NE(row, nullptr);
    helper.SetListKind(kListHelperStarredPage);
    helper.Attach(list, Text(), &menu);
    StarredNotice notice;
    const Text sessionId = sampleids::kBen, messageId = L"st";
    // A message of the same id removed in another conversation is not this row.
    const Text otherSession = sampleids::kLaunch;
    SendRecords<NotifyCode::MessageRemoved>(otherSession, messageId);
    EXPECT_EQ(0, notice.count);
    SendRecords<NotifyCode::MessageRemoved>(sessionId, messageId);
    EXPECT_EQ(row, helper.FindMessageItem(L"st"));
    ASSERT_EQ(1, notice.count);
    EXPECT_EQ(0, notice.marked);
    EXPECT_EQ(sessionId, notice.sessionId);
    EXPECT_EQ(row->GetServerTimeMs(), notice.timeMs);
}

// The starred page's helper offers neither edit nor delete on the user's
// own text, whatever the row passes; the conversation's helper does. Both
// offer the star entry the message's state asks for (98 once starred).
TEST_F(MessageMenuKinds, AStarredListNeverEditsOrDeletesAText) {
    CStarredMessageListHelper starred;
    starred.SetPaintManager(&host->pm);
    starred.Attach(nullptr, Text(), &menu);
    for (bool isStarred : {false, true}) {
        ns_qumo_messager::qMessageInfo message = Message(isStarred ? L"kept" : L"mine", 0, true);
        message.starred = isStarred ? 1 : 0;
        message.time -= isStarred ? 60 : 0;  // stars go by server time
        CMessageItemBase* row = Build(message);
        ASSERT_NE(row, nullptr);
        for (IMessageContextMenuSink* sink : {static_cast<IMessageContextMenuSink*>(&helper),
                                              static_cast<IMessageContextMenuSink*>(&starred)}) {
            const bool conversation = sink == static_cast<IMessageContextMenuSink*>(&helper);
            SCOPED_TRACE(std::string(conversation ? "conversation" : "starred list") + (isStarred ? ", starred" : ""));
            ::PostMessageW(host->GetHWND(), WM_KEYDOWN, VK_ESCAPE, 1);
            ASSERT_TRUE(sink->PrepareContextMenu());
            EXPECT_EQ(1, sink->ShowContextMenu(sampleids::kBen, message.id, 0, row, Text(), 0, row, 0));
            EXPECT_EQ(isStarred, menu.FindItem(kMenuUnstar) != nullptr);
            EXPECT_EQ(!isStarred, menu.FindItem(kMenuStar) != nullptr);
            EXPECT_EQ(conversation, menu.FindItem(kMenuDeleteMessage) != nullptr);
            if (!conversation) EXPECT_EQ(nullptr, menu.FindItem(kMenuEditText));
            menu.Close();
            vqtest::Pump();
        }
    }
}

}  // namespace
