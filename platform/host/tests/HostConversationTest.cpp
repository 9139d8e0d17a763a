#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "TestPaths.h"
#include "host/HostEnvironment.h"

// What an open conversation asks the messenger besides the chat list's
// questions: the draft kept for a session, the messages changed on the
// server, whether older messages exist, the panel's commands, cloud storages
// and data folders; and what the messenger records of a send and answers.

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

const char kData[] = R"({
  "user": {"jid": "me@chat.test", "displayName": "Me"},
  "contacts": [{"jid": "ann@chat.test", "name": "Ann Bell"}],
  "groups": [{"id": "team@conf.test", "name": "Team", "members": ["me@chat.test", "ann@chat.test"],
              "infoPanelOpen": true}],
  "sessions": [
    {"id": "ann@chat.test", "name": "Ann Bell", "draft": "see you", "draftTime": 1799999000,
     "dataFolder": "C:\\ann-files",
     "messages": [{"id": "m1", "from": "ann@chat.test", "body": "hi", "time": 1799990000}]},
    {"id": "team@conf.test", "name": "Team", "group": true, "messages": [
      {"id": "t1", "from": "ann@chat.test", "body": "@Me look", "time": 1799990100,
       "mentions": [{"jid": "me@chat.test", "start": 0, "end": 3, "kind": 1}]},
      {"id": "t2", "from": "ann@chat.test", "body": "@all look", "time": 1799990200, "mark": 1,
       "mentions": [{"jid": "team@conf.test", "start": 0, "end": 4, "kind": 2}]},
      {"id": "t3", "from": "ann@chat.test", "body": "@Ann read", "time": 1799990300, "read": 1,
       "mentions": [{"jid": "me@chat.test", "start": 0, "end": 4, "kind": 1}]},
      {"id": "t4", "from": "me@chat.test", "body": "@all mine", "time": 1799990400, "thread": "t1", "mark": 1,
       "mentions": [{"jid": "team@conf.test", "start": 0, "end": 4, "kind": 2}]}]}
  ],
  "conversation": {"cloudStorages": [3, "box", 1, 2.5], "cloudLinks": {"1": "https://drive.test/pick", "x": "y"},
                   "sendResults": [0, 7], "defaultRobot": "bot@chat.test"}
})";

class HostConversation : public ::testing::Test {
protected:
    HostConversation() : env(Load()) {}
    static HostSampleData Load() {
        HostSampleData d;
        EXPECT_TRUE(d.LoadFromText(kData, 1800000000));
        return d;
    }
    HostMessenger& M() { return env.App().Messenger(); }
    int Send(SendMessageParams& params, Text* id = nullptr) {
        SendMessageResult result;
        const int answer = M().SendMessage(params, result);
        if (id) *id = result.texts[1];
        return answer;
    }
    // A new emoji collector holding one emoji.
    IHostEmojiCollector* CollectorOf(int32_t start, int32_t end, const wchar_t* code) {
        IHostEmojiCollector* collector = M().CreateEmojiCollector();
        HostEmojiRange emoji;
        emoji.start = start;
        emoji.end = end;
        emoji.code = code;
        collector->Add(emoji);
        return collector;
    }
    HostEnvironment env;
};

TEST_F(HostConversation, TheDraftAndItsTimeAreKeptUntilReplaced) {
    IHostChatSession* session = M().FindSession(L"ann@chat.test");
    ASSERT_NE(session, nullptr);
    HostText draft;
    session->GetStoredDraft(draft);
    EXPECT_EQ(N(draft), "see you");
    EXPECT_EQ(session->GetStoredDraftTime(), 1799999000);
    session->SetStoredDraft(L"");
    session->SetStoredDraftTime(0);
    session->GetStoredDraft(draft);
    EXPECT_EQ(N(draft), "");
    EXPECT_EQ(session->GetStoredDraftTime(), 0);
    session->SetStoredDraftTime(-5);  // stored as given: the caller's stamp
    EXPECT_EQ(session->GetStoredDraftTime(), -5);
}

