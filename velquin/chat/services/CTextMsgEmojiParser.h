#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "chat/services/FontStyleRanges.h"

// A half-open range [start, end) of text positions.
struct EmojiRange {
    int start = 0;
    int end = 0;
};

// Splits message text into text, emoji and link runs. This holds the
// text-only operations the link highlighter needs; the emoji operations
// join them with the emoji sets.
class CTextMsgEmojiParser {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    // Cuts `text` into consecutive pieces: a piece ends after each run of
    // separators (blank, line feed, carriage return, ",") and before each
    // character above U+007F. A piece keeps the separators that follow it;
    // text after the last separator run is a piece only when that run
    // reaches the end of the text (callers append a blank). A text without
    // separators is one piece; an empty text leaves `pieces` unchanged.
    void SplitAddressList(const WideText& text, std::vector<WideText>& pieces) const;

    // Every non-overlapping occurrence of each distinct word of `words` in
    // `text`, word by word in order of first appearance; `ranges` is
    // cleared first. Empty words find nothing.
    void FindWordsAll(const WideText& text, const std::vector<WideText>& words,
                      std::vector<EmojiRange>& ranges) const;

    // Appends every non-overlapping occurrence of `word`, left to right, as
    // [offset + position, offset + position + length).
    void FindWordFrom(const WideText& text, const WideText& word, std::vector<EmojiRange>& ranges,
                      int offset) const;

    // Adds `delta` to both ends of every range.
    void ShiftRanges(std::vector<EmojiRange>& ranges, int delta) const;

    // Positions and style ranges between the raw text and the text whose
    // emoji codes count as one character each (`toRaw`: collapsed to raw),
    // by the emoji runs of `text` (FindEmojiRuns).
    void ConvertPositions(const WideText& text, bool toRaw, std::vector<int32_t>& positions, int option) const;
    void ConvertStyleRanges(const WideText& text, int option, FontStyleMap& styles, bool toRaw) const;
    // How many more characters the raw text has than the collapsed one.
    int GetEmojiLengthDifference(const WideText& text, int option) const;

    // The emoji runs of `text`, in raw positions [start, end), left to
    // right. They come from the emoji sets of the emoji helper, which is not
    // part of the module yet: until it is, a text has no emoji runs.
    std::vector<EmojiRange> FindEmojiRuns(const WideText& text, int option) const;

    // The conversions for given runs. Each run takes end - start characters
    // in the raw text and one in the collapsed text. Collapsed to raw, a
    // position grows by the extra length of every run that starts before it
    // (in collapsed positions); raw to collapsed, it shrinks by that of every
    // run whose last character lies before it. A style range [start, end]
    // moves its start like a position and its end with it, widened (to raw)
    // or narrowed (to collapsed) by the runs that lie inside the range.
    static void ConvertPositionsByRuns(const std::vector<EmojiRange>& runs, bool toRaw,
                                       std::vector<int32_t>& positions);
    static void ConvertStyleRangesByRuns(const std::vector<EmojiRange>& runs, FontStyleMap& styles, bool toRaw);
    static int ExtraLengthOfRuns(const std::vector<EmojiRange>& runs);
};
