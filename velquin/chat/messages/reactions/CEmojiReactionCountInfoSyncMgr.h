#pragma once

#include <windows.h>

#include <map>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"

// Collects the reaction-count syncs that rows ask for during one pass of the
// UI thread and sends them on the next timer tick, one back-end call per
// session with the ids of its messages: a screenful of rows costs one call
// per conversation, not one per message. UI thread only.
class CEmojiReactionCountInfoSyncMgr : public Cmm::CTimerProc {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // The module's one batcher.
    static CEmojiReactionCountInfoSyncMgr& GetInstance();

    CEmojiReactionCountInfoSyncMgr() = default;
    // Stops the timer; what is pending is dropped unsent.
    ~CEmojiReactionCountInfoSyncMgr();

    // Queues a message of a session (an id queued twice is sent twice) and
    // schedules the flush unless one is scheduled already.
    void Enqueue(const Text& sessionId, const Text& messageId);
    // The flush; ignores any timer but its own. Without the session service
    // or its thread data the batch is kept for the next flush.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // The module's chat goes away: the timer stops and what is pending is
    // dropped unsent.
    void Reset();

    bool IsFlushScheduled() const { return timerId_ != 0; }
    const std::map<Text, std::vector<Text>>& Pending() const { return pending_; }

private:
    UINT_PTR timerId_ = 0;
    std::map<Text, std::vector<Text>> pending_;
};