TEST_F(HostConversation, ChangedMessagesAnswerOnceTheMessengerCanTell) {
    std::map<Text, std::vector<Text>> changed;
    M().chat.changedMessages[L"ann@chat.test"] = {L"m1"};
    M().chat.changedUnknownCalls = 1;
    changed[L"stale"] = {L"x"};
    EXPECT_FALSE(M().GetChangedMessages(changed));
    EXPECT_TRUE(changed.empty());
    ASSERT_TRUE(M().GetChangedMessages(changed));
    EXPECT_EQ(changed, (std::map<Text, std::vector<Text>>{{L"ann@chat.test", {L"m1"}}}));
}

TEST_F(HostConversation, OlderMessagesAreReportedFromTheDataAndForTheSessionsSaid) {
    IHostThreadData* threads = M().GetThreadData();
    ASSERT_NE(threads, nullptr);
    EXPECT_EQ(threads->HasOlderMessages(L"ann@chat.test", L"m1"), 0);
    // Below a conversation's newer message lie its older ones; a thread
    // reply (t4) or an unknown message has none of the page's.
    const struct { const wchar_t* message; int older; } team[] = {
        {L"t1", 0}, {L"t2", 1}, {L"t3", 1}, {L"t4", 0}, {L"nope", 0}, {L"", 0}};
    for (const auto& row : team)
        EXPECT_EQ(threads->HasOlderMessages(L"team@conf.test", row.message), row.older) << N(row.message);
    M().chat.olderMessagesIn.insert(L"ann@chat.test");
    EXPECT_EQ(threads->HasOlderMessages(L"ann@chat.test", L"m1"), 1);
    EXPECT_EQ(threads->HasOlderMessages(L"bo@chat.test", L""), 0);
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.HasOlderMessages"), L"ann@chat.test,m1");
}

TEST_F(HostConversation, TheUsersReactionsChangeTheCountsOnce) {
    IHostThreadData* threads = M().GetThreadData();
    ASSERT_NE(threads, nullptr);
    M().chat.reactions[L"ann@chat.test|m1"][L"\U0001F44D"] = ReactionInfo{L"\U0001F44D", 2, 1700000000000, 0};
    HostText text;
    EXPECT_EQ(threads->AddReaction(L"ann@chat.test", L"m1", L"\U0001F44D", text), 1);
    EXPECT_EQ(threads->AddReaction(L"ann@chat.test", L"m1", L"\U0001F44D", text), 1);  // already own
    EXPECT_EQ(threads->AddReaction(L"ann@chat.test", L"m1", L"", text), 0);
    ReactionMap map;
    threads->GetReactions(1, L"ann@chat.test", L"m1", map, text);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->second.count, 3);
    EXPECT_EQ(map.begin()->second.own, 1);
    // Removing the user's reaction twice takes one off; the last one goes.
    EXPECT_EQ(threads->RemoveReaction(L"ann@chat.test", L"m1", L"\U0001F44D", text), 1);
    EXPECT_EQ(threads->RemoveReaction(L"ann@chat.test", L"m1", L"\U0001F44D", text), 0);
    EXPECT_EQ(threads->AddReaction(L"ann@chat.test", L"m1", L"\u2764", text), 1);
    EXPECT_EQ(threads->RemoveReaction(L"ann@chat.test", L"m1", L"\u2764", text), 1);
    threads->GetReactions(1, L"ann@chat.test", L"m1", map, text);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->second.count, 2);
    EXPECT_EQ(map.begin()->second.own, 0);
}

