#include "chat/services/FontStyleRanges.h"

#include <windows.h>

#include <richedit.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "UIlib.h"
#include "chat/services/CTextMsgEmojiParser.h"

namespace {

struct KindFlag {
    int32_t kind;
    uint64_t flag;
};

const KindFlag kKindFlags[] = {
    {1, 0x1},          {2, 0x2},          {3, 0x4},          {4, 0x8},          {19, 0x100000},
    {20, 0x200000},    {21, 0x400000},    {22, 0x800000},    {23, 0x1000000},   {24, 0x2000000},
    {25, 0x4000000},   {26, 0x8000000},   {27, 0x10000000},
};

bool Overlaps(const StyleRange& r, int32_t s, int32_t e) { return r.start <= e && s <= r.end; }

void SortByStart(StyleRangeList& ranges) {
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const StyleRange& a, const StyleRange& b) { return a.start < b.start; });
}

// Applies the one removal case that the first matching range calls for.
// Returns false when no range matched; otherwise [s, e] is what is left to
// remove (empty when s > e).
bool RemoveStep(StyleRangeList& v, int32_t& s, int32_t& e) {
    for (size_t i = 0; i < v.size(); ++i) {
        const StyleRange r = v[i];
        if (s == r.start) {
            if (e < r.end) {
                v[i].start = e + 1;
                s = 1, e = 0;
            } else {
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                if (e > r.end) s = r.end + 1;
                else s = 1, e = 0;
            }
            return true;
        }
        if (e == r.end) {
            if (s < r.start) {
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                e = r.start - 1;
            } else {
                v[i].end = s - 1;
                s = 1, e = 0;
            }
            return true;
        }
        if (r.start < s && e < r.end) {
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
            v.push_back({r.start, s - 1});
            v.push_back({e + 1, r.end});
            s = 1, e = 0;
            return true;
        }
    }
    return false;
}

// Kinds 1 and 2 as runs of one flag value (0x1, 0x2 or 0x3), found by
// sweeping the range boundaries (a range can span far more positions than a
// text holds, so positions are never walked one by one).
void MergeBaseStyleRanges(const FontStyleMap& kinds, FontFlagMap& flags) {
    std::vector<std::pair<int64_t, int>> edges;  // position, +bit at a start / -bit past an end
    for (int32_t kind : {1, 2}) {
        const auto it = kinds.find(kind);
        if (it == kinds.end()) continue;
        for (const StyleRange& r : it->second) {
            if (r.start < 0 || r.end < r.start) continue;
            edges.emplace_back(r.start, kind);
            edges.emplace_back(static_cast<int64_t>(r.end) + 1, -kind);
        }
    }
    std::sort(edges.begin(), edges.end(),
              [](const std::pair<int64_t, int>& a, const std::pair<int64_t, int>& b) { return a.first < b.first; });
    int count[3] = {0, 0, 0};
    uint64_t runFlag = 0;
    int64_t runStart = 0;
    for (size_t i = 0; i < edges.size();) {
        const int64_t at = edges[i].first;
        for (; i < edges.size() && edges[i].first == at; ++i) {
            const int kind = edges[i].second;
            count[kind < 0 ? -kind : kind] += kind < 0 ? -1 : 1;
        }
        const uint64_t flag = (count[1] > 0 ? 0x1 : 0) | (count[2] > 0 ? 0x2 : 0);
        if (flag == runFlag) continue;
        if (runFlag) UpdateRangeList(flags[runFlag], static_cast<int32_t>(runStart), static_cast<int32_t>(at - 1), 1);
        runFlag = flag;
        runStart = at;
    }
    for (uint64_t key : {0x1ull, 0x2ull, 0x3ull}) {
        const auto it = flags.find(key);
        if (it != flags.end()) SortByStart(it->second);
    }
}

void AddToKind(FontStyleMap& kinds, int32_t kind, const StyleRangeList& ranges) {
    const auto it = kinds.find(kind);
    if (it == kinds.end()) {
        kinds[kind] = ranges;
        return;
    }
    for (const StyleRange& r : ranges) UpdateRangeList(it->second, r.start, r.end, 1);
}

// A flag key that is not one flag of the table: its 0x1 and 0x2 parts go to
// kinds 1 and 2; the rest of the key is dropped.
void SplitBaseStyleFlags(uint64_t key, const StyleRangeList& ranges, FontStyleMap& kinds) {
    if (key & 0x1) AddToKind(kinds, 1, ranges);
    if (key & 0x2) AddToKind(kinds, 2, ranges);
}

}  // namespace

uint64_t StyleKindToFlag(int32_t kind) {
    for (const KindFlag& k : kKindFlags)
        if (k.kind == kind) return k.flag;
    return 0;
}

