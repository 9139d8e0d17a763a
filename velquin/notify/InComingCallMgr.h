#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Cmm/CmmTimerProc.h"
#include "host/IncomingCallRecords.h"
#include "managers/IncomingCallNotice.h"
#include "notification/INotifcationHandler.h"
#include "sinks/ICmmDeviceUIAPI.h"

class CSorvatForCallMgr;

// The incoming-call manager (a module-wide singleton made by the main UI
// object at start-up): keeps the meeting calls ringing for the user in
// arrival order, rings while one waits (restarting the ring within 200 ms
// of its end), shows one call window per call, and carries out accept,
// decline, cancel, miss and end through the host. It keeps the headset's
// device host in the matching call state (option 0 ringing, 1 in a
// meeting, 2 idle) so the headset's buttons can answer. UI thread only.
class InComingCallMgr : public INotifcationHandler, public Cmm::CTimerProc, public ICmmDeviceUIAPI {
public:
    static constexpr UINT kTimerMs = 200;

    InComingCallMgr();
    ~InComingCallMgr() override;

    // Creates the device host and binds its library; false (and no device
    // host) when that fails.
    bool CreateDeviceHost();
    // Releases the device host and its library.
    void DestroyDeviceHost();
    bool HasDeviceHost() const { return deviceHost_ != nullptr; }
    // The device host (headset buttons and call state), or null.
    CSorvatForCallMgr* GetDeviceHost() const { return deviceHost_; }
    // Whether any call is ringing.
    bool HasCalls() const { return !calls_.empty(); }
    const std::vector<IncomingCallRecord>& Calls() const { return calls_; }
    bool IsRinging() const { return ringing_; }
    int RingSoundId() const { return ringSoundId_; }

    // Reads the selected audio devices and hands the device host's
    // recommended echo-cancellation option (1 without it) to the host.
    void SyncAudioDevices();
    // The SIP plug-in's call state changed: option 0 while a SIP call is
    // active or calls ring, else 2 when it is idle, else 1.
    void UpdateDeviceOption();
    // A SIP call starts: every ringing call is declined through the host.
    void DeclineAllForSipCall();

    // The meeting process's call-device values: a mute value, a call-state
    // value (0-2) and a sync request, all for the device host.
    void PassToCallWindow(int value);
    void SetCallWindowValue(int value);
    void RunCallWindowShowStep();
    // The meeting process's device events: a device change (the audio
    // devices are synced again) and a call-state change.
    int OnDeviceEvent(int32_t a, int32_t b, int32_t c) override;
    int OnDeviceEventSecond(int32_t a, int32_t b, int32_t c) override;

    // Stops ringing, closes every window and toast and forgets the calls;
    // later notifications change nothing.
    void Uninit();

    // INotifcationHandler
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    // Cmm::CTimerProc: the 200 ms ring check.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;
    // ICmmDeviceUIAPI: flag 0, state 1 and the ring's id: the ring ended.
    void OnSoundState(int32_t flag, int32_t state, int32_t soundId) override;

    void StartRinging();
    void StopRinging();

private:
    void OnIncomingCall(const IncomingCallRecord& call);
    void OnCallCancelled(const IncomingCallRecord& call);
    void OnCallMissed(const IncomingCallRecord& call);
    void OnAccept(const IncomingCallNotice& notice);
    void OnDecline(const Cmm::CStringT<wchar_t>* callerId, const IncomingCallNotice& notice);
    void OnCallEnded(const IncomingCallNotice& notice);
    void OnSignedOut();
    void OnDeviceAccept();
    void OnDeviceDecline();
    void RecordCallInChat(const IncomingCallRecord& call, const Cmm::CStringT<wchar_t>& callerId);
    static Cmm::CStringT<wchar_t> ResolvedCallerId(const Cmm::CStringT<wchar_t>& callerId);
    bool RemoveCall(int64_t meetingNumber);
    const IncomingCallRecord* FindCall(int64_t meetingNumber) const;
    // Option 2 when no meeting runs, 1 when one does (state 2); with calls
    // left, 0.
    void OptionAfterListChange();
    void SetOption(int option);
    void ResetRunningEvent();

    std::vector<IncomingCallRecord> calls_;
    UINT_PTR timer_ = 0;
    bool ringing_ = false;
    bool restartRing_ = false;
    int ringSoundId_ = -1;
    bool closed_ = false;
    CSorvatForCallMgr* deviceHost_ = nullptr;
};

// Creates the manager (the main UI object's start-up); the one there is.
InComingCallMgr* CreateInComingCallMgr();
// The manager, or null before the start-up and after its deletion: a query
// at shutdown does not make a manager whose notifications are gone.
InComingCallMgr* GetInComingCallMgr();
// Deletes the manager and clears the singleton.
void DeleteInComingCallMgr();
