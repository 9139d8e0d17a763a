#pragma once

#include "Cmm/CmmString.h"

// Copies `text` from `position` up to the next `delimiter` (without it), or
// to the end, into `token`; returns the position just after the delimiter,
// or the text's length when there is none. Returns 0, leaving `token` as it
// was, for a null or empty delimiter and for a position at or past the end.
int SplitNextToken(const wchar_t* delimiter, int position, const Cmm::CStringT<wchar_t>& text,
                   Cmm::CStringT<wchar_t>& token);
