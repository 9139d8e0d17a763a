#pragma once

#include "Cmm/CmmString.h"
#include "records/tagBuddyDisplayInfo.h"

class ISessionService;

// One contact or room as the invite lists show it: the chat's display
// record (identity texts, display name, avatar picture, e-mail).
using BuddyDisplayRecord = tagBuddyDisplayInfo;

// Fills `out` for `id` from the chat session service; false (and `out`
// left alone) without the service or when the messenger knows no name.
bool FillBuddyDisplayRecord(ISessionService* sessions, const Cmm::CStringT<wchar_t>& id, BuddyDisplayRecord& out);
