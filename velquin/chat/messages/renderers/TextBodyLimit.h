#pragma once

#include "Cmm/CmmString.h"

// How much of a message body a text row lays out. The text services wrap a
// long run of text at a cost that grows with the square of its length (each
// line broken off shapes the rest of the run again), so a body of a few
// hundred thousand characters would hold the list for hours; the row shows
// the first characters and an ellipsis, and copying it still gives the
// whole body.
namespace textbody {

const int kMaxShownChars = 2000;
// Stands for the characters left out.
const wchar_t kEllipsis[] = L"\x2026";

// The count of the body's first characters a row shows: all of a short
// body; of a longer one, kMaxShownChars less a character where the cut
// would part a surrogate pair or a line end.
inline int ShownLength(const Cmm::CStringT<wchar_t>& body) {
    const int length = body.GetLength();
    if (length <= kMaxShownChars) return length;
    int cut = kMaxShownChars;
    const wchar_t last = body[cut - 1];
    if ((last >= 0xD800 && last <= 0xDBFF) || (last == L'\r' && body[cut] == L'\n')) --cut;
    return cut;
}

}  // namespace textbody
