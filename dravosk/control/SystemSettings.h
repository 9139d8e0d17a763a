#pragma once
#include <windows.h>

#include <string>

#include "support/ThreadObject.h"

// Messages of the event dispatch thread.
const UINT kSettingsQuit = 1074;
const UINT kSettingsRestartService = 1075;

// Switches Aero Peek and toast notifications off for the logged-on user
// while sharing and back on afterwards. One per sharing session; the
// notification service is restarted on the object's own "event dispatch
// thread" so the session never waits for the service manager.
class dvk_system_settings {
public:
    // Starts the event dispatch thread.
    dvk_system_settings();
    // Restores Aero Peek and ends the thread.
    ~dvk_system_settings();
    dvk_system_settings(const dvk_system_settings&) = delete;
    dvk_system_settings& operator=(const dvk_system_settings&) = delete;

    // Only the first call of a sharing period reads the user's value; a
    // non-zero value is then switched to 0. A value that cannot be read
    // leaves the setting alone and nothing saved.
    void SaveAndDisableAeroPeek();
    // Writes the saved value back, when there is one, and forgets it.
    void RestoreAeroPeek();
    // "ToastEnabled" can be read and is 1.
    bool IsToastEnabled();
    // Writes "ToastEnabled" and asks the thread to restart the per-user
    // notification service. False when the write failed, no service was
    // found or the request could not be posted (the value stays written).
    bool SetToastEnabled(int enabled);

    // The saved Aero Peek value, -1 when none.
    LONG SavedAeroPeek() const { return savedAeroPeek_; }
    DWORD ThreadId() const { return thread_ ? thread_->GetId() : 0; }

    // The host ends with sessions still open: every live object puts Aero
    // Peek back and turns toasts on again when it had turned them off.
    static void RestoreAll();
    // Tests: every key is read and written below this sub-key of the
    // user's hive (null: the system's own keys).
    static void SetKeyPrefixForTests(const wchar_t* prefix);
    // Full sub-key path of a settings key (with the test prefix, if any).
    static std::wstring KeyPath(const wchar_t* subKey);

private:
    static unsigned __stdcall ThreadProc(void* self);
    void RunThread();
    // Handles the thread's own messages; true when the message was taken.
    bool DispatchFilter(const MSG& message);
    bool ReadAeroPeek(DWORD* value);
    bool DisableAeroPeek();
    bool PostToThread(UINT message);

    volatile LONG savedAeroPeek_ = -1;
    ThreadObjectRef thread_;
    HANDLE threadReady_ = nullptr;
    CRITICAL_SECTION pendingLock_;
    std::string pendingService_;
    bool toastsTurnedOff_ = false;
};
