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

namespace detailtest {

// The sample's channels and people the detail and channel tests use.
constexpr wchar_t kDesignChannel[] = L"channel-design@conference.kovrano.test";
constexpr wchar_t kNewsChannel[] = L"channel-news@conference.kovrano.test";
constexpr wchar_t kSecurityChannel[] = L"channel-security@conference.kovrano.test";
constexpr wchar_t kBenJid[] = L"ben.ortiz@chat.kovrano.test";

}  // namespace detailtest
