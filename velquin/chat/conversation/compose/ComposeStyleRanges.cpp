#include "chat/conversation/compose/ComposeStyleRanges.h"

#include <algorithm>

void ClipTextStyleRanges(const Cmm::CStringT<wchar_t>& text, TextStyleMap& styles) {
    const int32_t n = static_cast<int32_t>(text.GetLength());
    for (auto kind = styles.begin(); kind != styles.end();) {
        StyleRangeList& ranges = kind->second;
        ranges.erase(std::remove_if(ranges.begin(), ranges.end(),
                                    [n](const StyleRange& r) { return r.start >= n || r.start < 0 || r.end < 0; }),
                     ranges.end());
        for (StyleRange& r : ranges)
            if (r.end >= n && n > 0) r.end = n - 1;
        kind = ranges.empty() ? styles.erase(kind) : std::next(kind);
    }
}
