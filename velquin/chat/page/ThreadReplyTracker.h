#pragma once

#include <cstdint>

// Counts the replies of a conversation's threads that the user has not read
// yet. It comes with the conversation views; until then it counts nothing.
class ThreadReplyTracker {
public:
    virtual ~ThreadReplyTracker() = default;
    // A new reply to the thread that starts at `threadTime`.
    virtual void AddReply(int64_t /*threadTime*/, int64_t /*replyTime*/, bool /*isMine*/) {}
    // The thread is read up to its newest reply (sends notification 43).
    virtual void MarkRead(int64_t /*threadTime*/) {}
    // A counted reply was removed.
    virtual void RemoveReply(int64_t /*parentTime*/, int64_t /*threadTime*/) {}
    // Forgets every counted reply (the history was cleared).
    virtual void Reset() {}
};
