// The messenger's thread data: thread and comment pages answered at once or,
// as scripted, partly and completed later through the thread-data UI (or a
// request to ask again), reactions whose changes come back as events,
// comment drafts, thread states, and the call log.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTestTimers.h"
#include "host/HostEnvironment.h"
#include "sinks/MessengerCallbacks.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

std::string Join(const std::vector<Text>& ids) {
    std::string out;
    for (const Text& id : ids) out += (out.empty() ? "" : ",") + N(id);
    return out;
}

// A conversation of six messages (m2 a thread root with five comments), a
// reaction on m1, and the rule-made one of 150.
const char* kData = R"({
  "user": {"jid": "me@chat.test", "displayName": "Me Myself"},
  "sessions": [
    {"id": "g@conf.test", "name": "G", "group": true, "messages": [
      {"id": "m1", "from": "a@chat.test", "body": "one", "time": 1000,
       "reactions": [{"emoji": "👍", "by": [{"id": "ann@chat.test", "name": "Ann"}, "Bo"]},
                     {"emoji": "🎉", "count": 1000, "mine": 1, "by": [{"id": "me@chat.test", "name": "Me Myself"}]}]},
      {"id": "m2", "from": "b@chat.test", "body": "two", "time": 2000, "threadStart": 1, "replies": 5,
       "commentDraft": "half-typed"},
      {"id": "c1", "from": "a@chat.test", "body": "c1", "time": 2100, "thread": "m2"},
      {"id": "c2", "from": "a@chat.test", "body": "c2", "time": 2200, "thread": "m2"},
      {"id": "c3", "from": "a@chat.test", "body": "c3", "time": 2300, "thread": "m2"},
      {"id": "c4", "from": "a@chat.test", "body": "c4", "time": 2400, "thread": "m2"},
      {"id": "c5", "from": "a@chat.test", "body": "c5", "time": 2500, "thread": "m2"},
      {"id": "m3", "from": "a@chat.test", "body": "three", "time": 3000, "reactionSync": 1},
      {"id": "m4", "from": "b@chat.test", "body": "four", "time": 4000},
      {"id": "m5", "from": "a@chat.test", "body": "five", "time": 5000},
      {"id": "m0", "from": "b@chat.test", "body": "zero", "time": 500}
    ]},
    {"id": "long@conf.test", "name": "L", "group": true,
     "messages": [{"id": "root", "from": "a@chat.test", "body": "root", "time": 50000, "threadStart": 1,
                   "generate": {"count": 60, "from": ["b@chat.test"], "time": 50060, "step": 60, "text": "Reply"}}],
     "generate": {"count": 150, "from": ["a@chat.test", "b@chat.test"], "time": 100000, "step": 30, "text": "Note"}}
  ]
})";

// The thread-data UI as the module hears it.
class ThreadUI : public ns_qumo_messager::ThreadDataUI {
public:
    void OnThreadData(UINT_PTR a, UINT_PTR b) override {
        const auto* answer = reinterpret_cast<const ThreadSyncResult*>(b);
        events.push_back("thread:" + N(reinterpret_cast<const ThreadSyncParams*>(a)->sessionId) + ":" +
                         Join(answer->messageIds) + ":" + std::to_string(answer->flags) + ":" + N(answer->requestId) +
                         "|" + N(answer->secondRequestId));
    }
    void OnCommentData(UINT_PTR a, UINT_PTR b) override {
        const auto* answer = reinterpret_cast<const CommentSyncResult*>(b);
        events.push_back("comments:" + N(reinterpret_cast<const CommentSyncParams*>(a)->threadId) + ":" +
                         Join(answer->commentIds) + ":" + std::to_string(answer->flags) + ":" + N(answer->requestId) +
                         "|" + N(answer->secondRequestId));
    }
    void OnThreadStringList(INT_PTR, UINT_PTR a, const std::vector<Text>& list, int32_t flag) override {
        events.push_back("reactions:" + N(*reinterpret_cast<const Text*>(a)) + ":" + Join(list) + ":" +
                         std::to_string(flag));
    }
    void OnThreadTexts(const Text& s1, const Text& s2, const Text& s3, const Text&, int32_t) override {
        events.push_back("reactors:" + N(s1) + ":" + N(s2) + ":" + N(s3));
    }
    std::vector<std::string> events;
};

