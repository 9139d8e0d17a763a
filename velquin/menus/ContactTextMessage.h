#pragma once

#include <windows.h>

#include <cstddef>

#include "Cmm/CmmString.h"

// The text-message action on a contact (the SMS buttons of the contacts
// directory, the profile pane and the profile card): the contact's numbers
// (IPTUIPhoneManager::CollectContactNumbers). With one number the SIP-call
// plug-in starts a text message to it under `name`; with two or more the
// numbers' menu of the session menu helper opens at `menuPoint` (logical
// screen units, as the menus take them; none when null) for `owner` and
// `popup`. Returns how many numbers the contact has.
size_t StartContactTextMessage(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& name,
                               const POINT* menuPoint, HWND owner, const void* popup);
