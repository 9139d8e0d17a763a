#include <gtest/gtest.h>

#include <string>

#include "Cmm/CmmConvert.h"
#include "host/HostEnvironment.h"

namespace {

std::string N(const Cmm::CStringT<wchar_t>& text) { return Cmm::W2UTF8(text).c_str(); }

class HostChat : public ::testing::Test {
protected:
    HostChat() : env(HostSampleData::ShippedFile(L"host-sample-services.json", 0)) {}
    IHostMessenger& M() { return env.App().Messenger(); }
    HostEnvironment env;
};

// The shipped sample: one counted conversation (Ben Ortiz, 2 unread), the
// others only marked unread; a group and a channel with owners; messages of
// every kind the chat services branch on; a do-not-disturb schedule.
TEST_F(HostChat, TheShippedSampleHasTheChatTheDemoShows) {
    int counted = 0, marked = 0;
    for (int i = 0; i < M().GetSessionCount(); ++i) {
        IHostChatSession* s = M().GetSessionAt(i);
        ASSERT_NE(s, nullptr);
        counted += s->GetUnreadCountAll() + s->GetMentionCount();
        marked += s->IsMarkedUnread();
    }
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(marked, 2);
    EXPECT_EQ(M().FindSession(L"BEN.ortiz@chat.kovrano.test")->GetUnreadCount(), 2);

    IHostGroup* channel = M().GetGroup(L"channel-design@conference.kovrano.test");
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->IsChannel());
    EXPECT_EQ(N(channel->GetOwnerJid()), "chen.wei@chat.kovrano.test");
    EXPECT_FALSE(channel->AmIOwner());
    EXPECT_TRUE(M().GetGroup(L"group-launch@conference.kovrano.test")->AmIOwner());

    std::set<int> types;
    bool threadReply = false, mine = false, styled = false, meetingLink = false;
    for (int i = 0; i < M().GetSessionCount(); ++i) {
        IHostChatSession* s = M().GetSessionAt(i);
        for (int j = 0; j < s->GetMessageCount(); ++j) {
            IHostMessage* m = s->GetMessageAt(j);
            types.insert(m->GetType());
            threadReply = threadReply || m->IsThreadReply();
            mine = mine || m->GetSenderJid() == L"ada.lind@chat.kovrano.test";
            HostFontStyles styles;
            m->GetFontStyles(styles);
            styled = styled || !styles.empty();
            meetingLink = meetingLink || m->GetBodyText().Find(L"https://kovrano.test/join/") != nullptr;
        }
    }
    EXPECT_EQ(types, (std::set<int>{0, 1, 10, 12, 20}));
    EXPECT_TRUE(threadReply && mine && styled && meetingLink);

    DndSchedule dnd;
    ASSERT_TRUE(env.App().ChatView().GetDndSchedule(dnd, 0));
    EXPECT_EQ(dnd.off, 0);
    EXPECT_EQ(dnd.fromHour * 100 + dnd.fromMinute, 2200);
    EXPECT_EQ(dnd.toHour * 100 + dnd.toMinute, 730);
    EXPECT_EQ(M().GetChatMode(), 1);
}

