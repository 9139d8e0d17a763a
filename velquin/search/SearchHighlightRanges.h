#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Cmm/CmmString.h"

// Keyword ranges of search hits: [start, end) pairs of UTF-16 positions.
using SearchRanges = std::vector<std::pair<int32_t, int32_t>>;
// UTF-16 position in a body -> how many positions the emoji pictures took
// away before it.
using PositionShiftMap = std::map<int32_t, int32_t>;

// The ranges that lie in a text of `length` units: a negative or reversed
// range is dropped, an end past the text is cut to it, and a range that is
// empty then is dropped. The order is kept.
SearchRanges ClampRangesToText(const SearchRanges& ranges, int32_t length);

// The shift map of a body's emoji spans (inclusive [first, last] pairs, in
// order): every two UTF-16 units inside the spans add one to the shift of
// the positions after them.
PositionShiftMap BuildPositionShiftMap(const SearchRanges& emojiSpans);

// The shift of a position: its entry, else the last entry's (0 for an
// empty map).
int32_t ShiftAt(const PositionShiftMap& map, int32_t position);

// `ranges` (already in their text) as positions of the shown text: start
// less the shift at start, end less the shift at end - 1. An empty map
// changes nothing.
SearchRanges ShiftRangesForDisplay(const SearchRanges& ranges, const PositionShiftMap& map);

// The ranged parts of `text` (ranges clamped to it first), in order.
std::vector<Cmm::CStringT<wchar_t>> RangePieces(const Cmm::CStringT<wchar_t>& text, const SearchRanges& ranges);
