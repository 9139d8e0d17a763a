#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "notification/INotifcationHandler.h"

// Keeps the messenger's presence subscriptions in step with what the user
// can see. Views announce contact ids (notification 258) and answer which
// ones they show (257, sent with a list to fill); the manager hands batches
// to the messenger, retries a refused batch three times (after 1, 2 and 3
// seconds), waits while the user is idle for 15 minutes or more, and can be
// paused, resumed and switched to releasing (259). Driven only by
// notifications and Moravik timers. One instance for the module. UI thread.
class UISubscribeMgr : public INotifcationHandler, public Cmm::CTimerProc {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // The module's manager, made on first use.
    static UISubscribeMgr& GetInstance();
    // Starts the manager afresh: clears what it held and subscribes to its
    // notifications. The chat UI manager calls it when it is made (the
    // notification centre forgets its handlers when the module shuts down).
    void Start();
    // Stops it when the chat UI manager goes: forgets the pending ids, kills
    // the timers and leaves the notification centre.
    void Stop();

    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // What tests read.
    const std::vector<Text>& Pending() const { return pending; }
    bool IsPaused() const { return paused; }
    bool IsUnsubscribeMode() const { return unsubscribeMode; }
    int32_t RetryCount() const { return retryCount; }
    UINT_PTR RetryTimer() const { return retryTimer; }
    UINT_PTR IdleTimer() const { return idleTimer; }

private:
    UISubscribeMgr() = default;
    ~UISubscribeMgr() override;
    UISubscribeMgr(const UISubscribeMgr&) = delete;
    UISubscribeMgr& operator=(const UISubscribeMgr&) = delete;

    // Asks every visible view for the ids it shows (257 with `value`).
    static void CollectVisible(std::vector<Text>& out, int value);
    void Queue(const std::vector<Text>* ids);
    void Control(const std::vector<Text>* ids, int kind);
    void Flush();
    void OnBatchAnswer(int answer);
    void StopTimers();

    std::vector<Text> pending;
    UINT_PTR retryTimer = 0;
    UINT_PTR spareTimer = 0;  // never started
    UINT_PTR idleTimer = 0;
    bool paused = false;
    bool unsubscribeMode = false;
    int32_t retryCount = 0;
};
