// Style range lists: adding and removing, cropping to a part of the text,
// widening for display, cutting out embedded objects, the kind/flag forms
// and the search highlight of a rich edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/services/CTextMsgEmojiParser.h"
#include "chat/services/FontStyleRanges.h"
#include "toolkit/tests/ToolkitTestSupport.h"

namespace {

std::string Show(const StyleRangeList& v) {
    std::string s;
    for (const StyleRange& r : v) s += "[" + std::to_string(r.start) + "," + std::to_string(r.end) + "]";
    return s;
}

template <class Map>
std::string Show(const Map& m) {
    std::string s;
    for (const auto& entry : m) s += std::to_string(entry.first) + ":" + Show(entry.second) + " ";
    return s;
}

TEST(FontStyleRanges, AddAndRemoveFollowTheRangeRules) {
    struct Case {
        StyleRangeList before;
        int32_t s, e;
        int add;
        const char* after;
    };
    const Case cases[] = {
        {{{1, 3}}, 5, 7, 1, "[1,3][5,7]"},
        {{{1, 3}, {5, 7}}, 4, 4, 1, "[1,3][5,7][4,4]"},  // touching ranges stay apart
        {{{1, 3}, {5, 7}}, 3, 5, 1, "[1,7]"},            // the union absorbs both
        {{{0, 1}, {10, 12}, {4, 6}}, 2, 10, 1, "[0,1][2,12]"},
        {{}, 2, 2, 1, "[2,2]"},
        {{{2, 9}}, 4, 6, 0, "[2,3][7,9]"},                // strictly inside: split at the end
        {{{2, 9}}, 2, 9, 0, ""},
        {{{2, 9}, {10, 12}}, 2, 12, 0, ""},               // goes on past the first range's end
        {{{2, 9}}, 2, 5, 0, "[6,9]"},
        {{{2, 9}}, 5, 9, 0, "[2,4]"},
        {{{5, 9}, {1, 3}}, 0, 9, 0, "[1,3]"},             // goes on before the range's start: [0,4] is passed over
        {{{4, 9}}, 2, 5, 0, "[4,9]"},                     // partial overlaps are passed over
        {{{4, 9}}, 1, 10, 0, "[4,9]"},
        {{}, 1, 3, 0, ""},
    };
    for (const Case& c : cases) {
        StyleRangeList v = c.before;
        UpdateRangeList(v, c.s, c.e, c.add);
        EXPECT_EQ(Show(v), c.after) << Show(c.before) << (c.add ? " + " : " - ") << c.s << "," << c.e;
    }
}

TEST(FontStyleRanges, CropExtendShiftAndObjectRemoval) {
    FontStyleMap styles{{1, {{5, 12}, {15, 25}, {30, 40}}}, {3, {{0, 9}, {9, 30}}}};
    CropStyleRanges(10, 20, styles);
    EXPECT_EQ(Show(styles), "1:[0,2][5,9] 3:[0,9] ");

    FontStyleMap wide{{1, {{2, 5}, {8, 10}, {9, 9}}}};
    ExtendStyleRangeEnds(wide, 10);
    EXPECT_EQ(Show(wide), "1:[2,6][8,10][9,10] ");
    ShiftStyleRanges(10, 4, wide);
    EXPECT_EQ(Show(wide), "1:[-4,0][2,4][3,4] ");

    // Kind 4 keeps the objects' positions; the others lose them.
    FontStyleMap text{{1, {{0, 9}}}, {4, {{0, 9}}}, {2, {{3, 3}}}};
    RemoveObjectRangesFromStyles(text, {{3, 3}, {6, 7}});
    EXPECT_EQ(Show(text), "1:[0,2][4,5][8,9] 2: 4:[0,9] ");
}

TEST(FontStyleRanges, KindsAndFlagsConvertBothWays) {
    FontStyleMap kinds{{1, {{0, 4}}}, {2, {{3, 6}}}, {5, {{0, 1}}}, {19, {{9, 9}, {2, 3}}}, {4, {{7, 8}}}};
    FontFlagMap flags{{0x40, {{1, 1}}}};
    ConvertStyleRangeMaps(kinds, flags, 1);
    // Kind 5 has no flag; other kinds keep their ranges, sorted by start.
    EXPECT_EQ(Show(flags), "1:[0,2] 2:[5,6] 3:[3,4] 8:[7,8] 1048576:[2,3][9,9] ");

    // Back: single flags become their kinds, 0x3 adds to kinds 1 and 2
    // without joining touching ranges.
    FontStyleMap back{{9, {{0, 0}}}};
    ConvertStyleRangeMaps(back, flags, 0);
    EXPECT_EQ(Show(back), "1:[0,2][3,4] 2:[5,6][3,4] 4:[7,8] 19:[2,3][9,9] ");

    // Adjacent ranges of one kind merge into one run; overlaps of a far
    // range do not walk its positions one by one.
    FontStyleMap big{{1, {{0, 2}, {3, 4}}}, {2, {{1000, 2000000000}}}};
    ConvertStyleRangeMaps(big, flags, 1);
    EXPECT_EQ(Show(flags), "1:[0,4] 2:[1000,2000000000] ");

    // Combined keys bring only their 0x1 and 0x2 parts; unknown bits go.
    FontFlagMap combined{{0x3ull | 0x100000000ull, {{1, 2}}}, {0x10000004ull, {{5, 5}}}, {0x20000000ull, {{8, 8}}}};
    ConvertStyleRangeMaps(back, combined, 0);
    EXPECT_EQ(Show(back), "1:[1,2] 2:[1,2] ");
}

// "ab" + a seven-character emoji code + "cd" + a three-character code + "e":
// raw "ab:smile:cd:x:e" (15 characters), collapsed "abXcdYe" (7).
TEST(FontStyleRanges, EmojiRunsMovePositionsAndStylesBetweenRawAndCollapsedText) {
    const std::vector<EmojiRange> runs = {{2, 9}, {11, 14}};
    EXPECT_EQ(CTextMsgEmojiParser::ExtraLengthOfRuns(runs), 8);

    struct Case {
        int32_t collapsed, raw;
    };
    // Positions of characters outside the runs and of the runs themselves.
    const Case positions[] = {{0, 0}, {2, 2}, {3, 9}, {4, 10}, {5, 11}, {6, 14}, {7, 15}};
    for (const Case& c : positions) {
        std::vector<int32_t> p = {c.collapsed};
        CTextMsgEmojiParser::ConvertPositionsByRuns(runs, true, p);
        EXPECT_EQ(p[0], c.raw) << c.collapsed;
        p = {c.raw};
        CTextMsgEmojiParser::ConvertPositionsByRuns(runs, false, p);
        EXPECT_EQ(p[0], c.collapsed) << c.raw;
    }

    struct RangeCase {
        StyleRange collapsed, raw;
    };
    const RangeCase ranges[] = {
        {{0, 1}, {0, 1}},    // before the runs
        {{2, 3}, {2, 9}},    // the first emoji and "c"
        {{1, 6}, {1, 14}},   // both runs inside
        {{3, 4}, {9, 10}},   // between the runs
        {{6, 6}, {14, 14}},  // after both
    };
    for (const RangeCase& c : ranges) {
        FontStyleMap styles = {{1, {c.collapsed}}, {3, {c.collapsed}}};
        CTextMsgEmojiParser::ConvertStyleRangesByRuns(runs, styles, true);
        EXPECT_EQ(Show(styles), Show(FontStyleMap{{1, {c.raw}}, {3, {c.raw}}})) << Show(StyleRangeList{c.collapsed});
        CTextMsgEmojiParser::ConvertStyleRangesByRuns(runs, styles, false);
        EXPECT_EQ(Show(styles), Show(FontStyleMap{{1, {c.collapsed}}, {3, {c.collapsed}}}));
    }

    // Without the emoji sets a text has no runs: nothing moves.
    std::vector<int32_t> p = {5};
    CreateTextMsgEmojiParser({0, L"ab:smile:cd"}, p, true);
    EXPECT_EQ(p[0], 5);
    EXPECT_EQ(CountEmojiExtraLength(L"ab:smile:cd", 0), 0);
}

TEST(FontStyleRanges, HighlightPaintsValidRangesAndResetsTheTypingFormat) {
    auto* edit = new DuiLib::CRichEditUI();
    tktest::DuiHost host(edit, 300, 100);
    HighlightTextRanges(edit, {{1, 2}});  // an empty text: nothing at all
    edit->SetText(L"0123456789");
    HighlightTextRanges(nullptr, {{1, 2}});
    HighlightTextRanges(edit, {{1, 3}, {8, 11}, {-1, 2}, {6, 5}, {9, 10}});
    auto background = [&](int at) {
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        edit->SetSel(at, at + 1);
        edit->GetSelectionCharFormat(format);
        return (format.dwEffects & CFE_AUTOBACKCOLOR) ? 0u : static_cast<unsigned>(format.crBackColor);
    };
    // Text typed where the highlight left the caret has the automatic
    // background.
    edit->ReplaceSel(L"x", false);
    const std::wstring text = edit->GetText().GetData();
    const int typed = static_cast<int>(text.find(L'x'));
    ASSERT_GE(typed, 0);
    EXPECT_EQ(background(typed), 0u);
    const unsigned blue = 0xFFC388;
    const unsigned expected[10] = {0, blue, blue, 0, 0, 0, 0, 0, 0, blue};
    for (int i = 0, at = 0; i < 10; ++i, ++at) {
        if (at == typed) ++at;
        EXPECT_EQ(background(at), expected[i]) << i;
    }
}

}  // namespace