TEST_F(HostConversation, ACountSyncClearsTheMessagesItNames) {
    IHostThreadData* threads = M().GetThreadData();
    ASSERT_NE(threads, nullptr);
    M().chat.reactionSyncNeeded = {L"ann@chat.test|m1", L"ann@chat.test|m2"};
    EXPECT_EQ(threads->NeedsReactionSync(L"ann@chat.test", L"m1"), 1);
    HostText text;
    threads->SyncReactionCounts(L"ann@chat.test", {L"m1", L"m1"}, text);
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.SyncReactionCounts"), L"ann@chat.test,m1;m1");
    EXPECT_EQ(threads->NeedsReactionSync(L"ann@chat.test", L"m1"), 0);
    EXPECT_EQ(threads->NeedsReactionSync(L"ann@chat.test", L"m2"), 1);
    // Reactors: an error text while the list is not ready.
    ReactorMap reactors;
    M().chat.reactors[L"ann@chat.test|m1"][L"x"] = {ReactorEntry{L"Ann Bell", 5}};
    M().chat.reactorsPending = 1;
    EXPECT_EQ(threads->GetReactors(1, L"ann@chat.test", L"m1", L"x", reactors, text), 0);
    EXPECT_FALSE(text.IsEmpty());
    M().chat.reactorsPending = 0;
    EXPECT_EQ(threads->GetReactors(0, L"ann@chat.test", L"m1", L"x", reactors, text), 1);
    EXPECT_TRUE(text.IsEmpty());
    ASSERT_EQ(reactors.size(), 1u);
    EXPECT_EQ(N(reactors.begin()->second[0].displayName), "Ann Bell");
}

// A panel's slash commands: a recorded command is the last one sent, and a
// robot's command is taken or refused as scripted.
TEST_F(HostConversation, SlashCommandsAreRecordedAndRobotCommandsFollowTheScript) {
    M().RecordSlashCommand(HostSlashCommandRecord{L"bot@chat.test", L"/poll new Lunch?", L""});
    EXPECT_EQ(N(M().GetLastSlashCommand()), "/poll new Lunch?");
    EXPECT_EQ(env.Log().ArgsOf("Messenger.RecordSlashCommand"), L"bot@chat.test,/poll new Lunch?,");
    IHostChatSession* session = M().FindSession(L"ann@chat.test");
    ASSERT_NE(session, nullptr);
    HostText out = L"stale";
    EXPECT_EQ(session->SendCommand(L"/poll close", out, L"bot@chat.test"), 1);
    EXPECT_EQ(N(out), "");
    M().chat.commandAnswer = 0;
    EXPECT_EQ(session->SendCommand(L"/poll close", out, L"ann@chat.test"), 0);
    EXPECT_EQ(env.Log().ArgsOf("Session.SendCommand", 1), L"ann@chat.test,/poll close,ann@chat.test");
}

// The info panel's state is kept per session whatever the case of its id;
// a group answers it back, the script's default until the module spoke.
TEST_F(HostConversation, AGroupKeepsItsInfoPanelAsTheModuleLastSaid) {
    IHostGroup* group = M().GetGroup(L"team@conf.test");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->KeepsInfoPanelClosed(), 1);
    M().SetInfoPanelHidden(L"TEAM@conf.test", 0);
    EXPECT_EQ(group->KeepsInfoPanelClosed(), 0);
    M().SetInfoPanelHidden(L"team@conf.test", 5);
    EXPECT_EQ(group->KeepsInfoPanelClosed(), 1);
    M().chat.infoPanelClosedByDefault = 0;
    EXPECT_EQ(M().IsInfoPanelHidden(L"other@conf.test"), 0);
    EXPECT_EQ(group->KeepsInfoPanelClosed(), 1);
}

// A group whose record keeps its panel open answers so until the module
// speaks, once the script lets the groups' own flags count.
TEST_F(HostConversation, AGroupFlaggedOpenKeepsItsInfoPanelOpenWhileTheScriptLetsIt) {
    IHostGroup* group = M().GetGroup(L"team@conf.test");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->KeepsInfoPanelClosed(), 1) << "the script's default first";
    M().chat.groupInfoPanelFlags = 1;
    EXPECT_EQ(group->KeepsInfoPanelClosed(), 0);
    EXPECT_EQ(M().IsInfoPanelHidden(L"ann@chat.test"), 1) << "no group, no flag";
    M().SetInfoPanelHidden(L"team@conf.test", 1);
    EXPECT_EQ(group->KeepsInfoPanelClosed(), 1) << "the module's word wins";
}

