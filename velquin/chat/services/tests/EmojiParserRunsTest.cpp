// The text-message parser's run arithmetic (ranges to points, the plain
// text without the runs), words and e-mail addresses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "chat/services/CTextMsgEmojiParser.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

EmojiRun MakeRun(int32_t start, int32_t end) {
    EmojiRun run;
    run.start = start;
    run.end = end;
    run.type = 8;
    return run;
}

std::string Points(const std::vector<EmojiRun>& runs) {
    std::string out;
    for (const EmojiRun& r : runs) out += (out.empty() ? "" : " ") + std::to_string(r.start) + "-" + std::to_string(r.end);
    return out;
}

std::string Ranges(const std::vector<EmojiRange>& ranges) {
    std::string out;
    for (const EmojiRange& r : ranges) out += (out.empty() ? "" : " ") + std::to_string(r.start) + "-" + std::to_string(r.end);
    return out;
}

// Flags are pairs of regional indicators: AU, SD and US.
const Text kAU = L"\xD83C\xDDE6\xD83C\xDDFA";
const Text kSD = L"\xD83C\xDDF8\xD83C\xDDE9";
const Text kUS = L"\xD83C\xDDFA\xD83C\xDDF8";
const Text kThumb = L"\xD83D\xDC4D";

}  // namespace

TEST(EmojiParserRuns, ThePlainTextLosesOnlyTheRecordedRunsSoAdjacentFlagsStayWhole) {
    struct Case {
        const char* name;
        Text text;
        std::vector<EmojiRun> runs;
        Text plain;
    };
    const Case cases[] = {
        {"no runs", L"hello", {}, L"hello"},
        {"one emoji", Text(L"a") + kThumb + L"b", {MakeRun(1, 3)}, L"ab"},
        {"two flags and one apart", kAU + kSD + L" " + kUS, {MakeRun(0, 4), MakeRun(4, 8), MakeRun(9, 13)}, L" "},
        // "AU SD" hides "US" across the two flags: only the recorded run goes.
        {"a run apart from adjacent flags", kAU + kSD + L" " + kUS, {MakeRun(9, 13)}, kAU + kSD + L" "},
        {"overlapping runs cut once", L"abcdef", {MakeRun(1, 4), MakeRun(2, 5)}, L"af"},
        {"runs past the text are cut to it", L"abc", {MakeRun(-2, 1), MakeRun(2, 9)}, L"b"},
        {"points cut nothing", L"abc", {MakeRun(1, 1)}, L"abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(N(CTextMsgEmojiParser::BuildPlainText(c.runs, c.text)), N(c.plain)) << c.name;
    }
}

TEST(EmojiParserRuns, FinishingTurnsSortedRangesIntoPointsOfThePlainText) {
    struct Case {
        const char* name;
        std::vector<EmojiRun> runs;
        bool finished;
        std::string after;
    };
    const Case cases[] = {
        {"one emoji after a", {MakeRun(1, 3)}, true, "1-1"},
        {"two adjacent share a point", {MakeRun(3, 5), MakeRun(1, 3)}, true, "1-1 1-1"},
        {"apart", {MakeRun(0, 2), MakeRun(5, 9)}, true, "0-0 3-3"},
        {"overlapping stay sorted ranges", {MakeRun(4, 8), MakeRun(2, 6)}, false, "2-6 4-8"},
        {"none", {}, true, ""},
    };
    CTextMsgEmojiParser parser;
    for (const Case& c : cases) {
        std::vector<EmojiRun> runs = c.runs;
        EXPECT_EQ(CTextMsgEmojiParser::FinishRuns(runs), c.finished) << c.name;
        EXPECT_EQ(Points(runs), c.after) << c.name;
        EXPECT_EQ(parser.RunsArePoints(runs), c.finished && !runs.empty()) << c.name;
    }
    std::vector<EmojiRun> backwards{MakeRun(5, 3)};
    EXPECT_FALSE(CTextMsgEmojiParser::FinishRuns(backwards));
    std::vector<EmojiRun> negative{MakeRun(-1, -1)};
    EXPECT_FALSE(parser.RunsArePoints(negative));
    parser.ShiftRuns(negative, 3);
    EXPECT_EQ(Points(negative), "2-2");
    EXPECT_TRUE(parser.RunsArePoints(negative));
}

TEST(EmojiParserRuns, WordsAreFoundOnceOrAllAndEmptyWordsAsTheParserSays) {
    CTextMsgEmojiParser parser;
    std::vector<EmojiRange> ranges;
    parser.FindWord(L"abcabcab", L"ab", ranges, 0);
    EXPECT_EQ(Ranges(ranges), "0-2");
    ranges.clear();
    parser.FindWord(L"abcabcab", L"ab", ranges, 1);
    EXPECT_EQ(Ranges(ranges), "0-2 3-5 6-8");
    ranges.clear();
    parser.FindWord(L"abc", L"", ranges, 1);
    EXPECT_EQ(Ranges(ranges), "0-0");

    parser.FindWords(L"one two one", {L"one", L"two", L"one"}, ranges, 1);
    EXPECT_EQ(Ranges(ranges), "0-3 8-11 4-7");
    parser.FindWordsAll(L"one two", {L"", L"two"}, ranges);
    EXPECT_EQ(Ranges(ranges), "4-7");
}

TEST(EmojiParserRuns, EmailAddressesAreFoundInTheTrimmedCleanedText) {
    struct Case {
        Text text;
        std::string ranges;
    };
    const Case cases[] = {
        {L"  ada@kovrano.test, ben@kovrano.test ", "0-16 18-34"},
        {L"mailto:ada@kovrano.test;no-address", "0-23"},
        {L"write to\rben@kovrano.test", "9-25"},
        {L"   ", ""},
        {L"nothing here", ""},
    };
    CTextMsgEmojiParser parser;
    for (const Case& c : cases) {
        std::vector<EmojiRange> ranges{{7, 7}};
        parser.FindEmailAddresses(c.text, ranges);
        EXPECT_EQ(Ranges(ranges), c.ranges) << N(c.text);
    }
}
