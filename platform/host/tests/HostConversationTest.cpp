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
  "sessions": [
    {"id": "ann@chat.test", "name": "Ann Bell", "draft": "see you", "draftTime": 1799999000,
     "messages": [{"id": "m1", "from": "ann@chat.test", "body": "hi", "time": 1799990000}]}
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

}  // namespace
