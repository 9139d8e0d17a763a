#pragma once

#include "Cmm/CmmString.h"

// True for an http or https address: the only addresses from outside (host
// records, meeting-process messages, dialog links) the module opens.
inline bool IsHttpAddress(const Cmm::CStringT<wchar_t>& address) {
    return address.Left(7).CompareNoCase(L"http://") == 0 || address.Left(8).CompareNoCase(L"https://") == 0;
}
