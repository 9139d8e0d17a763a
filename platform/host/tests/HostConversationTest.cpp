#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "host/HostEnvironment.h"

// What an open conversation asks the messenger besides the chat list's
// questions: the draft kept for a session, the messages changed on the
// server, and whether older messages exist.

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

const char kData[] = R"({
  "user": {"jid": "me@chat.test", "displayName": "Me"},
  "contacts": [{"jid": "ann@chat.test", "name": "Ann Bell"}],
  "groups": [{"id": "team@conf.test", "name": "Team", "members": ["me@chat.test", "ann@chat.test"]}],
  "sessions": [
    {"id": "ann@chat.test", "name": "Ann Bell", "draft": "see you", "draftTime": 1799999000,
     "messages": [{"id": "m1", "from": "ann@chat.test", "body": "hi", "time": 1799990000}]},
    {"id": "team@conf.test", "name": "Team", "group": true, "messages": []}
  ]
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

TEST_F(HostConversation, OlderMessagesAreReportedForTheSessionsSaid) {
    IHostThreadData* threads = M().GetThreadData();
    ASSERT_NE(threads, nullptr);
    EXPECT_EQ(threads->HasOlderMessages(L"ann@chat.test", L"m1"), 0);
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

// Cloud storages are offered in the script's order, and only a kind with a
// link answers one.
TEST_F(HostConversation, CloudStoragesAndTheirLinksComeFromTheScript) {
    std::vector<int32_t> kinds = {9};
    M().GetCloudStorageKinds(kinds);
    EXPECT_TRUE(kinds.empty());
    M().chat.cloudStorageKinds = {3, 1};
    M().chat.cloudStorageLinks[1] = L"https://drive.test/pick";
    M().GetCloudStorageKinds(kinds);
    EXPECT_EQ(kinds, (std::vector<int32_t>{3, 1}));
    struct Case {
        int32_t kind;
        const char* link;
        int answer;
    };
    for (const Case& c : {Case{1, "https://drive.test/pick", 1}, Case{3, "", 0}, Case{7, "", 0}}) {
        HostText out = L"stale";
        HostCloudLinkRequest request;
        request.kind = c.kind;
        request.sessionId = L"ann@chat.test";
        request.threadId = L"t-1";
        EXPECT_EQ(M().GetCloudStorageLink(request, out), c.answer) << c.kind;
        EXPECT_EQ(N(out), c.link) << c.kind;
    }
    EXPECT_EQ(env.Log().ArgsOf("Messenger.GetCloudStorageLink"), L"1,ann@chat.test,t-1");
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
    M().chat.defaultRobot = L"bot@chat.test";
    EXPECT_EQ(N(M().GetDefaultRobotJid()), "bot@chat.test");
}

}  // namespace