// Syncs and group updates are only recorded; peer values come from the
// script by session, whatever the case.
TEST_F(HostConversation, PeerValuesSyncsAndGroupUpdates) {
    M().chat.peerValues[L"ann@chat.test"] = 4;
    EXPECT_EQ(M().GetSessionPeerValue(L"ANN@chat.test"), 4);
    EXPECT_EQ(M().GetSessionPeerValue(L"nobody@chat.test"), 0);
    M().RequestSessionSync({L"ann@chat.test"}, 1);
    M().RequestGroupUpdate(L"team@conf.test");
    EXPECT_EQ(env.Log().ArgsOf("Messenger.RequestSessionSync"), L"ann@chat.test;,1");
    EXPECT_EQ(env.Log().ArgsOf("Messenger.RequestGroupUpdate"), L"team@conf.test");
    EXPECT_EQ(N(M().GetDefaultRobotJid()), "bot@chat.test");  // the data's
}

// One line holds every argument: the body quoted and escaped, mentions with
// their positions and kinds, style ranges by kind, the emoji of the send's
// own collector, the end-to-end value, reply-to, file and preview size.
TEST_F(HostConversation, EverySendArgumentIsOnTheRecordedLine) {
    IHostEmojiCollector* other = M().CreateEmojiCollector();
    HostEmojiRange frown;
    frown.code = L":frowning:";
    other->Add(frown);  // another send's: not this one's
    IHostEmojiCollector* collector = CollectorOf(13, 13, L":smile:");
    SendMessageParams params;
    params.sessionId = L"team@conf.test";
    params.body = L"Ready \"now\"\r\nthe C:\\ :smile:";
    params.mentions = {HostMention{L"ann@chat.test", 0, 3, 1}, HostMention{L"team@conf.test.atall", 5, 8, 2}};
    params.fontStyles[1] = {HostStyleRange{0, 4}};
    params.fontStyles[2] = {HostStyleRange{6, 8}, HostStyleRange{10, 11}};
    params.emojiCollector = collector;
    params.policyFlag = 1;
    params.replyTo.messageId = L"m1";
    params.filePath = L"C:\\p.png";
    params.previewBytes = {1, 2, 3};
    Text id;
    ASSERT_EQ(Send(params, &id), 0);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SendMessage"),
              L"0,team@conf.test,body=\"Ready \\\"now\\\"\\r\\nthe C:\\\\ :smile:\","
              L"@ann@chat.test[0:3]k1,@team@conf.test.atall[5:8]k2,style1=[0:4],style2=[6:8][10:11],"
              L"emoji[13:13]:smile:,e2e=1,reply=m1,file=C:\\p.png,preview=3");
    // The stored message keeps the emoji, as the messenger's own record does.
    std::vector<HostEmojiRange> stored;
    IHostMessage* sent = M().FindSession(L"team@conf.test")->GetMessageById(id);
    ASSERT_NE(sent, nullptr);
    ASSERT_TRUE(sent->GetEmojiRanges(stored));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(N(stored[0].code), ":smile:");

    SendMessageParams bare;
    bare.sessionId = L"ann@chat.test";
    ASSERT_EQ(Send(bare), 7);  // the sample's second answer
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SendMessage", 1), L"0,ann@chat.test,body=\"\",e2e=0,preview=0");
}

