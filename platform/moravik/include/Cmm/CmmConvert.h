#pragma once
#include <cstdint>

#include "Cmm/CmmString.h"
#include "Cmm/MoravikApi.h"

namespace Cmm {

// Decimal text of a signed 64-bit number.
MORAVIK_API CStringT<wchar_t> Int64ToString(int64_t value);
MORAVIK_API CStringT<char> Int64ToStringA(int64_t value);

// Reads a whole text as a signed decimal number (blanks around it allowed).
// Returns false, leaving `out` unchanged, for empty text, stray characters or
// overflow.
MORAVIK_API bool StringToInt(const CStringT<wchar_t>& text, int& out);
MORAVIK_API bool StringToInt(const CStringT<wchar_t>& text, int64_t& out);
MORAVIK_API bool StringToInt(const CStringT<char>& text, int& out);
MORAVIK_API bool StringToInt(const CStringT<char>& text, int64_t& out);

MORAVIK_API CStringT<wchar_t> IntToString(int value);
// "true" or "false".
MORAVIK_API CStringT<wchar_t> BoolToString(bool value);
// StringToInt for 64-bit values, under its own name.
MORAVIK_API bool StringToInt64(const CStringT<wchar_t>& text, int64_t& out);

// "true"/"false" (any case) and "1"/"0"; anything else is false with `out`
// unchanged.
MORAVIK_API bool StringToBool(const CStringT<wchar_t>& text, bool& out);
MORAVIK_API bool StringToBool(const CStringT<char>& text, bool& out);

// True when dotted version `a` is newer than `b`, comparing numeric fields
// left to right ("5.10" is newer than "5.9"); a missing field counts as 0 and
// non-digits end a field. An empty `a` is never newer.
MORAVIK_API bool IsNewerVersion(const CStringT<wchar_t>& a, const CStringT<wchar_t>& b);

// UTF-16 <-> UTF-8 and UTF-16 <-> the system code page.
MORAVIK_API CStringT<char> W2UTF8(const CStringT<wchar_t>& text);
MORAVIK_API CStringT<wchar_t> UTF82W(const CStringT<char>& text);
MORAVIK_API CStringT<char> W2A(const CStringT<wchar_t>& text);
MORAVIK_API CStringT<wchar_t> A2W(const CStringT<char>& text);

// URL-encodes 8-bit text: letters, digits and "-_.~" stay, a blank becomes
// "+", every other byte "%XX".
MORAVIK_API CStringT<char> A2URL(const CStringT<char>& text);

// The product's version as shown to users ("1.0.0").
MORAVIK_API CStringT<wchar_t> GetDisplayVersion();
// The meeting time zone the user chose in the product (an IANA-style id),
// empty when the computer's own zone is used.
MORAVIK_API CStringT<wchar_t> GetCurrentTimeZoneOfQUMO();
MORAVIK_API void SetCurrentTimeZoneOfQUMO(const CStringT<wchar_t>& zoneId);

// Whether the meeting tool bar always shows, given the profile's option bit.
MORAVIK_API bool IsAlwaysShowToolBar(bool profileOptionSet);

}  // namespace Cmm

// URL-decodes `source` ("%20" and "+" become blanks) into `buffer`, which
// must hold strlen(source) + 1 bytes; writes a terminator and returns the
// decoded length. A malformed escape is copied as it stands. Null source or
// buffer: returns 0 (buffer, when given, holds an empty string).
extern "C" MORAVIK_API int cmm_urldec(const char* source, char* buffer);
// URL-encodes `source` as A2URL does into `buffer`, which must hold
// 3 * strlen(source) + 1 bytes; returns the encoded length (0 for null).
extern "C" MORAVIK_API int cmm_urlenc(const char* source, char* buffer);
