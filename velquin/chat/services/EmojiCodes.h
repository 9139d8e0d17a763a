#pragma once

#include "Cmm/CmmString.h"

// Code sequences of emoji ("1f44d-1f3fb") and the skin-tone table.

// UTF-16 text of hexadecimal code points separated by one character each.
// Code points U+10000..U+10FFFF become surrogate pairs, up to U+FFFF one
// unit; larger values are dropped.
Cmm::CStringT<wchar_t> CodeSequenceToText(const Cmm::CStringT<wchar_t>& codes);
// The same for the code sequence held in the bytes [begin, end) (the
// package's JSON strings), without widening it first.
Cmm::CStringT<wchar_t> CodeSequenceToText(const char* begin, const char* end);
// Removes every U+FE0F (variation selector 16) and U+200D (zero-width
// joiner) in place.
void StripEmojiJoiners(Cmm::CStringT<wchar_t>& text);

// The skin-tone modifier codes by table index: 0 none, 1 "1f3fb" .. 5 "1f3ff".
constexpr int kSkinToneCount = 6;
const wchar_t* EmojiSkinToneModifier(int index);
// The table index of `tone`, compared without case; -1 when not in the table.
int FindSkinToneIndex(const Cmm::CStringT<wchar_t>& tone);
// Policy 146's value (1 + table index) as a tone; anything outside 1-6 is
// the empty tone.
Cmm::CStringT<wchar_t> SkinToneFromPolicy(int value);
