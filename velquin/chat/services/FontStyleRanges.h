#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Cmm/CmmString.h"

namespace DuiLib {
class CRichEditUI;
}

// Chat texts carry their formatting as character ranges per style kind: the
// host hands them over with every message, the compose box produces them and
// the renderers apply them to rich edits. Positions count UTF-16 units.

// One range, both ends inside. A negative position marks it invalid.
struct StyleRange {
    int32_t start = 0;
    int32_t end = 0;
    bool operator==(const StyleRange& o) const { return start == o.start && end == o.end; }
};
using StyleRangeList = std::vector<StyleRange>;
// Ranges by style kind; a kind's ranges stay in the order the operations
// below leave them.
using FontStyleMap = std::map<int32_t, StyleRangeList>;
// Ranges by flag set (the rich-edit side, where kinds overlap).
using FontFlagMap = std::map<uint64_t, StyleRangeList>;

// One embedded object (picture, emoji) of the compose box, by its positions.
struct EmbeddedObjectSpan {
    int32_t start = 0;
    int32_t end = 0;
};

// The flag of a style kind (0 when the kind has none), and the kind of a
// single flag (0 when the value is not exactly one flag of the table).
uint64_t StyleKindToFlag(int32_t kind);
int32_t StyleFlagToKind(uint64_t flag);

// Adds [s, e] (add 1) or removes it (add 0). Adding absorbs every range that
// shares a position with it; touching ranges stay apart. Removing applies to
// the first range that starts or ends with it or holds it strictly inside,
// and goes on with what is left of [s, e] past that range's end or before
// its start.
void UpdateRangeList(StyleRangeList& ranges, int32_t s, int32_t e, int add);

// Turns inclusive ends into exclusive ones where the text has room.
void ExtendStyleRangeEnds(FontStyleMap& styles, int32_t textLength);

// Adds (to - from) to every position.
void ShiftStyleRanges(int32_t from, int32_t to, FontStyleMap& styles);

// Keeps what lies in the text window [from, to) and rebases it to `from`.
void CropStyleRanges(int32_t from, int32_t to, FontStyleMap& styles);

// Cuts the embedded objects out of every kind but 4 (which keeps them).
void RemoveObjectRangesFromStyles(FontStyleMap& styles, const std::vector<EmbeddedObjectSpan>& objects);

// Kinds to flags (toFlags non-zero) into `flags`, or flags to kinds into
// `kinds`; the map written is emptied first. Kinds 1 and 2 are merged
// character by character into flags 0x1, 0x2 and 0x3; flag keys that are not
// a single flag give their 0x1 and 0x2 parts to kinds 1 and 2.
void ConvertStyleRangeMaps(FontStyleMap& kinds, FontFlagMap& flags, int toFlags);

// Paints the search highlight behind the valid ranges ([start, end) within
// the text) of a rich edit, then leaves the selection empty with the
// automatic background, so that typed text is not highlighted.
void HighlightTextRanges(DuiLib::CRichEditUI* edit, const StyleRangeList& ranges);

// A message text as the emoji parser reads it: the parser's option and the
// text.
struct EmojiParserText {
    int32_t option = 0;
    Cmm::CStringT<wchar_t> text;
};

// The emoji parser's conversions, each through a parser made for the one
// call: positions and style ranges between the raw text and the text whose
// emoji codes count as one character (toRaw: collapsed to raw), and how many
// more characters the raw text has.
void CreateTextMsgEmojiParser(const EmojiParserText& text, std::vector<int32_t>& positions, bool toRaw);
int CountEmojiExtraLength(const Cmm::CStringT<wchar_t>& text, int32_t option);
void ConvertStylesForEmoji(const EmojiParserText& text, FontStyleMap& styles, bool toRaw);
