#include "chat/messages/reactions/CEmojiReactionCountInfoSyncMgr.h"

#include "chat/services/CChatSessionService.h"
#include "host/IHostChat.h"
#include "notification/ThreadTimers.h"

CEmojiReactionCountInfoSyncMgr& CEmojiReactionCountInfoSyncMgr::GetInstance() {
    static CEmojiReactionCountInfoSyncMgr instance;
    return instance;
}

CEmojiReactionCountInfoSyncMgr::~CEmojiReactionCountInfoSyncMgr() { Reset(); }

void CEmojiReactionCountInfoSyncMgr::Reset() {
    KillTimerOf(timerId_);
    pending_.clear();
}

void CEmojiReactionCountInfoSyncMgr::Enqueue(const Text& sessionId, const Text& messageId) {
    // A 1 ms period: the flush runs right after the current UI work, so every
    // row refreshed in this pass joins the batch.
    if (timerId_ == 0) SetTimerOn(timerId_, 1, this);
    pending_[sessionId].push_back(messageId);
}

void CEmojiReactionCountInfoSyncMgr::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == 0 || timerId != timerId_) return;
    KillTimerOf(timerId_);
    if (pending_.empty()) return;
    CChatSessionService* service = GetChatSessionService();
    IHostThreadData* threads = service ? service->GetThreadData() : nullptr;
    if (!threads) return;
    // Swapped out first: a sync may re-enter Enqueue.
    std::map<Text, std::vector<Text>> batch;
    batch.swap(pending_);
    for (const auto& session : batch) {
        Text ignored;
        threads->SyncReactionCounts(session.first, session.second, ignored);
    }
}
