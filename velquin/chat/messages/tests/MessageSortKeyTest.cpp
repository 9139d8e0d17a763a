// Sort keys of message rows and the bisection that places a new row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/messages/list/MessageSortKey.h"

namespace {

MessageSortKey Key(int64_t seconds, int64_t ms, bool msValid = true, bool failed = false) {
    MessageSortKey k;
    k.seconds = seconds;
    k.milliseconds = ms;
    k.millisecondsValid = msValid;
    k.failed = failed;
    return k;
}

TEST(MessageSortKey, OrdersByFailureThenTimes) {
    struct Case {
        const char* what;
        MessageSortKey a, b;
        bool after;
    } const cases[] = {
        {"a failed send after a later delivered one", Key(10, 10000, true, true), Key(99, 99000), true},
        {"a delivered one never after a failed one", Key(99, 99000), Key(10, 10000, true, true), false},
        {"sort times decide", Key(10, 20000), Key(20, 10000), true},
        {"equal sort times: seconds decide", Key(11, 5000), Key(10, 5000), true},
        {"equal everything: not after", Key(10, 5000), Key(10, 5000), false},
        {"one side without sort time: both in seconds", Key(30, 0), Key(10, 29000), true},
        {"same second, one without sort time", Key(29, 0), Key(10, 29500), false},
        {"thread keys: seconds decide", Key(20, 1, false), Key(10, 9, false), true},
        {"thread keys, same second: milliseconds", Key(10, 9, false), Key(10, 1, false), true},
        {"thread keys, same second, one without ms", Key(10, 9, false), Key(10, 0, false), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MessageSortKey::IsAfter(c.a, c.b), c.after);
    }
}

TEST(MessageSortKey, ValidityNeedsATime) {
    EXPECT_FALSE(MessageSortKey().IsValid());
    EXPECT_FALSE(Key(0, 0).IsValid());
    EXPECT_FALSE(Key(-1, 0).IsValid());
    EXPECT_TRUE(Key(-1, 5).IsValid());
    EXPECT_TRUE(Key(7, 0).IsValid());
}

// Rows keyed by seconds (sort time = seconds * 1000); -1 marks a row without
// a key (a divider).
int Place(const std::vector<int64_t>& rows, int64_t seconds, bool prepend, bool failed = false) {
    auto keyAt = [&](int i) {
        if (i < 0 || i >= static_cast<int>(rows.size()) || rows[i] < 0) return MessageSortKey();
        return Key(rows[i], rows[i] * 1000, true, rows[i] >= 1000);  // 1000 and more: failed sends
    };
    return FindSortedInsertIndex(static_cast<int>(rows.size()), prepend, Key(seconds, seconds * 1000, true, failed),
                                 keyAt, &MessageSortKey::IsAfter);
}

TEST(MessageSortKey, NewRowsGoToTheirSortedPlace) {
    const std::vector<int64_t> rows = {10, 20, 20, 30, 40};
    struct Case {
        int64_t seconds;
        bool prepend;
        int index;
    } const cases[] = {
        {50, false, 5}, {5, false, 0}, {25, false, 3}, {15, false, 1},
        {20, false, 3},  // after its equals when appending
        {20, true, 1},   // before them when prepending
        {5, true, 0},   {50, true, 5},  {35, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + (c.prepend ? " prepend" : " append"));
        EXPECT_EQ(Place(rows, c.seconds, c.prepend), c.index);
    }
}

TEST(MessageSortKey, FailedSendsStayLastAndInvalidKeysGoToTheEnd) {
    const std::vector<int64_t> rows = {10, 20, 1001};  // the last one failed
    EXPECT_EQ(Place(rows, 30, false), 2);               // a delivered one before the failed send
    EXPECT_EQ(Place(rows, 5, false, true), 2);          // a failed one after the delivered ones
    EXPECT_EQ(Place(rows, 0, false), 3);                // no time: the end
    EXPECT_EQ(Place({}, 10, true), 0);
    EXPECT_EQ(Place({10, -1, 30}, 20, false), 1);       // a row without a key is passed over
}

}  // namespace
