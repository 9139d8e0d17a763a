#include <gtest/gtest.h>

#include <map>
#include <set>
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
    {"jid": "cy@chat.test", "name": "Cy Dunn"},
    {"jid": "room@chat.test", "name": "Room 7", "roomSystem": true},
    {"jid": "far@chat.test", "name": "Far Away", "kind": 8, "inContacts": false}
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
    ASSERT_EQ(M().GetContactRequestCount(), 2);  // the request without any id was not kept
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
    EXPECT_EQ(M().GetContactRequestCount(), 0);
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

TEST_F(HostChatList, OpeningASessionAtTheServersTimeGivesItThatTime) {
    IHostChatSession* ann = M().FindSession(L"ann@chat.test");
    IHostChatSession* cy = M().FindSession(L"cy@chat.test");
    EXPECT_EQ(ann->GetOwnTimeMs(), 0);
    EXPECT_EQ(ann->QueryAtTime(kNow * 1000 + 5), 1);
    EXPECT_EQ(ann->GetOwnTimeMs(), kNow * 1000 + 5);
    EXPECT_EQ(cy->GetOwnTimeMs(), 0);  // only the session opened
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

TEST_F(HostChatList, RoomSystemsAndGlobalDirectoryContactsAreToldApart) {
    struct Case {
        const wchar_t* id;
        int roomSystem, kind;
    };
    const Case cases[] = {
        {L"room@chat.test", 1, 0},
        {L"far@chat.test", 0, 8},
        {L"ann@chat.test", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.id));
        IHostBuddy* buddy = M().FindBuddy(c.id, 0, 0);
        ASSERT_NE(buddy, nullptr);
        EXPECT_EQ(buddy->IsRoomSystem(), c.roomSystem);
        EXPECT_EQ(buddy->GetKind(), c.kind);
    }
    EXPECT_EQ(env.Log().ArgsOf("Buddy.IsRoomSystem"), L"room@chat.test");
}

TEST_F(HostChatList, TheSearchServiceGivesTheResultIdsInTheOrderToShow) {
    // The host keeps the order it is given, duplicates and unknown ids
    // included: deciding what to show is the caller's.
    IHVSearchService* search = env.App().GetSearchService();
    ASSERT_NE(search, nullptr);
    const std::vector<Cmm::CStringT<wchar_t>> ids = {L"cy@chat.test", L"ann@chat.test", L"Ann@chat.test",
                                                     L"ann@chat.test", L"nobody@chat.test"};
    std::vector<Cmm::CStringT<wchar_t>> out;
    EXPECT_TRUE(search->SortContactIds(ids, out));
    EXPECT_EQ(out, ids);
    std::vector<Cmm::CStringT<wchar_t>> none;
    EXPECT_TRUE(search->SortContactIds({}, none));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(env.Log().Count("SearchService.SortContactIds"), 2);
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

// The pending count holds received requests still waiting; whether the
// messenger keeps it is scripted.
TEST(HostChatListData, PendingContactRequests) {
    HostSampleData d;
    ASSERT_TRUE(d.LoadFromText(R"({"contactRequests": [
        {"partyId": "a", "state": 0, "direction": 0}, {"partyId": "b", "state": 1, "direction": 0},
        {"partyId": "c", "state": 0, "direction": 1}, {"partyId": "d", "state": 0, "direction": 0}]})", kNow));
    HostEnvironment env(d);
    HostMessenger& m = env.App().Messenger();
    EXPECT_EQ(m.GetPendingRequestCount(), 2);
    EXPECT_EQ(m.KeepsPendingRequestCount(), 0);
    m.chat.keepsPendingRequestCount = 1;
    EXPECT_EQ(m.KeepsPendingRequestCount(), 1);
}

