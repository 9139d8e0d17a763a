#include "search/SearchHighlightRanges.h"

#include <algorithm>

SearchRanges ClampRangesToText(const SearchRanges& ranges, int32_t length) {
    SearchRanges kept;
    kept.reserve(ranges.size());
    for (const auto& range : ranges) {
        if (range.first < 0 || range.second < range.first) continue;
        const int32_t end = std::min(range.second, length);
        if (range.first >= end) continue;
        kept.emplace_back(range.first, end);
    }
    return kept;
}

PositionShiftMap BuildPositionShiftMap(const SearchRanges& emojiSpans) {
    PositionShiftMap map;
    int32_t counter = 1;
    int32_t next = 0;
    for (const auto& span : emojiSpans) {
        if (span.first < 0 || span.second < span.first) continue;
        for (; next <= span.first; ++next) map[next] = counter / 2;
        for (next = std::max(next, span.first + 1); next <= span.second + 1; ++next) map[next] = ++counter / 2;
    }
    return map;
}

int32_t ShiftAt(const PositionShiftMap& map, int32_t position) {
    if (map.empty()) return 0;
    auto found = map.find(position);
    return found != map.end() ? found->second : map.rbegin()->second;
}

SearchRanges ShiftRangesForDisplay(const SearchRanges& ranges, const PositionShiftMap& map) {
    if (map.empty()) return ranges;
    SearchRanges shown;
    shown.reserve(ranges.size());
    for (const auto& range : ranges)
        shown.emplace_back(range.first - ShiftAt(map, range.first), range.second - ShiftAt(map, range.second - 1));
    return shown;
}

std::vector<Cmm::CStringT<wchar_t>> RangePieces(const Cmm::CStringT<wchar_t>& text, const SearchRanges& ranges) {
    std::vector<Cmm::CStringT<wchar_t>> pieces;
    for (const auto& range : ClampRangesToText(ranges, text.GetLength()))
        pieces.push_back(text.Mid(range.first, range.second - range.first));
    return pieces;
}
