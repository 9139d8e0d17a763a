#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"

// A file shared in a conversation, as the info panel and the all-files page
// list it: the file id, the conversation id and the share time the key was
// ordered by. The time is taken once, when the key is added: ordering by the
// host's current time would let a changed time reorder keys inside a set.
struct SharedFileKey {
    using Text = Cmm::CStringT<wchar_t>;
    // The time of a key whose file object the host does not have: such keys
    // order after every key with one.
    static constexpr int64_t kUnknownTime = std::numeric_limits<int64_t>::min();

    Text fileId;
    Text sessionId;
    int64_t shareTime = kUnknownTime;
};

// Newest first; equal times by file id, then by conversation id, each
// compared without case and greater first, so two different keys never
// compare equal.
struct SharedFileKeyOrder {
    bool operator()(const SharedFileKey& a, const SharedFileKey& b) const;
};

// An ordered set of shared-file keys with one key per (file, conversation):
// adding a key again with another share time re-places it. UI thread only.
class SharedFileKeySet {
public:
    using Text = SharedFileKey::Text;
    using Set = std::set<SharedFileKey, SharedFileKeyOrder>;
    using const_iterator = Set::const_iterator;

    // Adds the key, or re-places the present key of the same file and
    // conversation when its time changed. False when nothing changed.
    bool Add(const Text& fileId, const Text& sessionId, int64_t shareTime);
    // Removes the first key (newest first) whose file id matches without
    // case; false when none does.
    bool Remove(const Text& fileId);
    // Removes every key of a file, whatever its conversation; how many went.
    size_t RemoveFile(const Text& fileId);
    // The place of a key counted from the newest (size() for none).
    size_t IndexOf(const Text& fileId, const Text& sessionId) const;
    // Removes `first` and every older key.
    void RemoveFrom(const_iterator first);
    // The key of a file in a conversation, or null.
    const SharedFileKey* Find(const Text& fileId, const Text& sessionId) const;
    void Clear();

    size_t size() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }
    const_iterator begin() const { return keys_.begin(); }
    const_iterator end() const { return keys_.end(); }
    // The oldest key, or null.
    const SharedFileKey* Oldest() const { return keys_.empty() ? nullptr : &*keys_.rbegin(); }
    // A file in a conversation as one text without case: the file id, a
    // line break and the conversation id, lower case.
    static Text IndexKey(const Text& fileId, const Text& sessionId);

private:

    Set keys_;
    // (file, conversation) without case -> the time its key was placed by.
    std::map<Text, int64_t> times_;
};
