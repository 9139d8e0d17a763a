// The text-message parser against the module's emoji sets (the legacy table
// and the compact index loaded at sign-in): display and sending parses,
// short names, the compose box's copied emoji, mention and style positions
// across emoji, emoji spans, and the app-template parser.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "EmojiTestSupport.h"
#include "chat/services/CAppTemplateMsgParser.h"
#include "chat/services/CTextMsgEmojiParser.h"

namespace emojitest {
namespace {

std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

// Legacy characters U+100000 + id.
Text L(int id) { return U({0x100000u + static_cast<uint32_t>(id)}); }

const Text kThumb = U({0x1F44D});
const Text kThumbTone3 = U({0x1F44D, 0x1F3FD});
const Text kFire = U({0x1F525});
const Text kTada = U({0x1F389});
const Text kHashKey = U({0x23, 0xFE0F, 0x20E3});
const Text kTechnologist = U({0x1F468, 0x200D, 0x1F4BB});
const Text kFamily = U({0x1F469, 0x200D, 0x1F469, 0x200D, 0x1F467});
const Text kRainbow = U({0x1F3F3, 0xFE0F, 0x200D, 0x1F308});
const Text kJP = U({0x1F1EF, 0x1F1F5});
const Text kUS = U({0x1F1FA, 0x1F1F8});
const Text kHeart = U({0x2764, 0xFE0F});

EmojiRunInfo Picture(int32_t start, int32_t end, int32_t setIndex, int32_t id) {
    EmojiRunInfo e;
    e.start = start;
    e.end = end;
    e.setIndex = setIndex;
    e.id = id;
    return e;
}

class EmojiParser : public EmojiTest {
protected:
    void SetUp() override {
        EmojiTest::SetUp();
        SignIn();  // loads the compact index
    }
    // "position:type:short name" of each run, in order.
    std::string Describe(const std::vector<EmojiRun>& runs) {
        std::string out;
        for (const EmojiRun& run : runs) {
            IEmojiItem* item = run.type == 2 ? H().GetEmojiBySetAndId(0, static_cast<int>(run.ref))
                                             : reinterpret_cast<IEmojiItem*>(run.ref);
            const std::string where = run.start == run.end ? std::to_string(run.start)
                                                           : std::to_string(run.start) + "-" + std::to_string(run.end);
            out += (out.empty() ? "" : " ") + where + ":" + std::to_string(run.type) + ":" +
                   (item ? N(item->GetShortName()) : "?");
        }
        return out;
    }
    static std::vector<EmojiRun> Sorted(std::vector<EmojiRun> runs) {
        std::sort(runs.begin(), runs.end(), [](const EmojiRun& x, const EmojiRun& y) { return x.start < y.start; });
        return runs;
    }
    IEmojiItem* ByName(const wchar_t* name) { return H().FindEmojiByShortName(name); }

