#pragma once
// Texts as the detail and channel tests compare them.
#include <string>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmString.h"
#include "strings/ResourceStrings.h"

namespace detailtest {

inline std::string U8(const Cmm::CStringT<wchar_t>& text) { return Cmm::W2UTF8(text).c_str(); }
// A localized string of the resource module.
inline std::string Res(int id) { return U8(LoadResString(id)); }

}  // namespace detailtest
