#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/FontStyleRanges.h"
#include "chat/services/ITextMsgEmojiParser.h"

// The text-message emoji parser. Every user makes its own instance (it holds
// no data) and may use it as a const object.
class CTextMsgEmojiParser : public ITextMsgEmojiParser {
public:
    // ITextMsgEmojiParser
    void FindWords(const WideText& text, const std::vector<WideText>& words, std::vector<EmojiRange>& ranges,
                   int all) const override;
    void FindWordsAll(const WideText& text, const std::vector<WideText>& words,
                      std::vector<EmojiRange>& ranges) const override;
    void FindEmailAddresses(const WideText& text, std::vector<EmojiRange>& ranges) const override;
    void SplitAddressList(const WideText& text, std::vector<WideText>& pieces) const override;
    void ShiftRanges(std::vector<EmojiRange>& ranges, int delta) const override;
    bool BuildEmojiRuns(const WideText& text, const std::vector<EmojiRunInfo>& embedded, std::vector<EmojiRun>& runs,
                        WideText& plain) const override;
    bool ParseForDisplay(const WideText& text, std::vector<EmojiRun>& runs, WideText& plain) const override;
    void FindLegacyEmojiRuns(const WideText& text, std::vector<EmojiRun>& runs) const override;
    void FindEmojiRunsWithMap(const WideText& text, const std::set<IEmojiItem*>& emoji,
                              std::vector<EmojiRun>& runs) const override;
    bool RunsArePoints(const std::vector<EmojiRun>& runs) const override;
    void ShiftRuns(std::vector<EmojiRun>& runs, int delta) const override;
    void ReplaceEmojiWithShortNames(WideText& text) const override;
    void ReplaceEmojiWithShortNamesEx(WideText& text, const std::vector<EmojiRunInfo>& embedded) const override;
    void AdjustMentionPositions(const WideText& text, const std::vector<EmojiRunInfo>& embedded,
                                std::vector<ChatMention>& records, bool toText) const override;
    void CollectEmojiRuns(const WideText& text, const std::vector<EmojiRunInfo>& embedded,
                          std::vector<EmojiRun>& runs) const override;
    int CountExtraEmojiUnits(const WideText& text, const std::vector<EmojiRunInfo>& embedded) const override;
    bool FindEmojiSpans(const WideText& text, std::vector<EmojiRange>& ranges) const override;

    // Appends [pos, pos + length) of `word`'s first occurrence and, with
    // `all`, of the following ones (searched from each match's end); stops
    // at the first miss. An empty word appends [0, 0].
    virtual void FindWord(const WideText& text, const WideText& word, std::vector<EmojiRange>& ranges,
                          int all) const;
    // Appends every non-overlapping occurrence of `word`, left to right, as
    // [offset + position, offset + position + length). An empty word finds
    // nothing.
    virtual void FindWordFrom(const WideText& text, const WideText& word, std::vector<EmojiRange>& ranges,
                              int offset) const;

    // `text` for a one-line label: each custom emoji range (in order, not
    // overlapping the previous one, inside the text) replaced by its code;
    // ranges without a code, out of order or outside the text are skipped.
    WideText ApplyRanges(const WideText& text, const std::vector<ChatEmojiRange>& ranges) const;

    // Moves every range of `styles` (inclusive ends) between the compose box
    // (`toText` false) and the message text (`toText` true), like the
    // mention positions; a range emptied on the way to the box goes. The
    // map is then clipped to `text`.
    void AdjustStyleRanges(const WideText& text, const std::vector<EmojiRunInfo>& embedded, TextStyleMap& styles,
                           bool toText) const;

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
    // by the emoji runs of `text` (FindEmojiRuns). `option` is the message's
    // parser value, carried for the callers; the runs do not depend on it.
    void ConvertPositions(const WideText& text, bool toRaw, std::vector<int32_t>& positions, int option) const;
    void ConvertStyleRanges(const WideText& text, int option, FontStyleMap& styles, bool toRaw) const;
    // How many more characters the raw text has than the collapsed one.
    int GetEmojiLengthDifference(const WideText& text, int option) const;

    // The legacy and Unicode emoji of `text`, in raw positions [start, end),
    // left to right.
    std::vector<EmojiRange> FindEmojiRuns(const WideText& text, int option) const;

    // The conversions for given runs, left to right. Each run takes
    // end - start characters in the raw text and one in the collapsed text.
    // Collapsed to raw, a position grows by the extra length of every run
    // that starts before it (in collapsed positions); raw to collapsed, it
    // shrinks by that of every run whose last character lies before it. A
    // style range [start, end] moves its start like a position and its end
    // with it, widened (to raw) or narrowed (to collapsed) by the runs that
    // lie inside the range.
    static void ConvertPositionsByRuns(const std::vector<EmojiRange>& runs, bool toRaw,
                                       std::vector<int32_t>& positions);
    static void ConvertStyleRangesByRuns(const std::vector<EmojiRange>& runs, FontStyleMap& styles, bool toRaw);
    static int ExtraLengthOfRuns(const std::vector<EmojiRange>& runs);

private:
    // The runs of each step of the parses, appended to `runs`.
    void AddLegacyRuns(const WideText& text, std::vector<EmojiRun>& runs) const;
    void AddEmbeddedRuns(const WideText& text, const std::vector<EmojiRunInfo>& embedded,
                         std::vector<EmojiRun>& runs) const;
    void AddUnicodeRuns(const WideText& text, std::vector<EmojiRun>& runs) const;
    // The short names of point runs' emoji inserted into `plain`.
    void InsertShortNames(WideText& plain, const std::vector<EmojiRun>& runs) const;
};