    CTextMsgEmojiParser parser;
};

TEST_F(EmojiParser, DisplayParseSplitsTextIntoPlainTextAndEmojiPoints) {
    struct Case {
        const char* name;
        Text text;
        Text plain;
        std::string runs;
    };
    const Case cases[] = {
        {"plain text", L"see you at ten", L"see you at ten", ""},
        {"one emoji between letters", Text(L"a") + kThumb + L"b", L"ab", "1:8::thumbsup:"},
        {"two adjacent share a point", Text(L"go") + kThumb + kFire, L"go", "2:8::thumbsup: 2:8::fire:"},
        {"a legacy character anywhere", Text(L"x") + L(0) + L"y", L"xy", "1:2::smile:"},
        {"legacy and Unicode", L(19) + L" " + kTada, L" ", "0:2::party: 1:8::tada:"},
        {"skin tone", kThumbTone3 + L"!", L"!", "0:8::thumbsup_tone3:"},
        {"an unknown tone leaves the base", U({0x1F44D, 0x1F3FA}), U({0x1F3FA}), "0:8::thumbsup:"},
        {"keycap", kHashKey + L"1", L"1", "0:8::hash:"},
        {"bare key characters stay text", L"#1 *", L"#1 *", ""},
        {"joiner sequence", kTechnologist + L" done", L" done", "0:8::man_technologist:"},
        {"family", Text(L"we ") + kFamily, L"we ", "3:8::family_wwg:"},
        {"joiner sequences side by side", U({0x1F469, 0x200D, 0x1F4BB, 0x1F468, 0x200D, 0x1F4BB}), L"",
         "0:8::woman_technologist: 0:8::man_technologist:"},
        {"rainbow flag", kRainbow, L"", "0:8::rainbow_flag:"},
        {"adjacent flags", kJP + kUS + L".", L".", "0:8::flag_jp: 0:8::flag_us:"},
        {"variation selector", Text(L"I ") + kHeart + L" it", L"I  it", "2:8::heart:"},
        {"emoji the set does not know", U({0x1F9FF, 0x41}), U({0x1F9FF, 0x41}), ""},
        {"empty", L"", L"", ""},
    };
    for (const Case& c : cases) {
        std::vector<EmojiRun> runs{EmojiRun()};
        Text plain = L"stale";
        EXPECT_TRUE(parser.ParseForDisplay(c.text, runs, plain)) << c.name;
        EXPECT_EQ(N(plain), N(c.plain)) << c.name;
        EXPECT_EQ(Describe(runs), c.runs) << c.name;
    }
}

TEST_F(EmojiParser, RunsCarryTheLegacyIdOrTheUnicodeItemAndItsPicture) {
    std::vector<EmojiRun> runs;
    Text plain;
    parser.ParseForDisplay(L(7) + kFire, runs, plain);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].type, 2);
    EXPECT_EQ(runs[0].ref, 7);
    EXPECT_EQ(runs[0].runText, H().GetEmojiBySetAndId(0, 7)->GetText());
    EXPECT_EQ(runs[1].type, 8);
    EXPECT_EQ(reinterpret_cast<IEmojiItem*>(runs[1].ref), ByName(L":fire:"));
    EXPECT_EQ(runs[1].runText, Text(folder.c_str()) + L"Emojis\\1f525.png");
}

TEST_F(EmojiParser, LegacyRunsAreFoundAsRangesInTableOrder) {
    std::vector<EmojiRun> runs{EmojiRun()};
    parser.FindLegacyEmojiRuns(L(1) + L" " + L(0) + kThumb + L(1), runs);
    EXPECT_EQ(Describe(runs), "3-5:2::smile: 0-2:2::giggling: 7-9:2::giggling:");
    parser.FindLegacyEmojiRuns(kThumb, runs);
    EXPECT_TRUE(runs.empty());
}

TEST_F(EmojiParser, SendingParseTakesLegacyEmojiFromThePicturesThatStillHoldTheirCode) {
    // "a" L0 "b" L1: pictures of ids 0 and 1 over their characters.
    const Text text = Text(L"a") + L(0) + L"b" + L(1) + kThumb;
    struct Case {
        const char* name;
        std::vector<EmojiRunInfo> embedded;
        Text plain;
        std::string runs;
    };
    const Case cases[] = {
        {"both pictures", {Picture(1, 3, 0, 0), Picture(4, 6, 0, 1)}, L"ab", "1:2::smile: 2:2::giggling: 2:8::thumbsup:"},
        {"a picture whose characters changed", {Picture(1, 3, 0, 5)}, Text(L"a") + L(0) + L"b" + L(1),
         "6:8::thumbsup:"},
        {"no pictures: legacy characters stay text", {}, Text(L"a") + L(0) + L"b" + L(1), "6:8::thumbsup:"},
        {"positions not found", {Picture(-1, -1, 0, 0)}, Text(L"a") + L(0) + L"b" + L(1), "6:8::thumbsup:"},
        {"past the text", {Picture(6, 9, 0, 0)}, Text(L"a") + L(0) + L"b" + L(1), "6:8::thumbsup:"},
        {"backwards", {Picture(3, 1, 0, 0)}, Text(L"a") + L(0) + L"b" + L(1), "6:8::thumbsup:"},
        {"second set has no items", {Picture(1, 3, 1, 0)}, Text(L"a") + L(0) + L"b" + L(1), "6:8::thumbsup:"},
        {"unknown id", {Picture(1, 3, 0, 99)}, Text(L"a") + L(0) + L"b" + L(1), "6:8::thumbsup:"},
    };
    for (const Case& c : cases) {
        std::vector<EmojiRun> runs;
        Text plain;
        EXPECT_TRUE(parser.BuildEmojiRuns(text, c.embedded, runs, plain)) << c.name;
        EXPECT_EQ(N(plain), N(c.plain)) << c.name;
        EXPECT_EQ(Describe(runs), c.runs) << c.name;
    }
}