// The printed line of a send holds the whole body: an emoji's code text
// (a character outside the basic plane) and a NUL cut it no longer, and the
// ranges after the body follow.
TEST_F(HostConversation, ThePrintedSendLineKeepsTheWholeBodyAndItsRanges) {
    IHostEmojiCollector* collector = CollectorOf(6, 7, L"\xDBC0\xDC00");
    static const wchar_t kBody[] = L"Ready \xDBC0\xDC00 \0now\u00e9";
    SendMessageParams params;
    params.sessionId = L"team@conf.test";
    params.body = Text(kBody, static_cast<int>(sizeof(kBody) / sizeof(wchar_t)) - 1);
    params.fontStyles[1] = {HostStyleRange{0, 4}};
    params.emojiCollector = collector;
    ASSERT_EQ(Send(params), 0);
    const HostCallLog::Call& call = env.Log().Calls()[env.Log().IndexOf("Messenger.SendMessage")];
    EXPECT_EQ(HostCallLog::Line(call),
              "Messenger.SendMessage(0,team@conf.test,body=\"Ready \xF4\x80\x80\x80 \\0now\xC3\xA9\","
              "style1=[0:4],emoji[6:7]\xF4\x80\x80\x80,e2e=0,preview=0)");
}

// The scripted answers are used up in order, then the standing answer
// holds; only a taken send is stored and answered with an id.
TEST_F(HostConversation, ScriptedRefusalsAnswerTheNextSendsInOrder) {
    M().chat.nextSendResults = {0, 7, 0};
    M().chat.sendResult = 5;
    const int answers[] = {0, 7, 0, 5};
    IHostChatSession* session = M().FindSession(L"ann@chat.test");
    for (int expected : answers) {
        const int before = session->GetMessageCount();
        SendMessageParams params;
        params.sessionId = L"ann@chat.test";
        params.body = L"hello";
        Text id = L"stale";
        EXPECT_EQ(Send(params, &id), expected);
        EXPECT_EQ(session->GetMessageCount(), before + (expected == 0 ? 1 : 0)) << expected;
        EXPECT_EQ(id.IsEmpty(), expected != 0) << expected;
    }
    EXPECT_EQ(M().SendCount(), 4);
}

// The "conversation" section: numbers that are not kinds and keys that are
// not numbers are refused one by one; the rest is the messenger's.
TEST_F(HostConversation, TheConversationSectionReachesTheMessenger) {
    std::vector<int32_t> kinds;
    M().GetCloudStorageKinds(kinds);
    EXPECT_EQ(kinds, (std::vector<int32_t>{3, 1}));
    HostCloudLinkRequest request;
    request.kind = 1;
    Text link;
    EXPECT_EQ(M().GetCloudStorageLink(request, link), 1);
    EXPECT_EQ(N(link), "https://drive.test/pick");
    EXPECT_EQ(N(M().GetDefaultRobotJid()), "bot@chat.test");
    EXPECT_EQ(M().chat.nextSendResults, (std::vector<int32_t>{0, 7}));
    // Only a kind with a link answers one.
    for (int32_t kind : {3, 7}) {
        request.kind = kind;
        link = L"stale";
        EXPECT_EQ(M().GetCloudStorageLink(request, link), 0) << kind;
        EXPECT_TRUE(link.IsEmpty()) << kind;
    }
    HostSampleData d;
    ASSERT_TRUE(d.LoadFromText(kData, 0));
    ASSERT_EQ(d.refused.size(), 3u);
    EXPECT_NE(d.refused[0].find("conversation.cloudStorages[1]"), std::string::npos) << d.refused[0];
    EXPECT_NE(d.refused[1].find("conversation.cloudStorages[3]"), std::string::npos) << d.refused[1];
    EXPECT_NE(d.refused[2].find("conversation.cloudLinks"), std::string::npos) << d.refused[2];
}

