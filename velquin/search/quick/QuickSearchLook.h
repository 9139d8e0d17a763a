#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

// Colours and pictures the quick-search rows share.
namespace quicksearch {

constexpr DWORD kTextColor = 0xFF232333;
constexpr DWORD kGreyColor = 0xFF747487;
constexpr DWORD kSelectedTextColor = 0xFFFFFFFF;

// A localized string with `value` put in for its "%s" (or "%d" with FormatCount).
Cmm::CStringT<wchar_t> FormatResText(int stringId, const Cmm::CStringT<wchar_t>& value);
Cmm::CStringT<wchar_t> FormatResCount(int stringId, int count);

}  // namespace quicksearch