TEST_F(EmojiParser, OverlappingRunsStayRangesAndShortNamesLeaveTheTextAsItIs) {
    const Text text = L(0) + L"!";
    std::vector<EmojiRun> runs;
    Text plain;
    // The same picture recorded twice overlaps itself.
    const std::vector<EmojiRunInfo> twice{Picture(0, 2, 0, 0), Picture(0, 2, 0, 0)};
    EXPECT_TRUE(parser.BuildEmojiRuns(text, twice, runs, plain));
    EXPECT_EQ(Describe(runs), "0-2:2::smile: 0-2:2::smile:");
    EXPECT_FALSE(parser.RunsArePoints(runs));
    Text written = text;
    parser.ReplaceEmojiWithShortNamesEx(written, twice);
    EXPECT_EQ(N(written), N(text));
    parser.ReplaceEmojiWithShortNamesEx(written, {Picture(0, 2, 0, 0)});
    EXPECT_EQ(N(written), ":smile:!");
}

TEST_F(EmojiParser, ShortNamesReplaceEveryEmoji) {
    struct Case {
        Text text;
        const char* written;
    };
    const Case cases[] = {
        {Text(L"hi") + kThumb, "hi:thumbsup:"},
        {L(13) + L" and " + kThumbTone3 + kJP, ":cool: and :thumbsup_tone3::flag_jp:"},
        {Text(L"we ") + kFamily + L" " + kHashKey, "we :family_wwg: :hash:"},
        {L"no emoji", "no emoji"},
        {L"", ""},
    };
    for (const Case& c : cases) {
        Text text = c.text;
        parser.ReplaceEmojiWithShortNames(text);
        EXPECT_EQ(N(text), c.written);
    }
}

TEST_F(EmojiParser, CopiedEmojiBecomeRunsByTheirCodeAndUnicodeOnesByTheScan) {
    // The compose box's copied emoji: two legacy ones, a Unicode one, and a
    // null entry.
    const std::set<IEmojiItem*> copied{H().GetEmojiBySetAndId(0, 0), H().GetEmojiBySetAndId(0, 2), ByName(L":fire:"),
                                       nullptr};
    const Text text = Text(L"a") + L(2) + L" " + L(1) + L(0) + kThumb + L(2);
    std::vector<EmojiRun> runs{EmojiRun()};
    parser.FindEmojiRunsWithMap(text, copied, runs);
    EXPECT_EQ(Describe(Sorted(runs)), "1-3:2::laugh: 6-8:2::smile: 8-10:8::thumbsup: 10-12:2::laugh:");
    for (const EmojiRun& run : runs) {
        if (run.type == 2) {
            EXPECT_EQ(run.runText, Text()) << run.start;
        }
    }
    parser.FindEmojiRunsWithMap(L"plain", {}, runs);
    EXPECT_TRUE(runs.empty());
}

// Message text L0 " @Ann " thumb " x" against the compose box, where each
// emoji is one character:
//   text:    L0 0-1, " " 2, "@Ann" 3-6, " " 7, thumb 8-9, " " 10, "x" 11
//   compose: L0 0,   " " 1, "@Ann" 2-5, " " 6, thumb 7,   " " 8,  "x" 9
TEST_F(EmojiParser, MentionPositionsMoveAcrossEmojiBothWays) {
    const Text text = L(0) + L" @Ann " + kThumb + L" x";
    const std::vector<EmojiRunInfo> pictures{Picture(0, 2, 0, 0)};
    std::vector<ChatMention> mentions(2);
    mentions[0].start = 2;
    mentions[0].end = 6;
    mentions[1].start = 9;
    mentions[1].end = 10;
    parser.AdjustMentionPositions(text, pictures, mentions, true);
    EXPECT_EQ(mentions[0].start, 3);
    EXPECT_EQ(mentions[0].end, 7);
    EXPECT_EQ(mentions[1].start, 11);
    EXPECT_EQ(mentions[1].end, 12);
    parser.AdjustMentionPositions(text, pictures, mentions, false);
    EXPECT_EQ(mentions[0].start, 2);
    EXPECT_EQ(mentions[0].end, 6);
    EXPECT_EQ(mentions[1].start, 9);
    EXPECT_EQ(mentions[1].end, 10);
    EXPECT_EQ(parser.CountExtraEmojiUnits(text, pictures), 2);
    // Without emoji nothing moves.
    parser.AdjustMentionPositions(L" @Ann", {}, mentions, true);
    EXPECT_EQ(mentions[0].start, 2);
}

