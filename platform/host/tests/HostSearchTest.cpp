// The host's search service: what it finds, how it pages and ranges its
// answers, and how a test scripts refusals, errors, null and stale answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTestTimers.h"
#include "host/HostEnvironment.h"
#include "sinks/MessengerCallbacks.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

constexpr int64_t kNow = 1800000000;

// A copy of the data these tests count in: five messages hold "review" in
// some case, one after Chinese text, one a thread comment, one the user's.
const char kData[] = R"({
  "user": {"jid": "me@chat.test", "displayName": "Me"},
  "contacts": [
    {"jid": "ann@chat.test", "name": "Ann Bell"},
    {"jid": "bo@chat.test", "name": "Bo Dunn", "barrierBlocked": 1},
    {"jid": "room@chat.test", "name": "Room 7", "roomSystem": 1},
    {"jid": "lobby@chat.test", "name": "Lobby", "roomDevice": 1}
  ],
  "groups": [{"id": "team@conf.test", "name": "Team"}],
  "sessions": [
    {"id": "ann@chat.test", "name": "Ann Bell", "messages": [
      {"id": "a1", "from": "ann@chat.test", "body": "Design REVIEW at ten", "time": 1000},
      {"id": "a2", "from": "me@chat.test", "body": "I'll review it", "time": 2000},
      {"id": "a3", "from": "ann@chat.test", "body": "nothing here", "time": 3000}
    ]},
    {"id": "team@conf.test", "name": "Team", "group": true, "messages": [
      {"id": "t1", "from": "bo@chat.test", "body": "中文 review", "time": 1500},
      {"id": "t2", "from": "ann@chat.test", "body": "Thread start", "time": 2500, "threadStart": 1},
      {"id": "t2-c1", "from": "bo@chat.test", "body": "a Review note, review again", "time": 2600, "thread": "t2"}
    ]}
  ],
  "fileObjects": [
    {"id": "f1", "path": "C:\\docs\\review-notes.pdf", "name": "Review notes.pdf", "kind": 0, "owner": "ann@chat.test",
     "shares": [{"session": "ann@chat.test", "time": 1000}]},
    {"id": "f2", "path": "C:\\docs\\plan.pdf", "name": "评审 review plan.pdf", "kind": 0, "owner": "bo@chat.test",
     "shares": [{"session": "team@conf.test", "time": 3000}]},
    {"id": "f3", "path": "C:\\pics\\review.png", "name": "review.png", "kind": 1, "owner": "bo@chat.test",
     "shares": [{"session": "team@conf.test", "time": 2000}]},
    {"id": "f4", "path": "C:\\docs\\other.pdf", "name": "other.pdf", "kind": 0, "owner": "bo@chat.test",
     "shares": [{"session": "team@conf.test", "time": 4000}]}
  ],
  "searchHistory": [{"kind": 1, "text": "budget"}, {"kind": 2, "text": "banner"}, {"kind": 1, "text": "offsite"}]
})";