int32_t StyleFlagToKind(uint64_t flag) {
    for (const KindFlag& k : kKindFlags)
        if (k.flag == flag) return k.kind;
    return 0;
}

void UpdateRangeList(StyleRangeList& v, int32_t s, int32_t e, int add) {
    if (add) {
        // Each overlapping range is taken into the union, which may then
        // reach further ranges.
        for (;;) {
            const auto it = std::find_if(v.begin(), v.end(), [&](const StyleRange& r) { return Overlaps(r, s, e); });
            if (it == v.end()) break;
            s = std::min(s, it->start);
            e = std::max(e, it->end);
            v.erase(it);
        }
        v.push_back({s, e});
        return;
    }
    while (s <= e && RemoveStep(v, s, e)) {
    }
}

void ExtendStyleRangeEnds(FontStyleMap& styles, int32_t textLength) {
    for (auto& kind : styles)
        for (StyleRange& r : kind.second)
            if (static_cast<int64_t>(r.end) + 1 <= textLength) ++r.end;
}

void ShiftStyleRanges(int32_t from, int32_t to, FontStyleMap& styles) {
    const int32_t delta = to - from;
    for (auto& kind : styles)
        for (StyleRange& r : kind.second) {
            r.start += delta;
            r.end += delta;
        }
}

void CropStyleRanges(int32_t from, int32_t to, FontStyleMap& styles) {
    for (auto& kind : styles)
        for (StyleRange& r : kind.second) {
            if (r.start >= to) r = {-1, -1};
            else if (r.end >= to) r.end = to - 1;
        }
    ShiftStyleRanges(from, 0, styles);
    const int32_t width = to - from;
    for (auto& kind : styles) {
        StyleRangeList& v = kind.second;
        for (StyleRange& r : v)
            if (r.start < 0) r.start = 0;
        v.erase(std::remove_if(v.begin(), v.end(), [&](const StyleRange& r) { return r.start >= width || r.end < 0; }),
                v.end());
    }
}

void RemoveObjectRangesFromStyles(FontStyleMap& styles, const std::vector<EmbeddedObjectSpan>& objects) {
    for (auto& kind : styles) {
        if (kind.first == 4) continue;
        for (const EmbeddedObjectSpan& object : objects) UpdateRangeList(kind.second, object.start, object.end, 0);
    }
}

void ConvertStyleRangeMaps(FontStyleMap& kinds, FontFlagMap& flags, int toFlags) {
    if (toFlags) {
        flags.clear();
        for (const auto& kind : kinds) {
            const uint64_t flag = StyleKindToFlag(kind.first);
            if (!flag || kind.first == 1 || kind.first == 2) continue;
            StyleRangeList& ranges = flags[flag] = kind.second;
            SortByStart(ranges);
        }
        MergeBaseStyleRanges(kinds, flags);
        return;
    }
    kinds.clear();
    for (const auto& entry : flags) {
        const int32_t kind = StyleFlagToKind(entry.first);
        if (kind) kinds[kind] = entry.second;
        else SplitBaseStyleFlags(entry.first, entry.second, kinds);
    }
}

void HighlightTextRanges(DuiLib::CRichEditUI* edit, const StyleRangeList& ranges) {
    if (!edit || ranges.empty()) return;
    const long length = edit->GetTextLength();
    if (length <= 0) return;
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_BACKCOLOR;
    format.dwEffects = 0;
    format.crBackColor = 0xFFC388;
    for (const StyleRange& r : ranges) {
        if (r.start < 0 || r.end < r.start || r.end > length) continue;
        edit->SetSel(r.start, r.end);
        edit->SetSelectionCharFormat(format);
    }
    edit->SetSelNone();
    format.dwEffects = CFE_AUTOBACKCOLOR;
    edit->SetSelectionCharFormat(format);
}

void CreateTextMsgEmojiParser(const EmojiParserText& text, std::vector<int32_t>& positions, bool toRaw) {
    std::unique_ptr<CTextMsgEmojiParser> parser(new CTextMsgEmojiParser());
    parser->ConvertPositions(text.text, toRaw, positions, text.option);
}

int CountEmojiExtraLength(const Cmm::CStringT<wchar_t>& text, int32_t option) {
    std::unique_ptr<CTextMsgEmojiParser> parser(new CTextMsgEmojiParser());
    return parser->GetEmojiLengthDifference(text, option);
}

void ConvertStylesForEmoji(const EmojiParserText& text, FontStyleMap& styles, bool toRaw) {
    std::unique_ptr<CTextMsgEmojiParser> parser(new CTextMsgEmojiParser());
    parser->ConvertStyleRanges(text.text, text.option, styles, toRaw);
}