// The pictures are found before the scan's emoji, but the positions are
// counted in text order: thumb " " L0 " x", the blank after the picture is
// compose position 3 and text position 5.
TEST_F(EmojiParser, PositionsCountEmojiInTextOrderWhicheverStepFoundThem) {
    const Text text = kThumb + L" " + L(0) + L" x";
    const std::vector<EmojiRunInfo> pictures{Picture(3, 5, 0, 0)};
    std::vector<ChatMention> mentions(1);
    mentions[0].start = 3;
    mentions[0].end = 4;
    parser.AdjustMentionPositions(text, pictures, mentions, true);
    EXPECT_EQ(mentions[0].start, 5);
    EXPECT_EQ(mentions[0].end, 6);
    TextStyleMap styles{{1, {{3, 4}}}};
    parser.AdjustStyleRanges(text, pictures, styles, true);
    EXPECT_EQ(styles[1], (StyleRangeList{{5, 6}}));
}

TEST_F(EmojiParser, StyleRangesWidenOverEmojiAndComeBackWhole) {
    const Text text = L(0) + L" @Ann " + kThumb + L" x";
    const std::vector<EmojiRunInfo> pictures{Picture(0, 2, 0, 0)};
    struct Case {
        const char* name;
        StyleRange compose;
        StyleRange inText;
    };
    const Case cases[] = {
        {"over both emoji", {0, 7}, {0, 9}},
        {"ending on an emoji", {2, 7}, {3, 9}},
        {"after both", {8, 9}, {10, 11}},
        {"inside the text between them", {2, 5}, {3, 6}},
        {"one emoji alone", {7, 7}, {8, 9}},
    };
    for (const Case& c : cases) {
        TextStyleMap styles{{2, {c.compose}}};
        parser.AdjustStyleRanges(text, pictures, styles, true);
        EXPECT_EQ(styles[2], (StyleRangeList{c.inText})) << c.name;
        parser.AdjustStyleRanges(text, pictures, styles, false);
        EXPECT_EQ(styles[2], (StyleRangeList{c.compose})) << c.name;
    }
    // The map is clipped to the text afterwards.
    TextStyleMap styles{{1, {{9, 40}}}, {3, {{30, 40}}}};
    parser.AdjustStyleRanges(text, pictures, styles, true);
    EXPECT_EQ(styles.count(3), 0u);
    EXPECT_EQ(styles[1], (StyleRangeList{{11, 11}}));
}

TEST_F(EmojiParser, TouchingEmojiMakeOneSpan) {
    struct Case {
        Text text;
        std::string spans;
    };
    const Case cases[] = {
        {kThumb + kFire + kTada, "0-5"},
        {kThumb + kFire + L" " + kTada, "0-3 5-6"},
        {Text(L"a ") + kTechnologist + L"b", "2-6"},
        {L(0) + L"text", ""},  // legacy emoji are not spans
        {L"", ""},
    };
    for (const Case& c : cases) {
        std::vector<EmojiRange> spans{{9, 9}};
        EXPECT_TRUE(parser.FindEmojiSpans(c.text, spans));
        std::string out;
        for (const EmojiRange& r : spans) out += (out.empty() ? "" : " ") + std::to_string(r.start) + "-" + std::to_string(r.end);
        EXPECT_EQ(out, c.spans) << N(c.text);
    }
}

// The scan asks once per ASCII unit whether an emoji may start there.
TEST_F(EmojiParser, TheSetTellsWhichUnitsMayStartAnEmoji) {
    const struct {
        wchar_t unit;
        bool starts;
    } cases[] = {{L'#', true}, {L'*', true}, {L'1', true}, {L'2', false}, {L'a', false}, {L' ', false},
                 {0xFE0F, true}, {0x200D, true}, {0xD83D, true}, {0x2764, true}, {0x2765, false}, {0xDBC0, false}};
    for (const auto& c : cases) EXPECT_EQ(H().CanStartEmoji(c.unit), c.starts) << static_cast<int>(c.unit);
    // Keycaps after letters, and a key character alone, as the scan sees them.
    std::vector<EmojiRange> spans;
    parser.FindEmojiSpans(Text(L"ab1") + kHashKey + U({0x31, 0xFE0F, 0x20E3}) + L"2" + kHashKey, spans);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].start, 3);
    EXPECT_EQ(spans[0].end, 8);
    EXPECT_EQ(spans[1].start, 10);
    EXPECT_EQ(spans[1].end, 12);
}

