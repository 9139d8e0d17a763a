#pragma once
#include <windows.h>

#include <memory>

#include "control/InputRecords.h"
#include "control/PlaybackSystem.h"
#include "control/RemoteControl.h"
#include "support/ThreadObject.h"

// Plays back a remote participant's mouse and keyboard input. The inject
// operations run on the main thread: they put each event to the owner's
// checks and queue it; the "playback thread" turns the queue into input
// events, in order. The remote side's modifier keys are tracked so the
// local modifiers can be brought in line before a key is typed.
class dvk_remote_control : public IRemoteControl {
public:
    // `system` (borrowed, must outlive the object) replaces the real system
    // for tests; null takes the real one.
    explicit dvk_remote_control(PlaybackSystem* system = nullptr);
    ~dvk_remote_control() override;  // stops a running object
    dvk_remote_control(const dvk_remote_control&) = delete;
    dvk_remote_control& operator=(const dvk_remote_control&) = delete;

    // Starts the playback thread and keeps a reference to `owner` until Stop;
    // false without an owner, when running already or without a thread.
    BOOL Start(IRemoteControlOwner* owner) override;
    // Ends the playback thread after the queued events; false when stopped.
    BOOL Stop() override;
    // False when stopped, when the owner refuses the point (presses,
    // double-clicks, the wheel) or when the event cannot be queued.
    BOOL InjectMouse(long type, long x, long y, long data, long data2, long flags) override;
    // False when stopped, when the owner refuses the input target or when
    // nothing could be queued.
    BOOL InjectKeys(long action, long key, long scan, long flags, const wchar_t* text, long length,
                    bool check) override;
    BOOL IsRunning() override { return thread_ != nullptr; }

    // The playback thread's message filter: true when the message was one of its own.
    bool PlaybackFilter(const MSG& message);
    uint32_t TrackedModifiers() const { return modifiers_; }

private:
    static unsigned __stdcall PlaybackThreadProc(void* self);
    void RunPlayback();
    static void DropQueued();

    // Key side (main thread).
    BOOL InjectChar(long key, long scan, long flags, wchar_t character);
    void TrackModifierDown(long key, long flags);
    void TrackModifierUp(long key, long flags);
    void SyncModifiers(uint32_t* pressed);
    void SyncModifier(uint32_t modifier, uint32_t* pressed);
    void ReleaseSyncedModifiers(uint32_t pressed);
    bool KeyProducesChar(long key, wchar_t character);
    bool PostKeys(long count, long action, long key, long scan, long flags, const wchar_t* text);
    bool PostKey(long action, long key, long flags) { return PostKeys(0, action, key, 0, flags, nullptr); }
    bool TypeKey(long key, long scan, long flags);
    long TranslateKey(long key, long scan, long flags);

    // Playback side (playback thread).
    bool IsClientFrameHit(POINT point, bool left);
    void PlayMouse(const MouseRecord& record);
    void PlayWheel(const MouseRecord& record);
    void PlayKeys(const KeyRecord& record);
    bool SendMouse(DWORD flags, LONG x, LONG y, DWORD data, int count = 1, DWORD secondFlags = 0);
    bool SendKey(WORD key, DWORD flags);

    PlaybackSystem* system_;
    std::unique_ptr<ThreadObject> thread_;
    IRemoteControlOwner* owner_ = nullptr;
    uint32_t modifiers_ = 0;
    HKL remoteLayout_ = nullptr;
    LONG lastX_ = 0, lastY_ = 0;  // 0-65535 scale
    DWORD lastPressTick_ = 0;
};
