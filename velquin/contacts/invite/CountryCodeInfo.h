#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

// One calling country: its code ("US"), name, calling code ("+1"), a
// fourth text the picker may match on, and the row's number (999: dialling
// an extension).
struct CountryCodeInfo {
    Cmm::CStringT<wchar_t> code;
    Cmm::CStringT<wchar_t> name;
    Cmm::CStringT<wchar_t> callingCode;
    Cmm::CStringT<wchar_t> fourth;
    int32_t number = 0;
};
