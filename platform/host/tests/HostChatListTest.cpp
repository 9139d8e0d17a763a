#include <gtest/gtest.h>

#include <string>

#include "Cmm/CmmConvert.h"
#include "host/HostEnvironment.h"

// What the chat list asks the messenger: server search, contact requests,
// unsent messages, a contact's details, and the list's counters and
// preview facts of sessions and messages.

namespace {

std::string N(const Cmm::CStringT<wchar_t>& text) { return Cmm::W2UTF8(text).c_str(); }

constexpr int64_t kNow = 1800000000;

const char kData[] = R"({
  "user": {"jid": "me@chat.test", "displayName": "Me"},
  "contacts": [
    {"jid": "ann@chat.test", "name": "Ann Bell", "email": "ann@mail.test", "picture": "C:\\pics\\ann.png",
     "availabilityAlert": true},
    {"jid": "bo@chat.test", "name": "Bo Annesley"},
    {"jid": "cy@chat.test", "name": "Cy Dunn"}
  ],
  "directory": [
    {"id": "dana@dir.test", "firstName": "Dana", "lastName": "Annan"},
    {"id": "ann@chat.test", "firstName": "Ann", "lastName": "Bell"}
  ],
  "sessions": [
    {"id": "ann@chat.test", "name": "Ann Bell", "unread": 3, "threadUnread": 1, "activity": 9,
     "mentionedMe": 1, "draft": "  half a thought ", "unsent": 2,
     "messages": [{"id": "m1", "from": "ann@chat.test", "body": "hi", "minutesAgo": 90,
                   "e2e": 1, "subType": 7, "noPrefix": true}]},
    {"id": "bo@chat.test", "name": "Bo", "unread": 5, "activity": 2, "mentionedAll": 1},
    {"id": "cy@chat.test", "name": "Cy", "unsent": 0}
  ],
  "contactRequests": [
    {"partyId": "old@chat.test", "time": 1000, "state": 1, "direction": 1},
    {"partyId": "", "secondPartyId": "new@dir.test", "name": "New Person", "minutesAgo": 5},
    {"partyId": "", "secondPartyId": ""}
  ]
})";

class HostChatList : public ::testing::Test {
protected:
    HostChatList() : env(Load()) {}
    static HostSampleData Load() {
        HostSampleData d;
        EXPECT_TRUE(d.LoadFromText(kData, kNow));
        return d;
    }
    HostMessenger& M() { return env.App().Messenger(); }
    HostEnvironment env;
};

TEST_F(HostChatList, ServerSearchFindsContactsThenDirectoryEntriesOnceEach) {
    EXPECT_EQ(M().GetServerSearchResult(), nullptr);  // no search yet
    env.Log().Clear();
    ASSERT_EQ(M().StartServerSearch(L"ANN"), 0);
    IHostServerSearchResult* r = M().GetServerSearchResult();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(N(r->GetKeyword()), "ANN");
    ASSERT_EQ(r->GetCount(), 3);
    // The contacts first, then the directory's own (Ann is not listed twice).
    EXPECT_EQ(N(r->GetEntryAt(0)->GetJid()), "ann@chat.test");
    EXPECT_EQ(N(r->GetEntryAt(1)->GetJid()), "bo@chat.test");
    EXPECT_EQ(N(r->GetEntryAt(2)->GetJid()), "dana@dir.test");
    EXPECT_EQ(r->GetEntryAt(3), nullptr);
    EXPECT_EQ(r->GetEntryAt(-1), nullptr);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.StartServerSearch"), L"ANN");

    // A new search replaces the answer; an empty keyword finds nobody.
    ASSERT_EQ(M().StartServerSearch(L""), 0);
    EXPECT_EQ(r, M().GetServerSearchResult());
    EXPECT_EQ(r->GetCount(), 0);
    M().chat.serverSearchAnswer = 5;
    EXPECT_EQ(M().StartServerSearch(L"cy"), 5);
    EXPECT_EQ(r->GetCount(), 0);  // a refused search leaves the last answer
}

TEST_F(HostChatList, ContactRequestsComeNewestFirst) {
    ASSERT_EQ(M().HasContactRequests(), 1);  // the request without any id was not kept
    IHostContactRequest* newest = M().GetContactRequestAt(0);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->GetTime(), kNow - 5 * 60);
    EXPECT_EQ(M().GetNewestContactRequestTime(), kNow - 5 * 60);
    EXPECT_EQ(N(newest->GetPartyId()), "");
    EXPECT_EQ(N(newest->GetSecondPartyId()), "new@dir.test");
    EXPECT_EQ(N(newest->GetFallbackName()), "New Person");
    EXPECT_EQ(newest->GetState(), 0);
    EXPECT_EQ(newest->GetDirection(), 0);
    IHostContactRequest* older = M().GetContactRequestAt(1);
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(N(older->GetPartyId()), "old@chat.test");
    EXPECT_EQ(older->GetState(), 1);
    EXPECT_EQ(older->GetDirection(), 1);
    EXPECT_EQ(M().GetContactRequestAt(2), nullptr);
    EXPECT_EQ(M().GetContactRequestAt(-1), nullptr);
    EXPECT_EQ(newest, M().GetContactRequestAt(0));  // one object per request

    M().Data().contactRequests.clear();
    EXPECT_EQ(M().HasContactRequests(), 0);
    EXPECT_EQ(M().GetNewestContactRequestTime(), 0);
    EXPECT_EQ(M().GetContactRequestAt(0), nullptr);
}