HostSampleData Data() {
    HostSampleData data;
    EXPECT_TRUE(data.LoadFromText(kData, 0));
    return data;
}

class HostThreadData : public ::testing::Test {
protected:
    HostThreadData() : env(Data()) {}
    void SetUp() override {
        M().SetThreadDataUI(&ui);
        threads = M().GetThreadData();
        ASSERT_NE(threads, nullptr);
    }
    HostMessenger& M() { return env.App().Messenger(); }
    ThreadSyncResult Threads(int size, const wchar_t* anchor = L"", int direction = 1) {
        ThreadSyncParams p;
        p.sessionId = L"g@conf.test";
        p.pageSize = size;
        p.anchorMessageId = anchor;
        p.direction = direction;
        ThreadSyncResult answer;
        EXPECT_EQ(threads->SyncThreads(p, answer), 1);
        return answer;
    }
    CommentSyncResult Comments(int count, const wchar_t* anchor = L"", int direction = 1) {
        CommentSyncParams p;
        p.sessionId = L"g@conf.test";
        p.threadId = L"m2";
        p.count = count;
        p.anchorId = anchor;
        p.direction = direction;
        CommentSyncResult answer;
        EXPECT_EQ(threads->SyncComments(p, answer), 1);
        return answer;
    }

    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService useTimers{&timers};
    HostEnvironment env;
    ThreadUI ui;
    IHostThreadData* threads = nullptr;
};

TEST_F(HostThreadData, PagesAreAnsweredAtOnceOldestFirstWithoutComments) {
    struct Case {
        int size;
        const wchar_t* anchor;
        int direction;
        std::string ids;
    } const cases[] = {
        {3, L"", 1, "m3,m4,m5"},       // the newest page
        {80, L"", 1, "m0,m1,m2,m3,m4,m5"},
        {3, L"m3", 1, "m1,m2,m3"},     // older, the anchor included
        {3, L"m1", 2, "m1,m2,m3"},     // newer
        {9, L"m4", 2, "m4,m5"},
        {3, L"nobody", 1, ""},          // an unknown anchor
        {0, L"", 1, ""},               // nothing asked
        {-5, L"", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.anchor) + " " + std::to_string(c.size));
        const ThreadSyncResult answer = Threads(c.size, c.anchor, c.direction);
        EXPECT_EQ(Join(answer.messageIds), c.ids);
        EXPECT_EQ(answer.flags, 0u);
        EXPECT_TRUE(answer.requestId.IsEmpty() && answer.secondRequestId.IsEmpty());
    }
    // Comments page the same way inside their thread.
    EXPECT_EQ(Join(Comments(3).commentIds), "c3,c4,c5");
    EXPECT_EQ(Join(Comments(3, L"c3", 1).commentIds), "c1,c2,c3");
    EXPECT_EQ(Join(Comments(2, L"c4", 2).commentIds), "c4,c5");
    EXPECT_TRUE(ui.events.empty());
    EXPECT_NE(env.Log().ArgsOf("ThreadData.SyncThreads"), L"");
}

