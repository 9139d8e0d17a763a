#pragma once

#include "Cmm/CmmString.h"

// Name of the signed-in user's settings folder: the messenger's own JID, else
// the user id of the host's current-user profile; empty without a host.
Cmm::CStringT<wchar_t> GetClientConfigUserName();