// What reaches the module's search callback, in order.
class Answers : public ns_qumo_messager::SearchMgrUICallBack {
public:
    struct Got {
        std::string kind;
        Text id;
        int32_t code = 0;
        bool hasResult = false;
        HostMessageSearchResult messages;
        HostFileSearchResult files;
        HostSharedFileAnswer more;
        std::vector<Text> ids;
    };
    void OnSearchResultPair(const Text& id, int32_t code, const HostMessageSearchResult* m) override {
        Add("server-messages", id, code, m, nullptr);
    }
    void OnSearchResultSecond(const Text& id, const HostMessageSearchResult* m) override {
        Add("local-messages", id, 0, m, nullptr);
    }
    void OnSearchResultFirstThird(const Text& id, int32_t code, const HostFileSearchResult* f) override {
        Add("server-files", id, code, nullptr, f);
    }
    void OnSearchResultThird(const Text& id, const HostFileSearchResult* f) override {
        Add("local-files", id, 0, nullptr, f);
    }
    void OnSearchDone(const Text& id, const std::vector<Text>& ids) override {
        Got g;
        g.kind = "contacts";
        g.id = id;
        g.ids = ids;
        got.push_back(g);
    }
    void OnSearchValuePair(const std::vector<Text>& ids, const Text& id) override {
        Got g;
        g.kind = "around";
        g.id = id;
        g.ids = ids;
        got.push_back(g);
    }
    void OnMoreFilesResult(int32_t code, const HostSharedFileAnswer* answer) override {
        Got g;
        g.kind = "more-files";
        g.code = code;
        g.hasResult = answer != nullptr;
        if (answer) {
            g.more = *answer;
            g.id = answer->requestId;
        }
        got.push_back(g);
    }
    std::vector<Got> got;

private:
    void Add(const char* kind, const Text& id, int32_t code, const HostMessageSearchResult* m,
             const HostFileSearchResult* f) {
        Got g;
        g.kind = kind;
        g.id = id;
        g.code = code;
        g.hasResult = m || f;
        if (m) g.messages = *m;
        if (f) g.files = *f;
        got.push_back(g);
    }
};

std::vector<std::string> MessageIds(const HostMessageSearchResult& r) {
    std::vector<std::string> out;
    for (const auto& hit : r.hits) out.push_back(N(hit.messageId));
    return out;
}

std::vector<std::string> FileIds(const HostFileSearchResult& r) {
    std::vector<std::string> out;
    for (const auto& e : r.entries) out.push_back(N(e.fileId));
    return out;
}

class HostSearch : public ::testing::Test {
protected:
    HostSearch() : env(Load()) {}
    static HostSampleData Load() {
        HostSampleData d;
        EXPECT_TRUE(d.LoadFromText(kData, kNow));
        return d;
    }
    void SetUp() override { S().SetUICallback(&answers); }
    void TearDown() override { S().SetUICallback(nullptr); }
    HostSearchService& S() { return env.App().Search(); }
    // Lets the service's answers come.
    void Answer() { timers.Advance(S().answerDelayMs); }
    LocalSearchParams Local(const wchar_t* keyword) {
        LocalSearchParams p;
        p.keyword = keyword;
        p.maxCount = 9999;
        return p;
    }
    ServerMessageSearchParams Server(const wchar_t* keyword, int pageSize = 99) {
        ServerMessageSearchParams p;
        p.keyword = keyword;
        p.pageSize = pageSize;
        return p;
    }

    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService useTimers{&timers};
    HostEnvironment env;
    Answers answers;
};

TEST_F(HostSearch, MessagesMatchWithoutCaseNewestFirstAndAnswerOnceUnderTheirId) {
    Text id;
    ASSERT_EQ(S().SearchMessagesLocally(Local(L"rEvIeW"), id), 1);
    EXPECT_FALSE(id.IsEmpty());
    EXPECT_TRUE(answers.got.empty()) << "the answer comes later";
    Answer();
    ASSERT_EQ(answers.got.size(), 1u);
    const auto& got = answers.got[0];
    EXPECT_EQ(got.kind, "local-messages");
    EXPECT_EQ(got.id, id);
    EXPECT_EQ(MessageIds(got.messages), (std::vector<std::string>{"t2-c1", "a2", "t1", "a1"}));
    const SearchMessageResult& comment = got.messages.hits[0];
    EXPECT_EQ(N(comment.sessionId), "team@conf.test");
    EXPECT_EQ(N(comment.senderId), "bo@chat.test");
    EXPECT_EQ(comment.replyFlag, 1);
    EXPECT_EQ(N(comment.threadId), "t2");
    EXPECT_EQ(comment.threadTime, 2500000);
    EXPECT_EQ(comment.time, 2600000);
    EXPECT_EQ(N(comment.matchedKeyword), "rEvIeW");
    EXPECT_EQ(got.messages.hits[1].replyFlag, 0);
    Answer();
    EXPECT_EQ(answers.got.size(), 1u) << "answered once";

    // Sort order 2 (most recent) gives the newest first; a session and a sender limit.
    LocalSearchParams recent = Local(L"review");
    recent.mode = 2;
    S().SearchMessagesLocally(recent, id);
    LocalSearchParams inTeam = Local(L"review");
    inTeam.sessionId = L"TEAM@conf.test";
    S().SearchMessagesLocally(inTeam, id);
    LocalSearchParams mine = Local(L"review");
    mine.senderId = L"me@chat.test";
    S().SearchMessagesLocally(mine, id);
    Answer();
    ASSERT_EQ(answers.got.size(), 4u);
    EXPECT_EQ(MessageIds(answers.got[1].messages), (std::vector<std::string>{"t2-c1", "a2", "t1", "a1"}));
    EXPECT_EQ(MessageIds(answers.got[2].messages), (std::vector<std::string>{"t2-c1", "t1"}));
    EXPECT_EQ(MessageIds(answers.got[3].messages), (std::vector<std::string>{"a2"}));
}