TEST_F(HostThreadData, ScriptedPartialAnswersAreCompletedLaterThroughTheThreadDataUI) {
    // Thread pages name the part flagged 4 first; comment pages the part
    // flagged 8.
    M().chat.threadPages = {{8, 1, 100}, {4, 0, 200}};
    M().chat.commentPages = {{8, 2, 50}};
    const ThreadSyncResult first = Threads(3);
    EXPECT_EQ(Join(first.messageIds), "m3");
    EXPECT_EQ(first.flags, 8u);
    EXPECT_EQ(N(first.secondRequestId), "page-1");
    EXPECT_TRUE(first.requestId.IsEmpty());
    const ThreadSyncResult second = Threads(2, L"m3");
    EXPECT_TRUE(second.messageIds.empty());
    EXPECT_EQ(N(second.requestId), "page-2");
    const CommentSyncResult comments = Comments(4);
    EXPECT_EQ(Join(comments.commentIds), "c2,c3");
    EXPECT_EQ(comments.flags, 8u);
    EXPECT_EQ(N(comments.requestId), "page-3");
    EXPECT_TRUE(ui.events.empty());

    timers.Advance(100);
    EXPECT_EQ(ui.events, (std::vector<std::string>{"comments:m2:c2,c3,c4,c5:0:page-3|", "thread:g@conf.test:m3,m4,m5:0:|page-1"}));
    timers.Advance(100);
    EXPECT_EQ(ui.events.back(), "thread:g@conf.test:m2,m3:0:page-2|");
    // Scripts used up: whole pages at once again.
    EXPECT_EQ(Threads(3).flags, 0u);
}

TEST_F(HostThreadData, ARepeatRequestComesBackFlaggedAndTheNextCallIsAnswered) {
    M().chat.threadPages = {{8 | 0x10, 0, 30}};
    const ThreadSyncResult first = Threads(2);
    EXPECT_EQ(first.flags, 8u);
    timers.Advance(30);
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0], "thread:g@conf.test::24:|page-1");
    EXPECT_EQ(Join(Threads(2).messageIds), "m4,m5");
}

TEST_F(HostThreadData, LateAnswersGoNowhereOnceTheUIHasLetGo) {
    M().chat.commentPages = {{4, 0, 10}};
    Comments(2);
    M().SetThreadDataUI(nullptr);
    timers.Advance(50);
    EXPECT_TRUE(ui.events.empty());
    EXPECT_EQ(M().PendingThreadDataEvents(), 0u);
}

TEST_F(HostThreadData, ReactionsChangeForTheUserAndTheChangeComesBackAsAnEvent) {
    ReactionMap map;
    Text text;
    ASSERT_EQ(threads->GetReactions(1, L"g@conf.test", L"m1", map, text), 1);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[L"👍"].count, 2);
    EXPECT_EQ(map[L"👍"].own, 0);
    EXPECT_EQ(map[L"🎉"].count, 1000);
    EXPECT_EQ(map[L"🎉"].own, 1);

    struct Step {
        bool add;
        const wchar_t* emoji;
        int answer;
        bool changed;           // an event follows
        int64_t thumbs, party;  // counts afterwards (0: gone)
    } const steps[] = {
        {true, L"👍", 1, true, 3, 1000},
        {true, L"👍", 1, false, 3, 1000},  // already the user's
        {false, L"🎉", 1, true, 3, 999},
        {false, L"🎉", 0, false, 3, 999},  // not the user's any more
        {false, L"👍", 1, true, 2, 999},
        {true, L"", 0, false, 2, 999},     // no emoji
    };
    int events = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(N(s.emoji) + (s.add ? " add" : " remove"));
        const int answer = s.add ? threads->AddReaction(L"g@conf.test", L"m1", s.emoji, text)
                                 : threads->RemoveReaction(L"g@conf.test", L"m1", s.emoji, text);
        EXPECT_EQ(answer, s.answer);
        threads->GetReactions(1, L"g@conf.test", L"m1", map, text);
        EXPECT_EQ(map.count(L"👍") ? map[L"👍"].count : 0, s.thumbs);
        EXPECT_EQ(map.count(L"🎉") ? map[L"🎉"].count : 0, s.party);
        timers.Advance(M().chat.reactionEventDelayMs);
        if (s.changed) ++events;
        EXPECT_EQ(static_cast<int>(ui.events.size()), events);
    }
    EXPECT_EQ(ui.events.front(), "reactions:g@conf.test:m1:1");

    ReactorMap reactors;
    ASSERT_EQ(threads->GetReactors(0, L"g@conf.test", L"m1", L"👍", reactors, text), 1);
    ASSERT_EQ(reactors[L"👍"].size(), 2u);
    EXPECT_EQ(N(reactors[L"👍"][0].displayName), "Ann");
    EXPECT_EQ(N(reactors[L"👍"][0].buddyId), "ann@chat.test");
    EXPECT_EQ(reactors[L"👍"][1].timeMs, (1000 + 60) * 1000);
    EXPECT_EQ(N(reactors[L"👍"][1].buddyId), "") << "a bare name has no id";
    ASSERT_EQ(threads->GetReactors(0, L"g@conf.test", L"m1", L"🎉", reactors, text), 1);
    ASSERT_EQ(reactors[L"🎉"].size(), 0u) << "the user's own left with the removal";
    // A list still fetched: an error text now, the reactors event later.
    M().chat.reactorsPending = 1;
    EXPECT_EQ(threads->GetReactors(1, L"g@conf.test", L"m1", L"👍", reactors, text), 0);
    EXPECT_FALSE(text.IsEmpty());
    timers.Advance(M().chat.reactionEventDelayMs);
    EXPECT_EQ(ui.events.back(), "reactors:g@conf.test:m1:👍");
}