TEST_F(EmojiParser, TheMessagePositionConversionsCountEveryEmoji) {
    const Text text = Text(L"a") + kThumbTone3 + L(3) + L"b";  // a, 4 units, 2 units, b
    EXPECT_EQ(CountEmojiExtraLength(text, 0), 4);
    EmojiParserText message;
    message.text = text;
    std::vector<int32_t> positions{0, 1, 2, 3};  // a, thumb, L3, b in collapsed form
    CreateTextMsgEmojiParser(message, positions, true);
    EXPECT_EQ(positions, (std::vector<int32_t>{0, 1, 5, 7}));
    CreateTextMsgEmojiParser(message, positions, false);
    EXPECT_EQ(positions, (std::vector<int32_t>{0, 1, 2, 3}));
    FontStyleMap styles{{1, {{1, 2}}}};
    ConvertStylesForEmoji(message, styles, true);
    EXPECT_EQ(styles[1], (StyleRangeList{{1, 6}}));
}

TEST_F(EmojiParser, TheAppTemplateParserParsesAsTheTextParser) {
    std::unique_ptr<ITextMsgEmojiParser> templates(new CAppTemplateMsgParser());
    std::vector<EmojiRun> runs;
    Text plain;
    EXPECT_TRUE(templates->ParseForDisplay(Text(L"Build 42 deployed ") + U({0x1F680}) + L(15), runs, plain));
    EXPECT_EQ(N(plain), "Build 42 deployed ");
    EXPECT_EQ(Describe(runs), "18:8::rocket: 18:2::star:");
    Text text = Text(L"Done ") + kThumb;
    templates->ReplaceEmojiWithShortNames(text);
    EXPECT_EQ(N(text), "Done :thumbsup:");
}

TEST_F(EmojiParser, BadTextGivesTextBack) {
    struct Case {
        const char* name;
        Text text;
    };
    const Case cases[] = {
        {"lone high surrogate", U({0x41, 0xD83D})},
        {"lone low surrogate", U({0xDC4D, 0x41})},
        {"a half legacy code", Text(L"x") + U({0xDBC0})},
        {"joiners alone", U({0x200D, 0xFE0F, 0x20E3})},
        {"nulls inside", Text(std::wstring(L"a\0b", 3))},
    };
    for (const Case& c : cases) {
        std::vector<EmojiRun> runs;
        Text plain;
        EXPECT_TRUE(parser.ParseForDisplay(c.text, runs, plain)) << c.name;
        EXPECT_TRUE(runs.empty()) << c.name;
        EXPECT_EQ(plain, c.text) << c.name;
    }
    // A long text keeps its every character around its emoji.
    const Text big = Text(std::wstring(10000, L'w')) + kThumb + Text(std::wstring(10000, L'v'));
    std::vector<EmojiRun> runs;
    Text plain;
    EXPECT_TRUE(parser.ParseForDisplay(big, runs, plain));
    EXPECT_EQ(Describe(runs), "10000:8::thumbsup:");
    EXPECT_EQ(plain.GetLength(), 20000);
}

}  // namespace
}  // namespace emojitest

// Without the chat services (no emoji helper) a text has no emoji.
TEST(EmojiParserWithoutSets, TextHasNoEmoji) {
    const CTextMsgEmojiParser parser;
    const Cmm::CStringT<wchar_t> text = L"a\xD83D\xDC4D\xDBC0\xDC00";
    std::vector<EmojiRun> runs;
    Cmm::CStringT<wchar_t> plain;
    EXPECT_TRUE(parser.ParseForDisplay(text, runs, plain));
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(plain, text);
    Cmm::CStringT<wchar_t> written = text;
    parser.ReplaceEmojiWithShortNames(written);
    EXPECT_EQ(written, text);
    std::vector<EmojiRange> spans;
    EXPECT_TRUE(parser.FindEmojiSpans(text, spans));
    EXPECT_TRUE(spans.empty());
    EXPECT_EQ(parser.CountExtraEmojiUnits(text, {}), 0);
}
