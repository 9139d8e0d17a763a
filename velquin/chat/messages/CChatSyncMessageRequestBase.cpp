#include "chat/messages/CChatSyncMessageRequestBase.h"

#include <algorithm>

#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"

namespace {

const uint32_t kMaxRetryDelayMs = 300000;
const uint32_t kMaxDoublings = 10;

bool RetriesOff(int32_t baseMs) { return baseMs == 0 || baseMs == -1; }

}  // namespace

uint32_t SyncRetryDelayMs(int32_t baseMs, uint32_t retryCount) {
    if (RetriesOff(baseMs)) return 0;
    const uint64_t delay = static_cast<uint64_t>(static_cast<uint32_t>(baseMs)) << std::min(retryCount, kMaxDoublings);
    return static_cast<uint32_t>(std::min<uint64_t>(delay, kMaxRetryDelayMs));
}

CChatSyncMessageRequestBase::~CChatSyncMessageRequestBase() {
    KillTimerOf(retryTimer_);
    KillTimerOf(idleCheckTimer_);
}

void CChatSyncMessageRequestBase::Reset() {
    requestId.Empty();
    secondRequestId.Empty();
    pendingIds.clear();
    StopRetryTimer();
    retryCount = 0;
    idleReload = 0;
    // Unsubscribing waits a turn: a reset may run inside the very
    // notification the request listens to. A request that does not listen
    // has nothing to stop (every thread row holds three, reset as they go).
    if (subscribed_) ArmIdleCheck();
}

void CChatSyncMessageRequestBase::ArmIdleCheck() {
    if (!idleCheckTimer_) SetTimerOn(idleCheckTimer_, 0, this);
}

int CChatSyncMessageRequestBase::Cancel() {
    Reset();
    return 1;
}

void CChatSyncMessageRequestBase::CopyStateFrom(const CChatSyncMessageRequestBase& source) {
    requestId = source.requestId;
    secondRequestId = source.secondRequestId;
    pendingIds = source.pendingIds;
    idleReload = source.idleReload;
    baseDelayMs = source.baseDelayMs;
    retryCount = source.retryCount;
    autoRetry = source.autoRetry;
}

void CChatSyncMessageRequestBase::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId && timerId == retryTimer_) {
        StopRetryTimer();
        if (autoRetry) {
            ++retryCount;
            Retry();
        } else {
            GiveUp();
        }
    } else if (timerId && timerId == idleCheckTimer_) {
        KillTimerOf(idleCheckTimer_);
        if (IsIdle()) StopListening();
    }
}

bool CChatSyncMessageRequestBase::MatchesAnswer(const Text& idOfPart4, const Text& idOfPart8) const {
    return (!secondRequestId.IsEmpty() && secondRequestId == idOfPart4) ||
           (!requestId.IsEmpty() && requestId == idOfPart8);
}

void CChatSyncMessageRequestBase::AdoptPendingParts(uint64_t flags, const Text& idOfPart4, const Text& idOfPart8) {
    if ((flags & kPagePartPending4) && secondRequestId.IsEmpty()) secondRequestId = idOfPart4;
    if ((flags & kPagePartPending8) && requestId.IsEmpty()) requestId = idOfPart8;
}

bool CChatSyncMessageRequestBase::HandleRepeat(uint64_t flags) {
    if (!(flags & kPageAskAgain) || !autoRetry) return false;
    // After a retry the back-off timer already runs: the repeat waits for it.
    if (retryCount == 0) SetTimerOn(retryTimer_, 0, this);
    return true;
}

void CChatSyncMessageRequestBase::OnComplete() {
    StopRetryTimer();
    retryCount = 0;
}

void CChatSyncMessageRequestBase::ArmFirstRetry() {
    if (RetriesOff(baseDelayMs)) return;
    SetTimerOn(retryTimer_, static_cast<UINT>(SyncRetryDelayMs(baseDelayMs, 0)), this);
    retryCount = 0;
}

void CChatSyncMessageRequestBase::ArmBackoffRetry() {
    if (RetriesOff(baseDelayMs)) return;
    SetTimerOn(retryTimer_, static_cast<UINT>(SyncRetryDelayMs(baseDelayMs, retryCount)), this);
}

void CChatSyncMessageRequestBase::EnsureSubscribed() {
    if (subscribed_) return;
    RegisterNotifications();
    subscribed_ = true;
    // Waiting with no id to wait for (the back-end gave none): the check
    // a reset would have armed stops it a turn later.
    if (IsIdle()) ArmIdleCheck();
}

void CChatSyncMessageRequestBase::StopListening() {
    if (!subscribed_) return;
    CNotificationCenter::GetInstance().Unsubscribe(this);
    subscribed_ = false;
}

void CChatSyncMessageRequestBase::StopRetryTimer() { KillTimerOf(retryTimer_); }
