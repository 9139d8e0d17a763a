#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/conversation/ChatMention.h"
#include "chat/conversation/compose/ComposeStyleRanges.h"

class IEmojiItem;

// A range of text positions: half-open [start, end) for words, e-mail
// addresses and shifts; inclusive for emoji spans.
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

// Message text to emoji runs and back, for display, for sending, as short
// names, and positions between the compose box (an emoji picture is one
// character) and the message text (an emoji is all its UTF-16 units). The
// parser holds no data: the emoji sets are the chat UI manager's emoji
// helper's, read on each call (no helper: no emoji). UI thread only.
class ITextMsgEmojiParser {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    virtual ~ITextMsgEmojiParser() = default;

    // Each distinct word of `words` in order of first appearance, searched
    // with FindWord; `ranges` is cleared first.
    virtual void FindWords(const WideText& text, const std::vector<WideText>& words,
                           std::vector<EmojiRange>& ranges, int all) const = 0;
    // Every non-overlapping occurrence of each distinct word of `words`,
    // word by word in order of first appearance; `ranges` is cleared first.
    // Empty words find nothing.
    virtual void FindWordsAll(const WideText& text, const std::vector<WideText>& words,
                              std::vector<EmojiRange>& ranges) const = 0;
    // The e-mail addresses (a "mailto:" prefix allowed) among the blank,
    // comma, semicolon or carriage-return separated words of the trimmed
    // text, as ranges of the first occurrence of each word in that text;
    // `ranges` is cleared first.
    virtual void FindEmailAddresses(const WideText& text, std::vector<EmojiRange>& ranges) const = 0;
    // Cuts `text` into consecutive pieces: a piece ends after each run of
    // separators (blank, line feed, carriage return, ",") and before each
    // character above U+007F. A piece keeps the separators that follow it;
    // text after the last separator run is a piece only when that run
    // reaches the end of the text (callers append a blank). A text without
    // separators is one piece; an empty text leaves `pieces` unchanged.
    virtual void SplitAddressList(const WideText& text, std::vector<WideText>& pieces) const = 0;
    // Adds `delta` to both ends of every range.
    virtual void ShiftRanges(std::vector<EmojiRange>& ranges, int delta) const = 0;

    // The sending parse: like ParseForDisplay, but the legacy emoji are the
    // compose box's pictures (`embedded`, positions in `text`); a picture
    // whose range no longer holds its emoji's code text is left out. Always
    // true.
    virtual bool BuildEmojiRuns(const WideText& text, const std::vector<EmojiRunInfo>& embedded,
                                std::vector<EmojiRun>& runs, WideText& plain) const = 0;
    // The display parse: `runs` (cleared first) gets every legacy emoji and
    // every emoji of the Unicode set in `text`, `plain` the text without
    // them. When the runs do not overlap they become points of `plain`
    // (true); otherwise they stay sorted ranges (false).
    virtual bool ParseForDisplay(const WideText& text, std::vector<EmojiRun>& runs, WideText& plain) const = 0;
    // The legacy emoji of `text` as unsorted ranges; `runs` is cleared first.
    virtual void FindLegacyEmojiRuns(const WideText& text, std::vector<EmojiRun>& runs) const = 0;
    // The runs of the given emoji (the compose box's copied emoji; `ref`
    // the id of a legacy one, 0 for any other non-Unicode one) followed by
    // the Unicode set's runs, all unsorted ranges of `text`; `runs` is
    // cleared first. Unicode items of `emoji` are found by the scan.
    virtual void FindEmojiRunsWithMap(const WideText& text, const std::set<IEmojiItem*>& emoji,
                                      std::vector<EmojiRun>& runs) const = 0;
    // False for no runs, and for any run with a negative end or one that is
    // still a range; true when every run is a point.
    virtual bool RunsArePoints(const std::vector<EmojiRun>& runs) const = 0;
    // Adds `delta` to both ends of every run.
    virtual void ShiftRuns(std::vector<EmojiRun>& runs, int delta) const = 0;
    // Writes every emoji of `text` as its short name; leaves `text` as it
    // is when it has no emoji or its runs overlap.
    virtual void ReplaceEmojiWithShortNames(WideText& text) const = 0;
    // The same with the compose box's pictures as the legacy emoji.
    virtual void ReplaceEmojiWithShortNamesEx(WideText& text, const std::vector<EmojiRunInfo>& embedded) const = 0;
    // Moves both positions of each mention between the compose box
    // (`toText` false) and the message text (`toText` true), by the emoji of
    // `text` and the box's pictures. Nothing changes when there are none.
    virtual void AdjustMentionPositions(const WideText& text, const std::vector<EmojiRunInfo>& embedded,
                                        std::vector<ChatMention>& records, bool toText) const = 0;
    // Appends, without clearing, the pictures' runs and then the Unicode
    // set's runs of `text`, as unsorted ranges.
    virtual void CollectEmojiRuns(const WideText& text, const std::vector<EmojiRunInfo>& embedded,
                                  std::vector<EmojiRun>& runs) const = 0;
    // How many more UTF-16 units `text` has than the compose box has
    // characters.
    virtual int CountExtraEmojiUnits(const WideText& text, const std::vector<EmojiRunInfo>& embedded) const = 0;
    // The Unicode emoji of `text` as inclusive ranges, touching emoji joined
    // into one span; `ranges` is cleared first. Always true.
    virtual bool FindEmojiSpans(const WideText& text, std::vector<EmojiRange>& ranges) const = 0;
};
