#pragma once

#include "Cmm/CmmString.h"

// The fixed session id of the contact-request list.
inline Cmm::CStringT<wchar_t> GetContactRequestSessionId() { return L"ContactRequestSessionID"; }