TEST_F(HostChatList, UnsentSessionsAnswerAfterTheMessengerCanTell) {
    std::map<Cmm::CStringT<wchar_t>, int32_t> unsent;
    M().chat.unsentUnknownCalls = 1;
    unsent[L"stale"] = 1;
    EXPECT_FALSE(M().GetUnsentSessions(unsent));
    EXPECT_TRUE(unsent.empty());
    ASSERT_TRUE(M().GetUnsentSessions(unsent));
    EXPECT_EQ(unsent, (std::map<Cmm::CStringT<wchar_t>, int32_t>{{L"ann@chat.test", 2}}));
}

TEST_F(HostChatList, FetchingDetailsIsRecordedForNonEmptyIds) {
    M().FetchBuddyData(L"ann@chat.test", 1);
    M().FetchBuddyData(L"", 1);
    EXPECT_EQ(M().FetchedBuddyIds(), (HostMessenger::WideList{L"ann@chat.test"}));
    EXPECT_EQ(env.Log().ArgsOf("Messenger.FetchBuddyData"), L"ann@chat.test,1");
}

TEST_F(HostChatList, SessionCountersNeverShowLessActivityThanUnread) {
    struct Case {
        const wchar_t* id;
        int unread, activity, mention, me, all;
    } cases[] = {
        {L"ann@chat.test", 3, 9, 0, 1, 0},
        {L"bo@chat.test", 5, 5, 0, 0, 1},  // activity 2 is less than 5 unread
        {L"cy@chat.test", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.id));
        IHostChatSession* s = M().FindSession(c.id);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetUnreadCount(), c.unread);
        EXPECT_EQ(s->GetActivityCount(), c.activity);
        EXPECT_EQ(s->GetMentionCount(), c.mention);
        EXPECT_EQ(s->GetMentionedMeValue(), c.me);
        EXPECT_EQ(s->GetMentionedAllValue(), c.all);
    }
    IHostChatSession* ann = M().FindSession(L"ann@chat.test");
    ann->MarkAllRead();
    EXPECT_EQ(ann->GetActivityCount(), 0);
    EXPECT_EQ(ann->GetMentionedMeValue(), 0);
}

TEST_F(HostChatList, DraftsAndPreviewFactsComeFromTheRecords) {
    IHostChatSession* ann = M().FindSession(L"ann@chat.test");
    HostText draft;
    ann->GetStoredDraft(draft);
    EXPECT_EQ(N(draft), "  half a thought ");  // the caller trims
    ann->SetPendingText(L"new");
    ann->GetStoredDraft(draft);
    EXPECT_EQ(N(draft), "new");
    M().FindSession(L"cy@chat.test")->GetStoredDraft(draft);
    EXPECT_EQ(N(draft), "");

    IHostMessage* last = ann->GetLastMessage();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetSendTime().ToTimeT(), kNow - 90 * 60);
    EXPECT_EQ(last->GetE2EState(), 1);
    EXPECT_EQ(last->GetSubType(), 7);
    EXPECT_EQ(last->IsNoPrefix(), 1);

    IHostBuddy* a = M().FindBuddy(L"ann@chat.test", 0, 0);
    EXPECT_EQ(N(a->GetPicturePath()), "C:\\pics\\ann.png");
    EXPECT_EQ(a->HasAvailabilityAlert(), 1);
    EXPECT_EQ(M().FindBuddy(L"bo@chat.test", 0, 0)->HasAvailabilityAlert(), 0);
}

TEST(HostChatListData, MinutesAgoThatLeaveTheTimeRangeAreRefused) {
    HostSampleData d;
    ASSERT_TRUE(d.LoadFromText(R"({"contactRequests": [
        {"partyId": "a", "minutesAgo": 9223372036854775807, "time": 7},
        {"partyId": "b", "minutesAgo": -5}]})", kNow));
    ASSERT_EQ(d.contactRequests.size(), 2u);
    EXPECT_EQ(d.contactRequests[0].time, 7);
    EXPECT_EQ(d.contactRequests[1].time, 0);
    EXPECT_EQ(d.refused.size(), 2u);
}

}  // namespace
