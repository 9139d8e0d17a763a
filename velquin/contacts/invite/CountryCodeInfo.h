#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

// One calling country: its key ("US", which also names its flag picture),
// name, dialling code ("+1"), an extra text the picker shows beside the name
// (usually empty), and the row's type (999: dialling an extension, the
// internal-call entry).
struct CountryCodeInfo {
    Cmm::CStringT<wchar_t> code;
    Cmm::CStringT<wchar_t> name;
    Cmm::CStringT<wchar_t> callingCode;
    Cmm::CStringT<wchar_t> fourth;
    int32_t number = 0;
};
