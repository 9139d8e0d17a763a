#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Cmm/CmmString.h"

// The texts the meeting windows (schedule and personal meeting ID) build
// from the account's options and the host's answers. No window is needed;
// localized strings come from the resource module.
namespace meetingtext {

using WideText = Cmm::CStringT<wchar_t>;

// `text` cut to its first `keep` characters plus "..." when it is longer
// than `limit` characters; else unchanged.
WideText CutWithDots(const WideText& text, int keep, int limit);

// The provider name as the audio choices show it: cut to 123 characters
// plus "..." when longer than 126.
WideText ProviderName(const WideText& name);

// The authentication check box's text and tooltip for `profiles` profiles
// (string 5231; with exactly one profile ": " and its name, cut to 37
// characters plus "..." from 41 characters on; the tooltip then reads the
// whole name when it was cut, else it is empty).
void AuthCheckTexts(size_t profiles, const WideText& firstName, WideText& text, WideText& tooltip);

// The allowed-domains digest and its link: a text under 31 characters is
// shown whole with string 5236 (no link when `locked`); a longer one shows
// its first 30 characters and "...", the link string 5249 (locked) or 5237
// with the number of non-empty comma-separated domains.
void DomainDigest(const WideText& domains, bool locked, WideText& digest, WideText& link);

// The dial-in digest: empty for no country; string 5251 with the name of
// one, 5252 with both names of two, 5260 with the first name and the count
// of the others. Names come from `names` (the code when it has none).
WideText CountryDigest(const std::vector<WideText>& codes, const std::map<std::wstring, std::wstring>& names);

// The account row of a provider account text ("tsp2" -> 1): the last
// character's digit minus one; 0 for a text shorter than two characters or
// without a digit there.
int TspAccountIndex(const WideText& account);

// The answer to a number change with a non-zero code: the error text, and
// whether the number field takes the error frame (3002, 3015, 3016).
WideText NumberChangeError(int64_t code, bool& errorFrame);

// The answer to an options save with a non-zero code: the error text, and
// whether it is a request error (3105, 4106) rather than an answer error.
// 1113-1115 list the first "#"-piece of each comma-separated entry of
// `rejected` after string 5342.
WideText OptionsSaveError(int64_t code, const WideText& rejected, bool& requestError);

// The link markup around a localized text.
WideText LinkMarkup(const WideText& text);

// The meeting number typed in the number field without "-" and spaces.
WideText NumberDigits(const WideText& text);

}  // namespace meetingtext
