#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "notification/INotifcationHandler.h"

// One outstanding page fetch from the messenger's thread data. When the
// messenger answers only in part it hands out request ids for the parts
// still coming; the request remembers them, listens for the notification
// that brings the rest, and retries on a timer with exponential back-off
// (15 s doubling up to 5 min) until the answer is whole, the owner cancels,
// or, with auto-retry off, it gives up after the first period. The concrete
// requests (thread pages, comment pages) make the calls. UI thread only.
class CChatSyncMessageRequestBase : public INotifcationHandler, public Cmm::CTimerProc {
public:
    using Text = Cmm::CStringT<wchar_t>;

    CChatSyncMessageRequestBase() = default;
    // Stops both timers.
    ~CChatSyncMessageRequestBase() override;
    CChatSyncMessageRequestBase(const CChatSyncMessageRequestBase&) = delete;
    CChatSyncMessageRequestBase& operator=(const CChatSyncMessageRequestBase&) = delete;

    // INotifcationHandler: the base listens to nothing.
    void OnNotification(NotifyCode, UINT_PTR, INT_PTR) override {}

    // Forgets what the request waits for (ids, owner flags, retries) and,
    // a turn later, stops listening when it is still idle. Stored
    // parameters stay.
    virtual void Reset();
    // Asks again with the stored parameters; the messenger's answer (0 here).
    virtual int Retry() { return 0; }
    // Reset; answers 1.
    virtual int Cancel();
    // Tells the owner the page will not come (nothing here).
    virtual void GiveUp() {}

    // No part of an answer is awaited.
    bool IsIdle() const { return requestId.IsEmpty() && secondRequestId.IsEmpty(); }
    // Copies the waiting state of `source` (ids, id list, owner flags,
    // delay, retries, auto-retry); timers and listening are not copied.
    void CopyStateFrom(const CChatSyncMessageRequestBase& source);

    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // Waiting state. `requestId` is the id of the part flagged 8,
    // `secondRequestId` that of the part flagged 4; both empty: idle.
    Text requestId;
    Text secondRequestId;
    // Kept for the owner (the ids an answer brought so far); never read here.
    std::vector<Text> pendingIds;
    // Bits the owner keeps on the request (bit 1: the page is a reload).
    int32_t idleReload = 0;
    // 15000 ms after construction; 0 or -1 switch every retry timer off.
    int32_t baseDelayMs = 15000;
    uint32_t retryCount = 0;
    // 0: the retry timer gives up; non-zero: it retries.
    int32_t autoRetry = 0;

    UINT_PTR GetRetryTimer() const { return retryTimer_; }
    bool IsListening() const { return subscribed_; }

protected:
    // Whether an answer carrying these part ids is the one awaited.
    bool MatchesAnswer(const Text& idOfPart4, const Text& idOfPart8) const;
    // Takes the ids of the parts an answer flags as still coming, where
    // none is remembered yet.
    void AdoptPendingParts(uint64_t flags, const Text& idOfPart4, const Text& idOfPart8);
    // What a notification brings, in order: the back-end's request to ask
    // again (true: handled, the owner hears nothing), or the whole answer
    // (the retry timer stops).
    bool HandleRepeat(uint64_t flags);
    void OnComplete();
    void ArmFirstRetry();
    void ArmBackoffRetry();
    void EnsureSubscribed();
    void StopListening();
    void StopRetryTimer();

private:
    void ArmIdleCheck();

    UINT_PTR retryTimer_ = 0;
    UINT_PTR idleCheckTimer_ = 0;
    bool subscribed_ = false;
};

// Flags of a page answer.
constexpr uint64_t kPageReplaces = 2;
constexpr uint64_t kPagePartPending4 = 4;
constexpr uint64_t kPagePartPending8 = 8;
constexpr uint64_t kPageAskAgain = 0x10;

inline bool IsPagePending(uint64_t flags) { return (flags & (kPagePartPending4 | kPagePartPending8)) != 0; }

// The delay of the next back-off retry: `baseMs` doubled `retryCount` times
// (at most ten), never above 300000 ms; 0 when `baseMs` is 0 or -1.
uint32_t SyncRetryDelayMs(int32_t baseMs, uint32_t retryCount);
