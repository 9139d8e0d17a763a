#pragma once

#include "Cmm/CmmString.h"

class ISessionService;

// One contact or room as the invite lists show it: two identity texts (the
// id and the e-mail address), the display name and the avatar picture.
struct BuddyDisplayRecord {
    Cmm::CStringT<wchar_t> identityA;
    Cmm::CStringT<wchar_t> identityB;
    Cmm::CStringT<wchar_t> displayName;
    Cmm::CStringT<wchar_t> avatarPath;
};

// Fills `out` for `id` from the chat session service; false (and `out`
// left alone) without the service or when the messenger knows no name.
bool FillBuddyDisplayRecord(ISessionService* sessions, const Cmm::CStringT<wchar_t>& id, BuddyDisplayRecord& out);
