#include "chat/messages/list/MessageSortKey.h"

#include <algorithm>

bool MessageSortKey::IsAfter(const MessageSortKey& a, const MessageSortKey& b) {
    if (a.failed != b.failed) return a.failed;
    if (a.millisecondsValid && b.millisecondsValid) {
        if (a.milliseconds == b.milliseconds) return a.seconds > b.seconds;
        if (a.milliseconds != 0 && b.milliseconds != 0) return a.milliseconds > b.milliseconds;
        // One side has no sort time: compare both in seconds.
        const int64_t sa = a.milliseconds ? a.milliseconds / 1000 : a.seconds;
        const int64_t sb = b.milliseconds ? b.milliseconds / 1000 : b.seconds;
        return sa > sb;
    }
    if (a.seconds == b.seconds) return a.milliseconds != 0 && b.milliseconds != 0 && a.milliseconds > b.milliseconds;
    return a.seconds > b.seconds;
}

namespace {

// 0: insert at the probe; negative: search lower; positive: search higher.
int Probe(bool prepend, const MessageSortKey& key, const MessageSortKey& previous, const MessageSortKey& next,
          const std::function<bool(const MessageSortKey&, const MessageSortKey&)>& after) {
    const bool hasPrevious = previous.IsValid(), hasNext = next.IsValid();
    if (hasPrevious && hasNext) {
        if (!prepend) {
            if (!after(previous, key) && after(next, key)) return 0;
            return after(previous, key) ? -1 : 1;
        }
        if (after(key, previous) && !after(key, next)) return 0;
        return !after(key, previous) ? -1 : 1;
    }
    if (hasPrevious) {
        if (!prepend) return after(previous, key) ? -1 : 0;
        return after(key, previous) ? 0 : -1;
    }
    if (hasNext) {
        if (!prepend) return !after(next, key) ? 1 : 0;
        return after(key, next) ? 1 : 0;
    }
    return 1;
}

}  // namespace

int FindSortedInsertIndex(int count, bool prepend, const MessageSortKey& key,
                          const std::function<MessageSortKey(int)>& keyAt,
                          const std::function<bool(const MessageSortKey&, const MessageSortKey&)>& isAfter) {
    if (count <= 0 || !key.IsValid()) return std::max(count, 0);
    int low = 0, high = count;
    int probe = prepend ? 0 : count;
    for (int n = 0; n < 64; ++n) {
        const int answer = Probe(prepend, key, keyAt(probe - 1), keyAt(probe), isAfter);
        if (answer == 0) break;
        if (answer < 0) {
            high = probe - 1;
        } else {
            low = probe + 1;
        }
        probe = (low + high) >> 1;
        if (low >= high) break;
    }
    return std::min(std::max(probe, 0), count);
}