// The demo's chat list: enough conversations to scroll, and one of each
// kind of row, count, mark and preview the list shows.
TEST(HostChatListShipped, TheSampleHoldsEveryKindOfConversationTheListShows) {
    HostEnvironment env(HostSampleData::Shipped(kNow));
    HostMessenger& m = env.App().Messenger();
    const HostSampleData& d = m.Data();
    ASSERT_GE(m.GetSessionCount(), 14);

    std::set<int> presences, unread;
    bool own = false, room = false, directoryOnly = false, kept = false, channel = false, mention = false;
    bool draft = false, encrypted = false, file = false, joiner = false, mentionsMe = false;
    int today = 0, yesterday = 0, lastYear = 0;
    IHostBuddyGroup* group61 = m.GetBuddyGroupByType(61);
    ASSERT_NE(group61, nullptr);
    for (int i = 0; i < m.GetSessionCount(); ++i) {
        IHostChatSession* s = m.GetSessionAt(i);
        const HostText id = s->GetId();
        unread.insert(s->GetUnreadCount());
        mention = mention || s->GetMentionCount() > 0;
        HostText text;
        s->GetStoredDraft(text);
        draft = draft || !text.IsEmpty();
        if (s->IsGroupSession()) {
            IHostGroup* g = m.GetGroup(id);
            channel = channel || (g && g->IsChannel());
        } else if (m.IsMyJid(id)) {
            own = true;
        } else if (IHostBuddy* b = m.FindBuddy(id, 0, 0)) {
            presences.insert(b->GetPresence());
            room = room || b->GetKind() == 8;
            kept = kept || group61->Contains(id);
        } else {
            directoryOnly = directoryOnly || m.GetBuddyDirectory()->FindBuddy(id) != nullptr;
        }
        IHostMessage* last = s->GetLastMessage();
        ASSERT_NE(last, nullptr) << N(id);
        const int64_t age = kNow - last->GetSendTime().ToTimeT();
        today += age >= 0 && age < 12 * 3600;
        yesterday += age >= 24 * 3600 && age < 36 * 3600;
        lastYear += age > 365LL * 24 * 3600;
        encrypted = encrypted || last->GetE2EState() != 0;
        file = file || last->GetType() == 10;
        joiner = joiner || last->GetBodyText().Find(L"\u200D") != nullptr;
        HostTextList jids;
        last->GetMentionedJids(jids);
        for (const HostText& j : jids) mentionsMe = mentionsMe || m.IsMyJid(j);
    }
    EXPECT_EQ(presences, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(unread.count(0) && unread.count(3) && unread.count(120));
    EXPECT_TRUE(own && room && directoryOnly && kept && channel && mention && draft);
    EXPECT_TRUE(encrypted && file && joiner && mentionsMe);
    EXPECT_GT(today, 0);
    EXPECT_GT(yesterday, 0);
    EXPECT_GT(lastYear, 0);

    HostMessenger::WideList starred;
    ASSERT_TRUE(m.GetStarredList(starred));
    EXPECT_FALSE(starred.empty());
    std::map<Cmm::CStringT<wchar_t>, int32_t> unsent;
    ASSERT_TRUE(m.GetUnsentSessions(unsent));
    EXPECT_FALSE(unsent.empty());
    ASSERT_EQ(m.GetContactRequestCount(), static_cast<int>(d.contactRequests.size()));
    std::set<int> directions;
    for (int i = 0; IHostContactRequest* r = m.GetContactRequestAt(i); ++i) directions.insert(r->GetDirection());
    EXPECT_EQ(directions, (std::set<int>{0, 1}));
    EXPECT_FALSE(env.App().GetSeparateGroupAddText().IsEmpty());
    EXPECT_EQ(m.GetChatMode(), 1);
    IHostGroup* open = m.GetGroup(d.openChat);
    ASSERT_NE(open, nullptr) << N(d.openChat);
    EXPECT_FALSE(open->IsChannel());
    // A starred message, with starring on, and files may be shared.
    EXPECT_NE(m.IsStarredMessagesEnabled(), 0);
    std::map<Cmm::CStringT<wchar_t>, std::vector<int64_t>> starredMessages;
    m.GetStarredMessages(starredMessages);
    EXPECT_FALSE(starredMessages.empty());
    EXPECT_EQ(env.App().FileObjects().GetState(), 1);
}

TEST(HostChatListShipped, TheEarlierTestsKeepTheirOwnCopy) {
    const HostSampleData before = HostSampleData::ShippedFile(L"host-sample-services.json", kNow);
    EXPECT_EQ(before.sessions.size(), 4u);
    EXPECT_TRUE(before.openChat.IsEmpty());
    EXPECT_TRUE(before.contactRequests.empty());
}

TEST(HostChatListShipped, StarredMessagesFileSharingAndTheContactRequestViewComeFromTheData) {
    HostSampleData d;
    ASSERT_TRUE(d.LoadFromText(R"({"chatSettings": {"starredMessages": 0, "fileSharing": 0},
        "sessions": [{"id": "a", "messages": [{"id": "a1", "time": 1, "starred": 1}, {"id": "a2", "time": 2}, {"id": "a3", "time": 3, "starred": true}]},
                     {"id": "b", "messages": [{"id": "b1"}]}]})", 0));
    HostEnvironment env(d);
    HostMessenger& m = env.App().Messenger();
    EXPECT_EQ(m.IsStarredMessagesEnabled(), 0);
    std::map<Cmm::CStringT<wchar_t>, std::vector<int64_t>> starred;
    m.GetStarredMessages(starred);
    ASSERT_EQ(starred.size(), 1u);
    EXPECT_EQ(starred[L"a"], (std::vector<int64_t>{1000, 3000}));
    EXPECT_EQ(env.App().FileObjects().GetState(), 0);
    EXPECT_EQ(m.chat.contactRequestsViewState, -1);
    m.SetContactRequestsViewState(0);
    EXPECT_EQ(m.chat.contactRequestsViewState, 0);
    EXPECT_EQ(env.Log().Calls().back().name, "Messenger.SetContactRequestsViewState");
}

TEST(HostChatListShipped, StarredSessionsComeFromTheDataUntilATestSetsThem) {
    HostSampleData d;
    ASSERT_TRUE(d.LoadFromText(R"({"sessions": [{"id": "a", "starred": true}, {"id": "b"}, {"id": "c", "starred": 1}]})", 0));
    HostEnvironment env(d);
    HostMessenger& m = env.App().Messenger();
    HostMessenger::WideList starred;
    ASSERT_TRUE(m.GetStarredList(starred));
    EXPECT_EQ(starred, (HostMessenger::WideList{L"a", L"c"}));
    m.SetStarredForTest({L"b"});
    ASSERT_TRUE(m.GetStarredList(starred));
    EXPECT_EQ(starred, (HostMessenger::WideList{L"b"}));
}

}  // namespace