TEST_F(HostChat, LookupsFindByIdIgnoringCaseAndRecordEveryCall) {
    env.Log().Clear();
    IHostBuddy* ben = M().FindBuddy(L"Ben.Ortiz@chat.kovrano.test", 0, 0);
    ASSERT_NE(ben, nullptr);
    EXPECT_EQ(N(ben->GetDisplayName()), "Ben Ortiz");
    EXPECT_EQ(ben, M().FindBuddy(L"ben.ortiz@chat.kovrano.test", 0, 0));  // one object per contact
    EXPECT_EQ(M().FindBuddy(L"frida.berg@chat.kovrano.test", 0, 0), nullptr);
    IHostBuddy* frida = M().GetBuddyDirectory()->FindBuddy(L"frida.berg@chat.kovrano.test");
    ASSERT_NE(frida, nullptr);
    EXPECT_EQ(N(frida->GetDisplayName()), "Frida Berg");
    EXPECT_EQ(N(M().GetMyself()->GetJid()), "ada.lind@chat.kovrano.test");
    EXPECT_EQ(M().FindBuddy(L"", 0, 0), nullptr);
    EXPECT_EQ(M().GetGroup(L"nobody"), nullptr);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.FindBuddy"), L"Ben.Ortiz@chat.kovrano.test,0,0");
    EXPECT_EQ(env.Log().ArgsOf("Buddy.GetDisplayName"), L"ben.ortiz@chat.kovrano.test");
    EXPECT_TRUE(env.Log().WasCalled("Directory.FindBuddy"));

    // A known contact gets a session when asked, an unknown id none; only
    // listed sessions are found.
    EXPECT_EQ(M().FindSession(L"dana.kim@chat.kovrano.test"), nullptr);
    const int before = M().GetSessionCount();
    IHostChatSession* dana = M().GetSession(L"dana.kim@chat.kovrano.test");
    ASSERT_NE(dana, nullptr);
    EXPECT_EQ(M().GetSessionCount(), before + 1);
    EXPECT_FALSE(M().IsSessionListed(L"dana.kim@chat.kovrano.test"));
    EXPECT_EQ(dana->GetBuddy(), M().FindBuddy(L"dana.kim@chat.kovrano.test", 0, 0));
    EXPECT_EQ(M().GetSession(L"stranger@x"), nullptr);

    IHostChatSession* launch = M().FindSession(L"group-launch@conference.kovrano.test");
    EXPECT_EQ(launch->GetBuddy(), nullptr);
    EXPECT_EQ(N(launch->GetMessageById(L"m-12")->GetThreadParentId()), "m-10");
    EXPECT_EQ(launch->GetMessageById(L"missing"), nullptr);
    EXPECT_EQ(launch->GetMessageAt(99), nullptr);
    EXPECT_EQ(launch->GetMessageAt(-1), nullptr);
    IHostMessage* file = launch->GetMessageById(L"m-14");
    int32_t size = 0, transfer[5] = {};
    Cmm::CStringT<wchar_t> name;
    EXPECT_EQ(file->GetFileInfo(size, name), 1);
    EXPECT_EQ(size, 248331);
    EXPECT_EQ(file->GetTransferRecord(transfer), 1);
    EXPECT_EQ(transfer[0], 4);
    EXPECT_EQ(launch->GetMessageById(L"m-11")->GetFileInfo(size, name), 0);
}

TEST_F(HostChat, ObjectsTheHostCanBeWithoutAnswerNull) {
    HostMessenger& m = env.App().Messenger();
    m.chat.hasThreadData = m.chat.hasDirectory = m.chat.hasMyself = m.chat.hasEmojiCollector = false;
    EXPECT_EQ(M().GetThreadData(), nullptr);
    EXPECT_EQ(M().GetBuddyDirectory(), nullptr);
    EXPECT_EQ(M().GetMyself(), nullptr);
    EXPECT_EQ(M().CreateEmojiCollector(), nullptr);
    for (HostService s : {HostService::InvitationParser, HostService::CallHistory, HostService::FileTransferService,
                          HostService::ServiceB, HostService::WebAddressProvider, HostService::ChatViewSettings,
                          HostService::ChatServices})
        env.App().SetServiceAvailable(s, false);
    IHVPTAppAPI& api = env.App();
    EXPECT_EQ(api.GetInvitationParser(), nullptr);
    EXPECT_EQ(api.GetCallHistory(), nullptr);
    EXPECT_EQ(api.GetFileTransferService(), nullptr);
    EXPECT_EQ(api.GetServiceB(), nullptr);
    EXPECT_EQ(api.GetWebAddressProvider(), nullptr);
    EXPECT_EQ(api.GetChatViewSettings(), nullptr);
    EXPECT_EQ(api.GetChatContentService(), nullptr);
    env.Conf().SetIncomingCallHandlerAvailable(false);
    EXPECT_EQ(env.Conf().GetIncomingCallHandler(), nullptr);
    // The meeting control is a face of the application object.
    EXPECT_NE(dynamic_cast<IHostMeetingControl*>(&api), nullptr);
    EXPECT_NE(dynamic_cast<IHostMeetingPrefs*>(&api), nullptr);
}

