#pragma once

#include "mainframe/phone/CSorvatHelper.h"

// What the incoming-call manager and the SIP-call plug-in manager need of
// the device host: the audio device the object follows, the mute flag
// (option 0) and the call state (option 1), and the device's button events
// turned into posted notifications (176, 177, 253, 254). Made on the UI
// thread; callbacks that the library raises on a thread of its own are
// handed to the UI thread before they touch any state.
class CSorvatForCallMgr : public CSorvatHelper {
public:
    CSorvatForCallMgr();
    ~CSorvatForCallMgr() override;

    void OnDeviceEvent(int event, INT_PTR unused) override;
    void OnOptionChanged(int index, const uint8_t* value) override;
    void SyncState() override;

    // The meeting process's default audio device changed. The first call
    // reads whether the device host may be used at all; the same name
    // again (any case) does nothing. Returns 0.
    int SetAudioDevice(const WideText& name);
    // Reads option 0 into the stored flag and returns the flag.
    int GetOptionZeroFlag();
    // A mute change from the module's UI: written to the device, posted as
    // 254 and passed to the SIP-call plug-in.
    void SetOptionZeroFromUI(int value);
    // A mute change from the meeting: written to the device and told to
    // the meeting application.
    void UpdateOptionZeroFlag(int value);
    // Writes option 0 when it differs.
    void SetOptionZeroFlag(int value);
    // Write the call state (option 1) when it differs; need `enabled`.
    void SetCallOptionToZero() { SetCallOption(0); }
    void SetCallOptionToOne() { SetCallOption(1); }
    void SetCallOptionToTwo() { SetCallOption(2); }
    // The library's recommended echo-cancellation option for two audio
    // devices; 1 without the library.
    uint8_t GetRecommendedAecOption(const WideText& first, const WideText& second);

    int32_t enabled = 0;         // the device host may be used
    int32_t optionZeroFlag = 0;  // last known value of option 0
    int32_t enabledKnown = 0;    // `enabled` was asked

private:
    void SetCallOption(uint8_t value);
    void HandleDeviceEvent(int event);
    void HandleOptionChanged(int index, uint8_t value);
    void TellMeeting(int32_t value);
    static LRESULT CALLBACK HandOverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND handOver_ = nullptr;  // message-only window of the UI thread
    DWORD uiThread_;
};
