#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

class IPTUIDeviceListManager;

// The account UI manager: sign-in state and the device-list manager it owns.
class IPTUIAccountManager {
public:
    virtual ~IPTUIAccountManager() = default;
    // The owned device-list manager, or null.
    virtual IPTUIDeviceListManager* GetDeviceListManager() = 0;
    // Non-zero while a user is signed in.
    virtual int IsSignedIn() = 0;
    // Signs the user out for `reason` (may be empty).
    virtual void SignOut(const Cmm::CStringT<wchar_t>& /*reason*/) {}
    // Tells the account views how sign-in ended (0: signed in).
    virtual void NotifySignInResult(int32_t /*signedOutFlag*/) {}
    virtual void NotifySignedOut(int32_t /*reason*/) {}
    // Back to the first-run window when signed out; 1 when it was shown.
    virtual int ShowFirstRunWindow() { return 0; }
    // Signs out without asking and shows the first-run window; returns 1.
    virtual int SignOutQuietly() { return 0; }
    // Posts the user's presence state to the host; the host's answer.
    virtual int PostPresenceState() { return 0; }
};
