// The order of the panel's flagged-message set: its entries are what the up
// and down buttons jump through, so two distinct messages must never fold
// into one entry.
#include <gtest/gtest.h>

#include <set>

#include "chat/conversation/panel/FlaggedMessageEntry.h"
#include "chat/services/ChatMessageItem.h"

namespace {

FlaggedMessageEntry Entry(const wchar_t* id, int64_t sort, int64_t send, int64_t server) {
    FlaggedMessageEntry e;
    e.messageId = id;
    e.sortTime = sort;
    e.sendTime = send;
    e.serverTime = server;
    return e;
}

TEST(FlaggedMessageOrder, OrdersBySortThenSendThenServerTimeThenId) {
    struct Case {
        FlaggedMessageEntry a, b;
        bool aFirst, bFirst;
    };
    const Case cases[] = {
        // Equal sort times: send time decides even against the server times.
        {Entry(L"a", 10, 1, 900), Entry(L"b", 10, 2, 100), true, false},
        // Different sort times decide alone.
        {Entry(L"a", 9, 5, 5), Entry(L"b", 10, 1, 1), true, false},
        // Sort and send equal: the server time.
        {Entry(L"a", 10, 1, 7), Entry(L"b", 10, 1, 6), false, true},
        // All times equal, other ids: ordered by id, never equal.
        {Entry(L"m2", 10, 1, 1), Entry(L"m1", 10, 1, 1), false, true},
        // Ids compare as stored (case kept).
        {Entry(L"M1", 10, 1, 1), Entry(L"m1", 10, 1, 1), true, false},
        // Signed 64-bit times: a negative one comes first.
        {Entry(L"a", -5, 0, 0), Entry(L"b", 0x7fffffffffffffffLL, 0, 0), true, false},
        // The same message: equal.
        {Entry(L"x", 10, 1, 1), Entry(L"x", 10, 1, 1), false, false},
    };
    FlaggedMessageOrder less;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a.messageId.c_str() << " vs " << c.b.messageId.c_str());
        EXPECT_EQ(c.aFirst, less(c.a, c.b));
        EXPECT_EQ(c.bFirst, less(c.b, c.a));
    }
}

TEST(FlaggedMessageOrder, DistinctMessagesOfTheSameMomentStayTwoEntries) {
    std::set<FlaggedMessageEntry, FlaggedMessageOrder> set;
    set.insert(Entry(L"m1", 10, 1, 1));
    set.insert(Entry(L"m2", 10, 1, 1));
    set.insert(Entry(L"m1", 10, 1, 1));  // the same message again
    ASSERT_EQ(2u, set.size());
    EXPECT_EQ(Cmm::CStringT<wchar_t>(L"m1"), set.begin()->messageId);
}

TEST(FlaggedMessageOrder, EntryTakesTheSortTimeByTheThreadSwitch) {
    ChatMessageItem record;
    record.messageId = L"id";
    record.threadId = L"root";
    record.isThreadReply = 1;
    record.serverTimeMs = 2000;
    record.sortTimeMs = 3000;
    record.localTimeMs = 1500;
    const FlaggedMessageEntry withThreads = FlaggedMessageEntry::FromRecord(record, true);
    EXPECT_EQ(2000, withThreads.sortTime);
    EXPECT_EQ(3000, FlaggedMessageEntry::FromRecord(record, false).sortTime);
    EXPECT_EQ(1, withThreads.isComment);
    EXPECT_EQ(Cmm::CStringT<wchar_t>(L"root"), withThreads.threadId);
    EXPECT_EQ(2000, withThreads.serverTime);
    EXPECT_EQ(1500, withThreads.sendTime);
}

}  // namespace