TEST_F(HostThreadData, CountSyncsDraftsAndThreadStatesAnswerFromTheMessages) {
    Text text;
    EXPECT_EQ(threads->NeedsReactionSync(L"g@conf.test", L"m3"), 1);
    EXPECT_EQ(threads->SyncReactionCounts(L"g@conf.test", {L"m3", L"m4"}, text), 1);
    EXPECT_EQ(threads->NeedsReactionSync(L"g@conf.test", L"m3"), 0);
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.SyncReactionCounts"), L"g@conf.test,m3;m4");

    EXPECT_EQ(threads->GetCommentDraft(L"g@conf.test", L"m2", text), 1);
    EXPECT_EQ(N(text), "half-typed");
    threads->SetCommentDraft(L"g@conf.test", L"m2", L"");
    EXPECT_EQ(threads->GetCommentDraft(L"g@conf.test", L"m2", text), 0);

    EXPECT_EQ(threads->GetThreadTimeMs(L"g@conf.test", L"m2"), 2500000);  // its latest comment
    EXPECT_EQ(threads->GetThreadTimeMs(L"g@conf.test", L"m4"), 0);
    EXPECT_EQ(threads->HasOlderComments(L"g@conf.test", L"m2", L"c1"), 0);
    EXPECT_EQ(threads->HasOlderComments(L"g@conf.test", L"m2", L"c2"), 1);
    EXPECT_EQ(threads->HasNewerComments(L"g@conf.test", L"m2", L"c5"), 0);
    EXPECT_EQ(threads->IsMessageTimeKnown(L"g@conf.test", 3000000), 1);
    EXPECT_EQ(threads->IsMessageTimeKnown(L"g@conf.test", 3000001), 0);
    EXPECT_EQ(threads->IsThreadWithinEdge(L"g@conf.test", L"m2", L"m1"), 1);
    EXPECT_EQ(threads->IsThreadWithinEdge(L"g@conf.test", L"m2", L"m3"), 0);

    IHostMessage* root = threads->FindMessage(L"g@conf.test", L"m2");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(threads->FindMessage(L"g@conf.test", L""), nullptr);
    EXPECT_EQ(threads->IsThreadStateKnown(root), 1);
    EXPECT_EQ(threads->IsMessageValid(root), 1);
    EXPECT_EQ(threads->IsMessageValid(nullptr), 0);
    EXPECT_EQ(threads->GetSortTimeMs(root), 2000000);
    EXPECT_EQ(threads->IsThreadMarked(L"g@conf.test", L"m2"), 0);
    threads->MarkThread(L"g@conf.test", L"m2");
    EXPECT_EQ(threads->IsThreadMarked(L"g@conf.test", L"m2"), 1);
    IHostMessage* reacted = threads->FindMessage(L"g@conf.test", L"m1");
    EXPECT_EQ(reacted->GetCounterValue(), 1002);

    IHostChatSession* session = M().FindSession(Text(L"g@conf.test"));
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->GetMessageByServerTime(4000000, 1), threads->FindMessage(L"g@conf.test", L"m4"));
    EXPECT_EQ(session->FindMessageByAltId(L"m5"), threads->FindMessage(L"g@conf.test", L"m5"));
    EXPECT_EQ(session->GetMessageByServerTime(-1, 1), nullptr);
}

