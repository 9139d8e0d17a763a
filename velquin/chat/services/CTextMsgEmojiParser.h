#pragma once

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/services/FontStyleRanges.h"

// A half-open range [start, end) of text positions.
struct EmojiRange {
    int start = 0;
    int end = 0;
};

// One emoji in a text. As a range, [start, end) of the text; after
// FinishRuns both ends hold the point in the plain text where its picture
// belongs. `ref` is the legacy emoji's id, or the Unicode item's address
// (not owned), so it is pointer-sized.
struct EmojiRun {
    int32_t start = 0;
    int32_t end = 0;
    int32_t type = 0;  // 2 legacy, 8 Unicode
    intptr_t ref = 0;
    Cmm::CStringT<wchar_t> runText;  // the legacy item's text, or the Unicode item's image path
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

    // Each distinct word of `words` in order of first appearance, searched
    // with FindWord; `ranges` is cleared first.
    void FindWords(const WideText& text, const std::vector<WideText>& words, std::vector<EmojiRange>& ranges,
                   int all) const;
    // Appends [pos, pos + length) of `word`'s first occurrence and, with
    // `all`, of the following ones (searched from each match's end); stops
    // at the first miss. An empty word appends [0, 0].
    void FindWord(const WideText& text, const WideText& word, std::vector<EmojiRange>& ranges, int all) const;
    // The e-mail addresses (a "mailto:" prefix allowed) among the blank,
    // comma, semicolon or carriage-return separated words of the trimmed
    // text, as ranges of the first occurrence of each word in that text;
    // `ranges` is cleared first.
    void FindEmailAddresses(const WideText& text, std::vector<EmojiRange>& ranges) const;

    // False for no runs, and for any run with a negative end or one that is
    // still a range; true when every run is a point.
    bool RunsArePoints(const std::vector<EmojiRun>& runs) const;
    // Adds `delta` to both ends of every run.
    void ShiftRuns(std::vector<EmojiRun>& runs, int delta) const;
    // `text` without the characters of the runs' ranges (overlapping ranges
    // count once, ranges outside the text are cut to it). Only the recorded
    // ranges go: the same characters elsewhere stay.
    static WideText BuildPlainText(const std::vector<EmojiRun>& runs, const WideText& text);
    // Sorts the runs by position and turns each range into the point in the
    // plain text where its emoji belongs. False, with the runs left as sorted
    // ranges, when two of them overlap or one ends before it starts.
    static bool FinishRuns(std::vector<EmojiRun>& runs);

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