TEST_F(HostSearch, LocalRangesCountUtf8BytesServerRangesUtf16Units) {
    struct Case {
        const char* message;
        SearchRangeList local, server;
    };
    const Case cases[] = {
        {"a1", {{7, 13}}, {{7, 13}}},
        {"t1", {{7, 13}}, {{3, 9}}},  // "中文 " is 7 bytes but 3 units
        {"t2-c1", {{2, 8}, {15, 21}}, {{2, 8}, {15, 21}}},
    };
    Text id;
    S().SearchMessagesLocally(Local(L"review"), id);
    S().SearchMessagesOnServer(Server(L"review"), id);
    Answer();
    ASSERT_EQ(answers.got.size(), 2u);
    for (const Case& c : cases) {
        for (int server = 0; server < 2; ++server) {
            const auto& hits = answers.got[server].messages.hits;
            const auto hit = std::find_if(hits.begin(), hits.end(),
                                          [&](const SearchMessageResult& h) { return N(h.messageId) == c.message; });
            ASSERT_NE(hit, hits.end()) << c.message;
            EXPECT_EQ(hit->ranges, server ? c.server : c.local) << c.message << (server ? " server" : " local");
        }
    }
}

TEST_F(HostSearch, LocalRangesCountTheBytesOfTheTextAsSentNotOfItsLowerCase) {
    // "İ" and "Ω" take 2 and 3 UTF-8 bytes; their lower cases may take
    // fewer.
    ns_qumo_messager::qMessageInfo message;
    message.id = L"a9";
    message.sessionId = L"ann@chat.test";
    message.senderJid = L"ann@chat.test";
    message.body = L"\u0130\u2126 review";
    message.time = 900;
    env.App().MutableData().messages.push_back(message);
    Text id;
    S().SearchMessagesLocally(Local(L"review"), id);
    Answer();
    ASSERT_EQ(answers.got.size(), 1u);
    const auto& hits = answers.got[0].messages.hits;
    const auto hit = std::find_if(hits.begin(), hits.end(), [](const SearchMessageResult& h) { return h.messageId == L"a9"; });
    ASSERT_NE(hit, hits.end());
    EXPECT_EQ(hit->ranges, (SearchRangeList{{6, 12}}));
}