TEST_F(HostChat, ATakenSendIsStoredAsMineARefusedOneIsNot) {
    HostMessenger& m = env.App().Messenger();
    IHostEmojiCollector* collector = M().CreateEmojiCollector();
    ASSERT_NE(collector, nullptr);
    HostEmojiRange smile;
    smile.code = L":smile:";
    collector->Add(smile);
    SendMessageParams params;
    params.sessionId = L"group-launch@conference.kovrano.test";
    params.body = L"@all ship it";
    params.mentions.push_back(HostMention{L"group-launch@conference.kovrano.test.atall", 0, 3, 2});
    params.emojiCollector = collector;
    SendMessageResult result;
    const int before = M().FindSession(params.sessionId)->GetMessageCount();
    EXPECT_EQ(M().SendMessage(params, result), 0);
    EXPECT_FALSE(result.texts[1].IsEmpty());
    IHostMessage* sent = M().FindSession(params.sessionId)->GetMessageById(result.texts[1]);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->GetAltMessageId(), result.texts[2]);
    EXPECT_EQ(N(sent->GetSenderJid()), "ada.lind@chat.kovrano.test");
    EXPECT_EQ(N(m.LastSend().mentions[0].jid), "group-launch@conference.kovrano.test.atall");
    EXPECT_EQ(m.CollectedEmoji().size(), 1u);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SendMessage"),
              L"0,group-launch@conference.kovrano.test,body=\"@all ship it\","
              L"@group-launch@conference.kovrano.test.atall[0:3]k2,emoji[-1:-1]:smile:,e2e=0,preview=0");

    m.chat.sendResult = 5;
    SendMessageResult refused;
    EXPECT_EQ(M().SendMessage(params, refused), 5);
    EXPECT_TRUE(refused.texts[1].IsEmpty());
    EXPECT_EQ(M().FindSession(params.sessionId)->GetMessageCount(), before + 1);
    EXPECT_EQ(m.SendCount(), 2);
}

