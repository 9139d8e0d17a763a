#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

class IPTUIDeviceListManager;

// The sign-in and sign-out flows of the main window and a few host queries
// about the account. Owns the device-list manager. Every operation answers 0
// without host API unless stated. UI thread only.
class IPTUIAccountManager {
public:
    // Deletes the device-list manager.
    virtual ~IPTUIAccountManager() = default;
    // The owned device-list manager, or null.
    virtual IPTUIDeviceListManager* GetDeviceListManager() = 0;
    // Posts the user's presence state to the host (kind 14; -1 when it
    // cannot be read); the host's answer.
    virtual int PostPresenceState() = 0;
    // Opens the sign-in window with the remembered sign-in text.
    virtual int ShowSignInAgain() = 0;
    virtual int OnSignInExpired() = 0;
    // Signs the user out for `reason` (may be empty) and shows the first-run
    // window; 1.
    virtual int SignOut(const Cmm::CStringT<wchar_t>& reason) = 0;
    virtual int BringFirstRunWindowForward() = 0;
    // Signs out without asking and shows the first-run window; returns 1.
    virtual int SignOutQuietly() = 0;
    // Non-zero while a user is signed in.
    virtual int IsSignedIn() = 0;
    // Back to the first-run window when signed out; 1 when it was shown.
    virtual int ShowFirstRunWindow() = 0;
    virtual int OnMessengerAccountState() = 0;
    virtual int RequestAccountTextWithFlag() = 0;
    virtual int RequestAccountTextPlain() = 0;
    virtual int QueryAccountOption() = 0;
    virtual int QueryAccountOptionEx() = 0;
    // 1 when the messenger is not connected (state other than 2).
    virtual int CheckMessengerState() = 0;
    // The host's two account status flags behind the title's and the
    // avatar's status texts (the first queried with argument 0); 0 while
    // the host reports none.
    virtual int GetStatusFlag() { return 0; }
    virtual int GetSecondStatusFlag() { return 0; }
    // Whether the user's own contact groups are available: the messenger's
    // custom-group state is not 2; false without messenger.
    virtual bool IsCustomGroupsEnabled() { return false; }
    // The avatar menu's account commands: check for updates, switch to
    // another account (sign out to the first-run window), the user's
    // profile page and the help center page; 0 without host API.
    virtual int CheckForUpdates() { return 0; }
    virtual int SwitchAccount() { return 0; }
    virtual int ShowMyProfile() { return 0; }
    virtual int OpenHelpCenter() { return 0; }
};

// How sign-in ended (`result` 0: signed in): sends 268, 2 and 269.
void NotifySignInResult(int32_t result);
// The user was signed out for `reason`: sends 270, 17 and 271.
void NotifySignedOut(int32_t reason);
