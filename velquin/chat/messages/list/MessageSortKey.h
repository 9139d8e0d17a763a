#pragma once

#include <cstdint>
#include <functional>

// Where a message sorts in a list: its time in seconds, a sort or thread time
// in milliseconds, and whether its send failed (failed sends sort after all
// delivered messages).
struct MessageSortKey {
    int64_t seconds = -1;
    int64_t milliseconds = 0;
    bool millisecondsValid = false;  // keys of sort time (not thread time)
    bool failed = false;

    // Valid with milliseconds above 0, or seconds other than 0 and -1.
    bool IsValid() const { return milliseconds > 0 || (seconds != 0 && seconds != -1); }
    // True when `a` sorts strictly after `b`.
    static bool IsAfter(const MessageSortKey& a, const MessageSortKey& b);
};

// The index at which a row of `key` goes among `count` rows, by bisection
// (at most 64 probes, the first at the end, or at the start when
// prepending). `keyAt(i)` is the key of the row at i (an invalid key for a
// row without one, or i outside the rows); `isAfter` orders two keys. Equal
// keys put the new row after its equals when appending and before them when
// prepending; an invalid key or an empty list gives the end.
int FindSortedInsertIndex(int count, bool prepend, const MessageSortKey& key,
                          const std::function<MessageSortKey(int)>& keyAt,
                          const std::function<bool(const MessageSortKey&, const MessageSortKey&)>& isAfter);