TEST_F(HostSearch, ServerPagesCarryCursorHasMoreContinuationAndPageNumber) {
    S().continuationPages = 1;
    Text first, second, third;
    ServerMessageSearchParams params = Server(L"review", 3);
    params.pageFlag = 1;
    params.scopes.clear();
    ASSERT_EQ(S().SearchMessagesOnServer(params, first), 1);
    Answer();
    ASSERT_EQ(answers.got.size(), 1u);
    const HostMessageSearchResult& page1 = answers.got[0].messages;
    EXPECT_EQ(answers.got[0].kind, "server-messages");
    EXPECT_EQ(answers.got[0].code, 0);
    EXPECT_EQ(MessageIds(page1), (std::vector<std::string>{"t2-c1", "a2", "t1"}));
    EXPECT_EQ(page1.cursor[0], 3);
    EXPECT_EQ(page1.hasMore, 1);
    EXPECT_EQ(page1.continuation, 1);
    EXPECT_EQ(page1.pageFlag, 1);
    EXPECT_EQ(page1.pageNumber, 1);

    // The next page at once: the rest, no more, no continuation.
    ASSERT_EQ(S().ContinueServerMessageSearch(L"REVIEW", second), 1);
    EXPECT_NE(second, first);
    Answer();
    const HostMessageSearchResult& page2 = answers.got[1].messages;
    EXPECT_EQ(answers.got[1].id, second);
    EXPECT_EQ(MessageIds(page2), (std::vector<std::string>{"a1"}));
    EXPECT_EQ(page2.hasMore, 0);
    EXPECT_EQ(page2.continuation, 0);
    EXPECT_EQ(page2.pageNumber, 2);

    // Another keyword continues nothing; a cursor starts where it says.
    EXPECT_EQ(S().ContinueServerMessageSearch(L"plan", third), 0);
    ServerMessageSearchParams resumed = Server(L"review", 3);
    resumed.cursor[0] = 2;
    S().SearchMessagesOnServer(resumed, third);
    Answer();
    EXPECT_EQ(MessageIds(answers.got[2].messages), (std::vector<std::string>{"t1", "a1"}));
    EXPECT_EQ(answers.got[2].messages.hasMore, 0);

    // A group scope and a person scope.
    ServerMessageSearchParams team = Server(L"review");
    team.scopes.push_back(SearchScopeEntry{1, 0, L"", L"team@conf.test"});
    ServerMessageSearchParams ann = Server(L"review");
    ann.scopes.push_back(SearchScopeEntry{2, 1, L"ann@chat.test", L""});
    S().SearchMessagesOnServer(team, third);
    S().SearchMessagesOnServer(ann, third);
    Answer();
    EXPECT_EQ(MessageIds(answers.got[3].messages), (std::vector<std::string>{"t2-c1", "t1"}));
    EXPECT_EQ(MessageIds(answers.got[4].messages), (std::vector<std::string>{"a2", "a1"}));
}

TEST(HostSearchPages, ServerPagesHoldNinetyNineHits) {
    // 250 matching messages: pages of 99, 99 and 52.
    std::string data = R"({"user": {"jid": "me@chat.test"}, "sessions": [{"id": "ann@chat.test", "messages": [)";
    for (int i = 0; i < 250; ++i)
        data += (i ? "," : "") + std::string(R"({"id": "m)") + std::to_string(i) +
                R"(", "from": "ann@chat.test", "body": "review )" + std::to_string(i) + R"(", "time": )" +
                std::to_string(1000 + i) + "}";
    data += "]}]}";
    HostSampleData many;
    ASSERT_TRUE(many.LoadFromText(data.c_str(), kNow));
    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService useTimers{&timers};
    HostEnvironment env(many);
    Answers answers;
    HostSearchService& search = env.App().Search();
    search.SetUICallback(&answers);
    ServerMessageSearchParams params;
    params.keyword = L"review";
    Text id;
    ASSERT_EQ(search.SearchMessagesOnServer(params, id), 1);
    search.ContinueServerMessageSearch(L"review", id);
    search.ContinueServerMessageSearch(L"review", id);
    timers.Advance(search.answerDelayMs);
    ASSERT_EQ(answers.got.size(), 3u);
    const int sizes[] = {99, 99, 52};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(answers.got[i].messages.hits.size(), static_cast<size_t>(sizes[i]));
        EXPECT_EQ(answers.got[i].messages.hasMore, i < 2 ? 1 : 0);
        EXPECT_EQ(answers.got[i].messages.pageNumber, i + 1);
    }
    EXPECT_EQ(N(answers.got[0].messages.hits[0].messageId), "m249");
    EXPECT_EQ(N(answers.got[2].messages.hits.back().messageId), "m0");
    search.SetUICallback(nullptr);
}

