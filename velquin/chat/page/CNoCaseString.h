#pragma once

#include "Cmm/CmmString.h"

// A wide string used as the key of ordered maps whose keys are ids that the
// server may send in any letter case: keys that differ only in case are one
// key.
class CNoCaseString : public Cmm::CStringT<wchar_t> {
public:
    CNoCaseString() = default;
    CNoCaseString(const Cmm::CStringT<wchar_t>& text) : Cmm::CStringT<wchar_t>(text) {}
    CNoCaseString(const wchar_t* text) : Cmm::CStringT<wchar_t>(text) {}

    friend bool operator<(const CNoCaseString& a, const CNoCaseString& b) { return a.CompareNoCase(b) < 0; }
};
