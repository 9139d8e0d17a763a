#pragma once

#include "Cmm/CmmString.h"

// Asks the host to read the members of a group whose member count is not
// known yet: a group the host's member reader knows is read again, any other
// is loaded when the reader takes its id and the messenger is connected.
// The answer arrives as a group-members notification. Nothing without the
// reader or for an empty id.
void RequestSearchGroupMembers(const Cmm::CStringT<wchar_t>& groupId);
