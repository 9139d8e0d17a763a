#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <windows.h>

#include "Cmm/CmmString.h"

// The data of notification 323: one thread of a session whose unread
// figure changed. It lives on the sender's stack during the send.
struct ThreadUnreadChange {
    Cmm::CStringT<wchar_t> sessionId;
    int64_t threadKey = 0;
};

// Unread replies per message thread of one conversation, owned by its
// message controller. A thread is keyed by its root message's server time
// (ms, compared as signed). Two copies are kept: the conversation-wide one
// feeds the jump-to-unread-reply buttons and the thread items' figures; the
// badge copy is taken by each thread item for its new-reply badge. The
// figures come from the messenger's session object and are acknowledged to
// it. UI thread only.
class SessionThreadUnreadCounter {
public:
    struct ThreadUnread {
        int64_t value = 0;  // the messenger's own figure, kept as given
        int64_t count = 0;
        int64_t lastReadTime = 0;
    };
    struct Badge {
        int64_t lastReadTime = 0;
        int32_t count = 0;
    };

    // Not polymorphic: the session id must stay at the counter's address.
    SessionThreadUnreadCounter() = default;

    // Loads the counts when the conversation is shown (fromSync false) or
    // its thread data has synced (true).
    void Reload(bool fromSync);
    // The conversation is hidden: publishes zero for every thread, then
    // forgets them.
    void ResetCounts();
    // Sends notification 323 with `value` for every counted thread.
    void Publish(INT_PTR value);
    // A reply to the thread arrived (before it is added to the view).
    void OnReplyArrived(int64_t threadKey, int64_t replyTime, bool fromMyself);
    // After the reply was added: acknowledges it when the conversation is seen.
    void AcknowledgeThread(int64_t threadKey);
    void OnReplyRemoved(int64_t threadKey, int64_t replyTime);
    // Forgets the thread and acknowledges it; the messenger's answer, 0
    // without a session.
    int MarkThreadRead(int64_t threadKey);
    int GetUnreadCount(int64_t threadKey) const;
    int SumUnreadUpTo(int64_t threadKey, bool inclusive) const;
    int SumUnreadFrom(int64_t threadKey, bool inclusive) const;
    // The nearest counted thread after the key (the key itself when
    // inclusive and counted); 0 when none.
    int64_t NextThreadAfter(int64_t threadKey, bool inclusive) const;
    void CopySessionMapEntry(int64_t threadKey);
    int GetBadgeCount(int64_t threadKey) const;
    void ClearBadge(int64_t threadKey);
    // Adds what arrived meanwhile; only when something arrived while hidden,
    // or when forced.
    void Merge(bool force);

    // The session id stays the first member: notification 43 passes the
    // counter where a session id is expected.
    Cmm::CStringT<wchar_t> sessionId;
    std::map<int64_t, ThreadUnread> threadUnread;
    std::map<int64_t, Badge> threadBadges;
    int active = 0;
    int loaded = 0;
    int dirty = 0;

private:
    void SendChange(int64_t threadKey, INT_PTR value);
    void SendSessionRead();
    int Acknowledge(int64_t threadKey);
};