TEST_F(HostSearch, FilesLocalAndServerWithRangesImagesAndMore) {
    Text local, server, more;
    LocalSearchParams params = Local(L"REVIEW");
    ASSERT_EQ(S().SearchFilesLocally(params, local), 1);
    FileSearchParams request;
    request.keyword = L"review";
    request.pageSize = 2;
    ASSERT_EQ(S().StartFileSearch(request, server), 1);
    Answer();
    ASSERT_EQ(answers.got.size(), 2u);
    EXPECT_EQ(answers.got[0].kind, "local-files");
    EXPECT_EQ(answers.got[0].id, local);
    EXPECT_EQ(FileIds(answers.got[0].files), (std::vector<std::string>{"f2", "f3", "f1"}));
    // "评审 " is seven UTF-8 bytes, three UTF-16 units.
    const HostFileSearchResult::Term& localTerm = answers.got[0].files.entries[0].terms[0];
    EXPECT_EQ(localTerm.kind, 1);
    EXPECT_EQ(N(localTerm.text), "评审 review plan.pdf");
    EXPECT_EQ(localTerm.ranges, (SearchRangeList{{7, 13}}));
    EXPECT_EQ(answers.got[1].kind, "server-files");
    EXPECT_EQ(answers.got[1].id, server);
    EXPECT_EQ(FileIds(answers.got[1].files), (std::vector<std::string>{"f2", "f3"}));
    EXPECT_EQ(answers.got[1].files.entries[0].terms[0].ranges, (SearchRangeList{{3, 9}}));
    EXPECT_EQ(answers.got[1].files.hasMore, 1);

    ASSERT_EQ(S().SearchMoreFilesOnServer(L"Review", more), 1);
    Answer();
    ASSERT_EQ(answers.got.size(), 3u);
    EXPECT_EQ(answers.got[2].kind, "more-files");
    EXPECT_EQ(answers.got[2].id, more);
    ASSERT_EQ(answers.got[2].more.fileIds.size(), 1u);
    EXPECT_EQ(N(answers.got[2].more.fileIds[0]), "f1");
    EXPECT_EQ(S().SearchMoreFilesOnServer(L"other", more), 0);

    // Images only, a session, a sender.
    LocalSearchParams images = Local(L"review");
    images.mode = 1;
    LocalSearchParams inAnn = Local(L"review");
    inAnn.sessionId = L"ann@chat.test";
    LocalSearchParams fromBo = Local(L"");
    fromBo.senderId = L"bo@chat.test";
    S().SearchFilesLocally(images, local);
    S().SearchFilesLocally(inAnn, local);
    S().SearchFilesLocally(fromBo, local);
    EXPECT_EQ(S().SearchFilesLocally(Local(L""), local), 0) << "neither keyword nor sender";
    Answer();
    ASSERT_EQ(answers.got.size(), 6u);
    EXPECT_EQ(FileIds(answers.got[3].files), (std::vector<std::string>{"f3"}));
    EXPECT_EQ(FileIds(answers.got[4].files), (std::vector<std::string>{"f1"}));
    EXPECT_EQ(FileIds(answers.got[5].files), (std::vector<std::string>{"f4", "f2", "f3"}));
}

TEST_F(HostSearch, ATakenFileAnswerIsNotDeliveredAgain) {
    FileSearchParams request;
    request.keyword = L"review";
    Text id;
    ASSERT_EQ(S().StartFileSearch(request, id), 1);
    HostFileSearchResult taken;
    ASSERT_TRUE(S().TakeFileSearchResult(id, taken));
    EXPECT_EQ(taken.requestId, id);
    Answer();
    EXPECT_TRUE(answers.got.empty());
    EXPECT_FALSE(S().TakeFileSearchResult(id, taken));
}