// Every session the messenger holds has a data folder, made when first
// asked for: its own, else one under the root named after its id; an
// unknown session has none.
TEST_F(HostConversation, EverySessionGetsADataFolderMadeOnFirstUse) {
    const std::wstring root = vqtest::MakeTempDir(L"data-folders") + L"Kovrano\\Data";
    M().dataFolderRoot = root.c_str();
    const Text team = M().GetSessionDataFolder(L"team@conf.test");
    EXPECT_EQ(std::wstring(team.c_str()), root + L"\\team@conf.test");
    EXPECT_NE(GetFileAttributesW(team.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_NE(GetFileAttributesW(team.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(N(M().GetSessionDataFolder(L"ann@chat.test")), "C:\\ann-files");
    EXPECT_TRUE(M().GetSessionDataFolder(L"nobody@chat.test").IsEmpty());
    EXPECT_TRUE(M().GetSessionDataFolder(L"").IsEmpty());
}

// The shipped sample: a robot conversation with two slash commands and its
// own folder, two cloud storages with links, a folder for every session.
TEST(HostConversationSample, TheShippedSampleHasTheConversationPanelsData) {
    HostEnvironment env(HostSampleData::ShippedFile(L"host-sample.json", 0));
    HostMessenger& m = env.App().Messenger();
    const wchar_t kBot[] = L"pollbot@bots.kovrano.test";
    IHostChatSession* robot = m.FindSession(kBot);
    ASSERT_NE(robot, nullptr);
    ASSERT_NE(robot->GetBuddy(), nullptr);
    EXPECT_TRUE(robot->GetBuddy()->IsRobot());
    std::vector<HostRobotCommand> commands;
    robot->GetBuddy()->GetCommands(commands);
    EXPECT_EQ(commands.size(), 2u);
    std::vector<int32_t> kinds;
    m.GetCloudStorageKinds(kinds);
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 3}));
    for (int32_t kind : kinds) {
        HostCloudLinkRequest request;
        request.kind = kind;
        Text link;
        EXPECT_EQ(m.GetCloudStorageLink(request, link), 1);
        EXPECT_EQ(N(link).rfind("https://", 0), 0u) << N(link);
    }
    for (int i = 0; i < m.GetSessionCount(); ++i) {
        const Text id = m.GetSessionAt(i)->GetId();
        EXPECT_FALSE(m.GetSessionDataFolder(id).IsEmpty()) << N(id);
    }
}

}  // namespace

// The unread and jump buttons' questions: unread, mentioning the user or
// everyone, the flagged list and the messages marked unread.
TEST_F(HostConversation, UnreadMentionsAreFlaggedAndMarkedMessagesListed) {
    IHostChatSession* session = M().FindSession(L"team@conf.test");
    ASSERT_NE(session, nullptr);
    struct Case {
        const wchar_t* id;
        int unread, everyone, me;
    };
    // The user's own message is never unread.
    const Case cases[] = {{L"t1", 1, 0, 1}, {L"t2", 1, 1, 0}, {L"t3", 0, 0, 1}, {L"t4", 0, 1, 0}};
    for (const Case& c : cases) {
        IHostMessage* message = session->GetMessageById(c.id);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->IsUnread(), c.unread) << N(c.id);
        EXPECT_EQ(message->MentionsEveryone(), c.everyone) << N(c.id);
        EXPECT_EQ(message->MentionsMe(), c.me) << N(c.id);
    }
    HostTextList flagged;
    session->GetFlaggedMessageIds(flagged);
    EXPECT_EQ(flagged, (HostTextList{L"t1", L"t2"}));

    std::vector<int64_t> times;
    ASSERT_TRUE(session->GetMarkedUnreadTimes(times));
    EXPECT_EQ(times, (std::vector<int64_t>{1799990200000, 1799990400000}));
    std::vector<HostMarkedUnreadRecord> records;
    ASSERT_TRUE(session->GetMarkedUnreadRecords(records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(N(records[1].messageId), "t4");
    EXPECT_EQ(N(records[1].threadId), "t1");
    EXPECT_EQ(records[1].isComment, 1);
    EXPECT_EQ(records[1].sendTimeMs, 1799990400000);
    // Read on screen: no longer flagged.
    session->GetMessageById(L"t1")->SetRead(1);
    session->GetFlaggedMessageIds(flagged);
    EXPECT_EQ(flagged, (HostTextList{L"t2"}));
}
