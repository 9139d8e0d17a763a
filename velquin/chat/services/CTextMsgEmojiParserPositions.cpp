// Positions, style ranges and lengths between the compose box or the
// collapsed text (an emoji is one character) and the message text.
#include <algorithm>

#include "chat/services/CTextMsgEmojiParser.h"

namespace {

int32_t Extra(const EmojiRange& run) { return run.end - run.start - 1; }

// A run as the collapsed text holds it: one character at `at`.
struct CollapsedRun {
    int32_t at;
    int32_t extra;
};

std::vector<CollapsedRun> Collapsed(const std::vector<EmojiRange>& runs) {
    std::vector<CollapsedRun> out;
    out.reserve(runs.size());
    int32_t before = 0;  // extra length of the runs to the left
    for (const EmojiRange& run : runs) {
        out.push_back({run.start - before, Extra(run)});
        before += Extra(run);
    }
    return out;
}

// Extra length of the runs that come before the raw position `p`.
int32_t RawExtraBefore(const std::vector<EmojiRange>& runs, int32_t p) {
    int32_t sum = 0;
    for (const EmojiRange& run : runs)
        if (run.end <= p) sum += Extra(run);
    return sum;
}

int32_t CollapsedExtraBefore(const std::vector<CollapsedRun>& runs, int32_t p) {
    int32_t sum = 0;
    for (const CollapsedRun& run : runs)
        if (run.at < p) sum += run.extra;
    return sum;
}

// The runs' ranges left to right: the conversions count the runs before a
// position in text order, whichever step of a parse found them.
std::vector<EmojiRange> SortedRanges(const std::vector<EmojiRun>& runs) {
    std::vector<EmojiRange> ranges;
    ranges.reserve(runs.size());
    for (const EmojiRun& run : runs) ranges.push_back({run.start, run.end});
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const EmojiRange& x, const EmojiRange& y) { return x.start < y.start; });
    return ranges;
}

}  // namespace

std::vector<EmojiRange> CTextMsgEmojiParser::FindEmojiRuns(const WideText& text, int /*option*/) const {
    std::vector<EmojiRun> runs;
    AddLegacyRuns(text, runs);
    AddUnicodeRuns(text, runs);
    return SortedRanges(runs);
}

void CTextMsgEmojiParser::AdjustMentionPositions(const WideText& text, const std::vector<EmojiRunInfo>& embedded,
                                                 std::vector<ChatMention>& records, bool toText) const {
    std::vector<EmojiRun> runs;
    CollectEmojiRuns(text, embedded, runs);
    if (runs.empty()) return;
    std::vector<int32_t> positions;
    positions.reserve(records.size() * 2);
    for (const ChatMention& m : records) {
        positions.push_back(m.start);
        positions.push_back(m.end);
    }
    ConvertPositionsByRuns(SortedRanges(runs), toText, positions);
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].start = positions[2 * i];
        records[i].end = positions[2 * i + 1];
    }
}

void CTextMsgEmojiParser::AdjustStyleRanges(const WideText& text, const std::vector<EmojiRunInfo>& embedded,
                                            TextStyleMap& styles, bool toText) const {
    std::vector<EmojiRun> runs;
    CollectEmojiRuns(text, embedded, runs);
    if (runs.empty()) return;
    ConvertStyleRangesByRuns(SortedRanges(runs), styles, toText);
    if (!toText) {
        for (auto& kind : styles)
            for (StyleRange& r : kind.second)
                if (r.end < r.start || r.start < 0 || r.end < 0) r.start = r.end = -1;
    }
    ClipTextStyleRanges(text, styles);
}

int CTextMsgEmojiParser::CountExtraEmojiUnits(const WideText& text, const std::vector<EmojiRunInfo>& embedded) const {
    std::vector<EmojiRun> runs;
    CollectEmojiRuns(text, embedded, runs);
    return ExtraLengthOfRuns(SortedRanges(runs));
}

void CTextMsgEmojiParser::ConvertPositionsByRuns(const std::vector<EmojiRange>& runs, bool toRaw,
                                                 std::vector<int32_t>& positions) {
    if (runs.empty()) return;
    const std::vector<CollapsedRun> collapsed = Collapsed(runs);
    for (int32_t& p : positions) p += toRaw ? CollapsedExtraBefore(collapsed, p) : -RawExtraBefore(runs, p);
}

void CTextMsgEmojiParser::ConvertStyleRangesByRuns(const std::vector<EmojiRange>& runs, FontStyleMap& styles,
                                                   bool toRaw) {
    if (runs.empty()) return;
    const std::vector<CollapsedRun> collapsed = Collapsed(runs);
    for (auto& kind : styles)
        for (StyleRange& r : kind.second) {
            int32_t before = 0, inside = 0;
            if (toRaw) {
                for (const CollapsedRun& run : collapsed) {
                    if (run.at < r.start) before += run.extra;
                    else if (run.at <= r.end) inside += run.extra;
                }
                r.start += before;
                r.end += before + inside;
            } else {
                for (const EmojiRange& run : runs) {
                    if (run.end <= r.start) before += Extra(run);
                    else if (run.start >= r.start && run.end - 1 <= r.end) inside += Extra(run);
                }
                r.start -= before;
                r.end -= before + inside;
            }
        }
}

int CTextMsgEmojiParser::ExtraLengthOfRuns(const std::vector<EmojiRange>& runs) {
    int sum = 0;
    for (const EmojiRange& run : runs) sum += Extra(run);
    return sum;
}

void CTextMsgEmojiParser::ConvertPositions(const WideText& text, bool toRaw, std::vector<int32_t>& positions,
                                           int option) const {
    ConvertPositionsByRuns(FindEmojiRuns(text, option), toRaw, positions);
}

void CTextMsgEmojiParser::ConvertStyleRanges(const WideText& text, int option, FontStyleMap& styles,
                                             bool toRaw) const {
    ConvertStyleRangesByRuns(FindEmojiRuns(text, option), styles, toRaw);
}

int CTextMsgEmojiParser::GetEmojiLengthDifference(const WideText& text, int option) const {
    return ExtraLengthOfRuns(FindEmojiRuns(text, option));
}