TEST_F(HostSearch, RefusalsErrorsNullAndStaleAnswersAreScripted) {
    Text id;
    struct Refusal {
        const char* name;
        std::function<int()> call;
    };
    const std::vector<Refusal> refusals = {
        {"SearchMessagesLocally", [&] { return S().SearchMessagesLocally(Local(L"review"), id); }},
        {"SearchMessagesOnServer", [&] { return S().SearchMessagesOnServer(Server(L"review"), id); }},
        {"SearchFilesLocally", [&] { return S().SearchFilesLocally(Local(L"review"), id); }},
        {"StartFileSearch",
         [&] {
             FileSearchParams p;
             p.keyword = L"review";
             return S().StartFileSearch(p, id);
         }},
        {"StartSearch", [&] { return S().StartSearch(id, L"ann", 500, 1, 1, L""); }},
        {"AddHistoryEntry", [&] { return S().AddHistoryEntry({1, L"x"}); }},
    };
    for (const Refusal& r : refusals) {
        S().refused = {r.name};
        EXPECT_EQ(r.call(), 0) << r.name;
        S().refused.clear();
        EXPECT_EQ(r.call(), 1) << r.name;
    }
    Answer();
    answers.got.clear();

    // An error code: the answer comes with it and without hits.
    S().messageSearchError = 5;
    S().fileSearchError = 6;
    Text server, files;
    S().SearchMessagesOnServer(Server(L"review"), server);
    FileSearchParams p;
    p.keyword = L"review";
    S().StartFileSearch(p, files);
    Answer();
    ASSERT_EQ(answers.got.size(), 2u);
    EXPECT_EQ(answers.got[0].code, 5);
    EXPECT_TRUE(answers.got[0].messages.hits.empty());
    EXPECT_EQ(answers.got[1].code, 6);
    EXPECT_TRUE(answers.got[1].files.entries.empty());
    S().messageSearchError = S().fileSearchError = 0;

    // Null results.
    S().nullResults = true;
    Text nullId;
    S().SearchMessagesLocally(Local(L"review"), nullId);
    Answer();
    ASSERT_EQ(answers.got.size(), 3u);
    EXPECT_EQ(answers.got[2].id, nullId);
    EXPECT_FALSE(answers.got[2].hasResult);
    S().nullResults = false;

    // A stale answer: an earlier request's answer once more, same id.
    EXPECT_TRUE(S().ReplayAnswer(server));
    ASSERT_EQ(answers.got.size(), 4u);
    EXPECT_EQ(answers.got[3].id, server);
    EXPECT_FALSE(S().ReplayAnswer(L"never-asked"));
}

TEST_F(HostSearch, ATestRaisesTheMessagesAroundAHit) {
    S().RaiseMessagesAround({L"a1", L"a2"}, L"a2");
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].kind, "around");
    EXPECT_EQ(N(answers.got[0].id), "a2");
    EXPECT_EQ(answers.got[0].ids.size(), 2u);
}