// What the message list reads besides: picture sources of picture messages
// only, decryption answers (a done one leaves the message decrypted) and
// the held message ids per session.
TEST_F(HostThreadData, PicturesDecryptionAndIdsAnswerFromTheRecords) {
    EXPECT_EQ(M().GetPictureInfo(L"g@conf.test", L"m1"), nullptr);
    M().MessageRecord(L"g@conf.test", L"m1")->type = 5;
    IHostPictureInfo* picture = M().GetPictureInfo(L"g@conf.test", L"m1");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->CanProvidePicture(), 1);
    M().MessageRecord(L"g@conf.test", L"m1")->pictureProvidable = 0;
    EXPECT_EQ(picture->CanProvidePicture(), 0);

    EXPECT_EQ(M().RequestDecryption(L"g@conf.test", L"nope"), 0);
    M().MessageRecord(L"g@conf.test", L"m4")->state = 8;
    M().MessageRecord(L"g@conf.test", L"m4")->decryptResult = 0;
    EXPECT_EQ(M().RequestDecryption(L"g@conf.test", L"m4"), 0);
    EXPECT_EQ(M().MessageRecord(L"g@conf.test", L"m4")->state, 8);
    M().MessageRecord(L"g@conf.test", L"m4")->decryptResult = 37;
    EXPECT_EQ(M().RequestDecryption(L"g@conf.test", L"m4"), 37);
    EXPECT_EQ(M().MessageRecord(L"g@conf.test", L"m4")->state, 7);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.RequestDecryption", 1), L"g@conf.test,m4");

    std::map<Text, std::vector<Text>> ids;
    M().GetMessageIdsBySession(ids);
    ASSERT_EQ(ids.count(L"g@conf.test"), 1u);
    EXPECT_EQ(Join(ids[L"g@conf.test"]), "m1,m2,c1,c2,c3,c4,c5,m3,m4,m5,m0");
}

// An app's message tells whether only the signed-in user sees it, from the
// record (sample field "appVisibleToMe").
TEST_F(HostThreadData, AnAppsMessageTellsWhetherOnlyTheUserSeesIt) {
    IHostMessage* message = threads->FindMessage(L"g@conf.test", L"m4");
    ASSERT_NE(message, nullptr);
    IHostAppMessage* app = message->GetAppMessage();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->IsVisibleToMe(), 0);
    M().MessageRecord(L"g@conf.test", L"m4")->appVisibleToMe = 1;
    EXPECT_EQ(app->IsVisibleToMe(), 1);
    EXPECT_EQ(env.Log().ArgsOf("AppMessage.IsVisibleToMe"), L"m4");
}

TEST_F(HostThreadData, RulesMakeALongConversationAndALongThread) {
    IHostChatSession* session = M().FindSession(Text(L"long@conf.test"));
    ASSERT_NE(session, nullptr);
    ASSERT_EQ(session->GetMessageCount(), 1 + 60 + 150);
    CommentSyncParams p;
    p.sessionId = L"long@conf.test";
    p.threadId = L"root";
    p.count = 50;
    CommentSyncResult comments;
    threads->SyncComments(p, comments);
    ASSERT_EQ(comments.commentIds.size(), 50u);
    EXPECT_EQ(N(comments.commentIds.front()), "root-r11");
    EXPECT_EQ(N(comments.commentIds.back()), "root-r60");
    IHostMessage* last = session->GetMessageAt(210);
    EXPECT_EQ(N(last->GetMessageId()), "g150");
    EXPECT_EQ(N(last->GetBodyText()), "Note 150");
    EXPECT_EQ(N(last->GetSenderJid()), "b@chat.test");
    EXPECT_EQ(last->GetServerTimeMs(), (100000 + 149 * 30) * 1000LL);
}

}  // namespace