TEST_F(HostChat, NotificationSettingsKeepWhatTheyAreGivenUnlessRefused) {
    IHostChatSettings& settings = env.App().ChatView();
    EXPECT_EQ(settings.SetSessionLevels({{L"ben.ortiz@chat.kovrano.test", 3}}), 1);
    std::vector<SessionNotifyEntry> list;
    ASSERT_TRUE(settings.GetLevel3Sessions(list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(N(list[0].sessionId), "ben.ortiz@chat.kovrano.test");
    ASSERT_TRUE(settings.GetLeveledSessions(list));
    EXPECT_EQ(list.size(), 2u);  // the sample's channel at level 2 too
    EXPECT_EQ(settings.ResetSessionLevels(list), 1);
    ASSERT_TRUE(settings.GetLeveledSessions(list));
    EXPECT_TRUE(list.empty());

    NotifyModeRecord mode{{1, 4, 1}};
    EXPECT_EQ(settings.SetNotifyMode(mode), 1);
    NotifyModeRecord read;
    ASSERT_TRUE(settings.GetNotifyMode(read, 0));
    EXPECT_EQ(read.values[1], 4);
    int d = -1;
    EXPECT_EQ(settings.SetValueH(3), 1);
    ASSERT_TRUE(settings.GetValueD(d, 0));
    EXPECT_EQ(d, 0);

    env.App().ChatView().answers = 0;
    EXPECT_EQ(settings.SetSessionLevels({{L"x", 2}}), 0);
    EXPECT_FALSE(settings.GetNotifyMode(read, 0));
    EXPECT_FALSE(settings.GetLeveledSessions(list));
}

TEST_F(HostChat, TheInvitationParserReadsJoinLinks) {
    IHVInvitationParser* parser = env.App().GetInvitationParser();
    ASSERT_NE(parser, nullptr);
    MeetingInvitationRecord record;
    record.text = L"Join: https://kovrano.test/join/81234567890?pwd=abc123 today";
    EXPECT_EQ(parser->ParseMeetingInvitation(record), 1);
    EXPECT_EQ(N(record.meetingNumber), "81234567890");
    EXPECT_EQ(N(record.password), "abc123");
    EXPECT_EQ(N(record.joinUrl), "https://kovrano.test/join/81234567890?pwd=abc123");
    MeetingInvitationRecord none;
    none.text = L"see https://kovrano.test/join/ soon";
    EXPECT_EQ(parser->ParseMeetingInvitation(none), 0);
    EXPECT_TRUE(none.meetingNumber.IsEmpty());
}

TEST_F(HostChat, TheAudioPlayerPlaysOneFileAtATime) {
    IHVIncomingCallHandler* player = env.Conf().GetIncomingCallHandler();
    int id = 0;
    EXPECT_EQ(player->PlayFile(L"C:\\voice.amr", id), 0);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(player->StopPlayback(2), 0);
    EXPECT_EQ(player->StopPlayback(1), 1);
    EXPECT_EQ(player->StopPlayback(1), 0);
    env.Conf().playAnswer = 7;
    EXPECT_EQ(player->PlayFile(L"C:\\voice.amr", id), 7);
}

// The path policy refuses what it covers and does not allow; file objects
// carry their local path, transfer state, kind and name; conversations
// have data folders.
TEST_F(HostChat, PathPolicyFileObjectDetailsAndDataFolders) {
    IHVFilePathQuery* policy = env.App().GetFilePathQuery();
    auto& services = env.App().ChatServices();
    EXPECT_FALSE(policy->IsPathCovered(L"C:\\held\\a.png"));
    services.coveredPathPrefixes = {L"c:\\HELD\\"};
    services.allowedPathPrefixes = {L"c:\\held\\done\\"};
    EXPECT_TRUE(policy->IsPathCovered(L"C:\\held\\a.png"));
    EXPECT_FALSE(policy->IsPathAllowed(L"C:\\held\\a.png"));
    EXPECT_TRUE(policy->IsPathAllowed(L"C:\\Held\\Done\\a.png"));
    EXPECT_FALSE(policy->IsPathCovered(L"C:\\other\\a.png"));

    auto& files = env.App().FileObjects();
    IHVFileObjectProvider* provider = env.App().GetFileObjectProvider();
    files.AddFile(L"f1", L"C:\\files\\report.pdf");
    void* object = provider->GetFileObject(L"f1");
    ASSERT_NE(object, nullptr);
    Cmm::CStringT<wchar_t> name;
    EXPECT_TRUE(provider->GetFileObjectName(object, name));
    EXPECT_EQ(N(name), "report.pdf");
    EXPECT_EQ(N(provider->GetFileObjectLocalPath(object)), "C:\\files\\report.pdf");
    EXPECT_EQ(provider->GetFileObjectState(object), 1);
    EXPECT_EQ(provider->GetFileObjectKind(object), 0);
    files.SetFileDetails(L"f1", 0, 1, L"Q3 report.pdf");
    EXPECT_TRUE(provider->GetFileObjectName(object, name));
    EXPECT_EQ(N(name), "Q3 report.pdf");
    EXPECT_EQ(provider->GetFileObjectState(object), 0);
    EXPECT_EQ(provider->GetFileObjectKind(object), 1);
    provider->ReleaseFileObject(object);
    EXPECT_EQ(provider->GetFileObjectState(nullptr), 0);
    EXPECT_TRUE(provider->GetFileObjectLocalPath(nullptr).IsEmpty());

    env.App().Messenger().sessionDataFolders[L"s1"] = L"C:\\data\\s1";
    EXPECT_EQ(N(M().GetSessionDataFolder(L"s1")), "C:\\data\\s1");
    EXPECT_TRUE(M().GetSessionDataFolder(L"s2").IsEmpty());
}

// The sample file's file objects, path policy and data folders reach the
// provider, the policy object and the messenger.
TEST_F(HostChat, TheShippedSampleHasFilesAPathPolicyAndDataFolders) {
    IHVFileObjectProvider* provider = env.App().GetFileObjectProvider();
    void* sketch = provider->GetFileObject(L"file-ben-sketch");
    ASSERT_NE(sketch, nullptr);
    Cmm::CStringT<wchar_t> name;
    EXPECT_TRUE(provider->GetFileObjectName(sketch, name));
    EXPECT_EQ(N(name), "Ben's sketch.png");
    EXPECT_EQ(provider->GetFileObjectState(sketch), 0);
    EXPECT_EQ(provider->GetFileObjectKind(sketch), 1);
    // A file still being received is covered by the policy and not allowed.
    IHVFilePathQuery* policy = env.App().GetFilePathQuery();
    const Cmm::CStringT<wchar_t> path = provider->GetFileObjectLocalPath(sketch);
    EXPECT_TRUE(policy->IsPathCovered(path));
    EXPECT_FALSE(policy->IsPathAllowed(path));
    provider->ReleaseFileObject(sketch);
    void* banner = provider->GetFileObject(L"file-launch-banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(provider->GetFileObjectState(banner), 1);
    EXPECT_EQ(provider->GetFileObjectKind(banner), 1);
    EXPECT_FALSE(policy->IsPathCovered(provider->GetFileObjectLocalPath(banner)));
    provider->ReleaseFileObject(banner);
    EXPECT_FALSE(M().GetSessionDataFolder(L"ben.ortiz@chat.kovrano.test").IsEmpty());
    EXPECT_TRUE(M().GetSessionDataFolder(L"chen.wei@chat.kovrano.test").IsEmpty());
}

TEST(HostSampleChat, FileObjectsWithoutIdOrWithBadNumbersAreSkippedOrTakeDefaults) {
    HostSampleData data;
    ASSERT_TRUE(data.LoadFromText(R"({
      "fileObjects": [{"path": "C:\\no-id.png"}, {"id": "f", "path": "C:\\f.png", "state": "done", "kind": 1.5},
                      "not an object"],
      "pathPolicy": {"covered": ["C:\\in\\", 7], "allowed": "C:\\in\\ok\\"},
      "sessions": [{"id": "s", "dataFolder": "C:\\data\\s"}, {"id": "t", "dataFolder": 3}, {"dataFolder": "C:\\x"}]
    })", 0));
    ASSERT_EQ(data.fileObjects.size(), 1u);
    EXPECT_EQ(N(data.fileObjects[0].id), "f");
    EXPECT_EQ(data.fileObjects[0].state, 1);
    EXPECT_EQ(data.fileObjects[0].kind, 0);
    EXPECT_EQ(data.refused.size(), 2u);
    ASSERT_EQ(data.coveredPathPrefixes.size(), 1u);
    EXPECT_EQ(N(data.coveredPathPrefixes[0]), "C:\\in\\");
    EXPECT_TRUE(data.allowedPathPrefixes.empty());
    ASSERT_EQ(data.sessionDataFolders.size(), 1u);
    EXPECT_EQ(N(data.sessionDataFolders[L"s"]), "C:\\data\\s");
}

TEST(HostSampleChat, BadChatFieldsAreRefusedOrTakeTheirDefaults) {
    HostSampleData data;
    ASSERT_TRUE(data.LoadFromText(R"({
        "contacts": [{"jid": "a@x", "markA": "yes", "commands": [null, {"name": "go"}]}],
        "sessions": [{"id": "s", "messages": [
            {"id": "1", "type": null, "styles": {"1": [[0, 2], [5]], "x": [[1, 1]]}, "mentions": [7]},
            {"id": "2", "file": {"size": -1, "transfer": [1, "a", 3]}, "emoji": [{"start": 2}]}]}],
        "chatSettings": {"dnd": "true;25:00to07:30"}
    })", 0));
    ASSERT_EQ(data.messages.size(), 2u);
    EXPECT_EQ(data.messages[0].type, 0);
    ASSERT_EQ(data.messages[0].fontStyles.size(), 1u);
    EXPECT_EQ(data.messages[0].fontStyles[1].size(), 1u);
    EXPECT_TRUE(data.messages[0].mentions.empty());
    EXPECT_EQ(data.messages[1].transfer[1], 0);
    EXPECT_EQ(data.messages[1].emojiRanges[0].end, -1);
    EXPECT_EQ(data.contacts[0].marks[0], 0);
    EXPECT_EQ(data.contacts[0].commands.size(), 1u);
    EXPECT_EQ(data.chat.hasDnd, 0);
    bool dndRefused = false, markRefused = false;
    for (const std::string& line : data.refused) {
        dndRefused = dndRefused || line.find("chatSettings.dnd") != std::string::npos;
        markRefused = markRefused || line.find("contacts[0].markA") != std::string::npos;
    }
    EXPECT_TRUE(dndRefused && markRefused);
}

}  // namespace

TEST_F(HostChat, ThreadUnreadFiguresAreReadAndAcknowledgedByKey) {
    const wchar_t ben[] = L"ben.ortiz@chat.kovrano.test";
    ns_qumo_messager::qSessionInfo* record = env.App().Messenger().SessionRecord(ben);
    ASSERT_NE(record, nullptr);
    record->threadUnread[-2] = {1, 2, 3};
    record->threadUnread[0x123456789LL] = {0, 4, 5};
    IHostChatSession* session = M().FindSession(ben);
    ASSERT_NE(session, nullptr);
    HostThreadUnreadMap map;
    session->GetThreadUnreadMap(map);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[-2].count, 2);
    EXPECT_EQ(map[0x123456789LL].lastReadTime, 5);
    env.Log().Clear();
    // The key comes as low and high halves; a negative key too.
    EXPECT_EQ(session->AcknowledgeThread(0x23456789u, 0x1u), 1);
    EXPECT_EQ(env.Log().ArgsOf("Session.AcknowledgeThread"), std::wstring(ben) + L",4886718345");
    EXPECT_EQ(session->AcknowledgeThread(0xFFFFFFFEu, 0xFFFFFFFFu), 1);
    EXPECT_TRUE(record->threadUnread.empty());
    record->acknowledgeResult = 0;
    EXPECT_EQ(session->AcknowledgeThread(7, 0), 0);  // a refused acknowledgement is answered as such
}