TEST_F(HostSearch, HistoryAndSortOrderLiveInMemory) {
    std::vector<SearchHistoryEntry> history;
    ASSERT_TRUE(S().GetHistoryEntries(history));
    auto texts = [&] {
        std::vector<std::string> out;
        std::vector<SearchHistoryEntry> now;
        S().GetHistoryEntries(now);
        for (const auto& e : now) out.push_back(std::to_string(e.kind) + ":" + N(e.text));
        return out;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"1:budget", "2:banner", "1:offsite"}));
    EXPECT_EQ(S().AddHistoryEntry({2, L"plan"}), 1);
    EXPECT_EQ(S().AddHistoryEntry({1, L"OFFSITE"}), 1);  // moves to the front
    EXPECT_EQ(S().AddHistoryEntry({1, L""}), 0);
    EXPECT_EQ(texts(), (std::vector<std::string>{"1:OFFSITE", "2:plan", "1:budget", "2:banner"}));
    EXPECT_EQ(S().RemoveHistoryEntry({2, L"BANNER"}), 1);
    EXPECT_EQ(S().RemoveHistoryEntry({1, L"banner"}), 0) << "kind and text together name an entry";
    EXPECT_EQ(texts(), (std::vector<std::string>{"1:OFFSITE", "2:plan", "1:budget"}));
    S().refused = {"GetHistoryEntries"};
    EXPECT_FALSE(S().GetHistoryEntries(history));

    EXPECT_EQ(S().GetSearchSortOrder(), 1);
    EXPECT_EQ(S().SetSearchSortOrder(2), 1);
    EXPECT_EQ(S().GetSearchSortOrder(), 2);
    EXPECT_EQ(S().SetSearchSortOrder(3), 0);
    EXPECT_EQ(S().GetSearchSortOrder(), 2);
}

TEST_F(HostSearch, ContactsSearchAnswersItsIdsAndBuddiesTellBarrierAndRoomDevice) {
    Text id;
    ASSERT_EQ(S().StartSearch(id, L"ANN", 500, 1, 1, L"Me (me)"), 1);
    Answer();
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].kind, "contacts");
    EXPECT_EQ(answers.got[0].id, id);
    ASSERT_EQ(answers.got[0].ids.size(), 1u);
    EXPECT_EQ(N(answers.got[0].ids[0]), "ann@chat.test");

    HostMessenger& m = env.App().Messenger();
    struct Case {
        const wchar_t* jid;
        int barrier, roomSystem, roomDevice;
    };
    for (const Case& c : {Case{L"ann@chat.test", 0, 0, 0}, Case{L"bo@chat.test", 1, 0, 0},
                          Case{L"room@chat.test", 0, 1, 0}, Case{L"lobby@chat.test", 0, 0, 1}}) {
        IHostBuddy* buddy = m.FindBuddy(c.jid, 0, 1);
        ASSERT_NE(buddy, nullptr);
        EXPECT_EQ(buddy->IsBarrierBlocked(), c.barrier);
        EXPECT_EQ(buddy->IsRoomSystem(), c.roomSystem);
        EXPECT_EQ(buddy->IsRoomDevice(), c.roomDevice);
    }
}

// The shipped sample: the search words the demo types find messages in
// several conversations, never a chat or contact name, and what was added
// for search is older than the last message of its conversation.
TEST(HostSearchSample, ReviewFindsMessagesButNoNameAndTheAddedMessagesAreOlder) {
    const HostSampleData d = HostSampleData::Shipped(kNow);
    auto holds = [](const Text& t) { return N(t).find("review") != std::string::npos || N(t).find("Review") != std::string::npos; };
    for (const auto& s : d.sessions) EXPECT_FALSE(holds(s.name)) << N(s.name);
    for (const auto* list : {&d.contacts, &d.people, &d.company})
        for (const auto& c : *list) EXPECT_FALSE(holds(c.name)) << N(c.name);
    for (const auto& g : d.groups) EXPECT_FALSE(holds(g.name)) << N(g.name);
    std::set<std::wstring> sessions;
    for (const auto& m : d.messages) {
        if (!holds(m.body)) continue;
        sessions.insert(m.sessionId.c_str());
        if (N(m.id).rfind("s-", 0) != 0) continue;  // the ones added for search
        int64_t last = 0;
        for (const auto& other : d.messages)
            if (other.sessionId == m.sessionId) last = std::max(last, other.time);
        EXPECT_LT(m.time, last) << N(m.id);
    }
    EXPECT_GE(sessions.size(), 3u);
    EXPECT_EQ(d.searchHistory.size(), 8u);
}

}  // namespace
