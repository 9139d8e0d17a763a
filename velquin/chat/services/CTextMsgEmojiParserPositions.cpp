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

}  // namespace

std::vector<EmojiRange> CTextMsgEmojiParser::FindEmojiRuns(const WideText& /*text*/, int /*option*/) const {
    return {};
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
