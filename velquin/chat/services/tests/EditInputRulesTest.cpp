// The compose box's bookkeeping without an edit: reading a change, moving
// mention tokens and style ranges.
#include <gtest/gtest.h>

#include <string>

#include "ComposeBoxWindow.h"
#include "chat/services/EditInputRules.h"

namespace {

const char* KindName(EditChangeKind kind) {
    switch (kind) {
    case kEditDeleted: return "Deleted";
    case kEditInserted: return "Inserted";
    case kEditUnchanged: return "Unchanged";
    case kEditObjectInserted: return "ObjectInserted";
    case kEditReplaced: return "Replaced";
    }
    return "?";
}

TEST(EditChangeClassification, EachChangeIsReadByItsSelectionsAndLengths) {
    struct Case {
        const char* what;
        EditChangeFacts facts;
        const char* kind;
        int32_t b;  // the selection end after classifying
    } cases[] = {
        {"a letter typed at the end", {2, 2, 3, 2, 3, 0, 0, 0}, "Inserted", 2},
        {"three letters pasted at the start", {0, 0, 3, 2, 5, 0, 0, 0}, "Inserted", 0},
        {"two middle characters of four replaced by one", {1, 3, 2, 4, 3, 0, 0, 0}, "Replaced", 3},
        {"one character replaced by one", {1, 2, 2, 4, 4, 0, 0, 0}, "Replaced", 2},
        {"backspace", {3, 3, 2, 3, 2, 0, 0, 0}, "Deleted", 3},
        {"a selection deleted", {1, 3, 1, 4, 2, 0, 0, 0}, "Deleted", 3},
        {"delete at the caret: the end grows by what went", {1, 1, 1, 4, 2, 0, 0, 0}, "Deleted", 3},
        {"nothing moved", {1, 1, 1, 3, 3, 0, 0, 0}, "Unchanged", 1},
        {"a picture inserted", {2, 2, 3, 2, 3, 0, 0, 1}, "ObjectInserted", 2},
        {"a picture replaced by another", {2, 3, 3, 3, 3, 1, 1, 1}, "ObjectInserted", 3},
        {"a picture deleted", {3, 3, 2, 3, 2, 1, 0, 0}, "Deleted", 3},
    };
    for (Case& c : cases) {
        EXPECT_STREQ(c.kind, KindName(ClassifyEditChange(c.facts))) << c.what;
        EXPECT_EQ(c.b, c.facts.b) << c.what;
    }
}

std::string Show(const MentionTokenList& tokens) {
    std::string s;
    for (const MentionToken& t : tokens) s += "[" + std::to_string(t.start) + "," + std::to_string(t.end) + ")";
    return s;
}

MentionTokenList Tokens(std::initializer_list<std::pair<int32_t, int32_t>> spans) {
    MentionTokenList tokens;
    for (const auto& span : spans) tokens.push_back({L"id", L"@Ann", span.first, span.second, 1});
    return tokens;
}

TEST(MentionTokens, TheyMoveWithTheTextAroundThem) {
    struct Case {
        EditChangeKind kind;
        int32_t a, b, c;
        const char* after;
    } cases[] = {
        // Tokens [0,4) and [10,14).
        {kEditInserted, 6, 6, 8, "[0,4)[12,16)"},
        {kEditInserted, 10, 10, 11, "[0,4)[11,15)"},  // typed right before the second: it moves
        {kEditDeleted, 7, 7, 6, "[0,4)[9,13)"},
        {kEditDeleted, 5, 8, 5, "[0,4)[7,11)"},
        {kEditObjectInserted, 5, 5, 6, "[0,4)[11,15)"},
        {kEditReplaced, 5, 8, 6, "[0,4)[8,12)"},   // three characters became one
        {kEditReplaced, 5, 6, 7, "[0,4)[11,15)"},  // one character became two
        {kEditUnchanged, 5, 5, 5, "[0,4)[10,14)"},
    };
    for (const Case& c : cases) {
        MentionTokenList tokens = Tokens({{0, 4}, {10, 14}});
        ShiftMentionsForChange(tokens, c.kind, c.a, c.b, c.c);
        EXPECT_EQ(c.after, Show(tokens)) << KindName(c.kind) << " " << c.a << "," << c.b << "," << c.c;
    }
}

TEST(MentionTokens, ADeletionTakesEveryTokenItTouches) {
    struct Case {
        const char* what;
        int32_t b, c;
        const char* taken;
        const char* left;
    } cases[] = {
        {"backspace right after the first token", 4, 3, "[0,4)", "[10,14)"},
        {"backspace after the space behind it", 5, 4, "", "[0,4)[10,14)"},
        {"a selection from inside one token into the other", 12, 2, "[0,4)[10,14)", ""},
        {"a selection holding the second token whole", 15, 9, "[10,14)", "[0,4)"},
        {"a selection between them", 9, 5, "", "[0,4)[10,14)"},
    };
    for (const Case& c : cases) {
        MentionTokenList tokens = Tokens({{10, 14}, {0, 4}});
        const MentionTokenList taken = TakeTouchedMentions(tokens, c.b, c.c);
        EXPECT_EQ(c.taken, Show(taken)) << c.what;
        EXPECT_EQ(c.left, Show(tokens)) << c.what;
    }
}

TEST(MentionTokens, TypingInsideATokenIsRefusedAndReplacingHalfOfOneForgetsIt) {
    struct Case {
        int32_t a, b;
        bool refused;
    } typing[] = {{2, 2, true}, {0, 0, false}, {4, 4, false}, {3, 5, true}, {1, 1, true}, {9, 9, false}};
    for (const Case& c : typing) {
        MentionTokenList tokens = Tokens({{0, 4}, {10, 14}});
        EXPECT_EQ(c.refused, ChangeEntersMention(tokens, c.a, c.b)) << c.a << "," << c.b;
    }
    MentionTokenList tokens = Tokens({{0, 4}, {10, 14}});
    ForgetReplacedMentions(tokens, 2, 6, 3);
    EXPECT_EQ("[10,14)", Show(tokens));
    tokens = Tokens({{0, 4}, {10, 14}});
    ForgetReplacedMentions(tokens, 5, 9, 6);
    EXPECT_EQ("[0,4)[10,14)", Show(tokens));
    EXPECT_TRUE(IsInsideMention(tokens, 3));
    EXPECT_FALSE(IsInsideMention(tokens, 4));
}

TEST(StyleShifting, RangesFollowTextThatArrivesAndLeaves) {
    struct Case {
        const char* what;
        StyleRange range;
        int32_t p, q;
        bool join;
        bool carried;
        bool pending;
        const char* after;
    } cases[] = {
        {"backspace over a one-character range kills it", {3, 3}, 4, 3, false, false, false, "1:[-1,3] "},
        {"typing inside a range it carries extends it", {0, 4}, 2, 3, false, true, false, "1:[0,5] "},
        {"typing inside a range it does not carry leaves it", {0, 4}, 2, 3, false, false, false, "1:[0,4] "},
        {"typing right after a range it carries", {0, 2}, 3, 4, false, true, false, "1:[0,3] "},
        {"typing right after a range it does not carry", {0, 2}, 3, 4, false, false, false, "1:[0,2] "},
        {"typing before a range moves it", {3, 5}, 1, 2, false, false, false, "1:[4,6] "},
        {"typing before a one-character range moves it", {3, 3}, 0, 2, false, false, false, "1:[5,5] "},
        {"typing after the first character of a range", {3, 5}, 4, 6, false, false, false, "1:[3,7] "},
        {"typing at a one-character range", {3, 3}, 3, 5, false, false, false, "1:[3,4] "},
        {"typing right after a one-character range", {3, 3}, 4, 6, false, false, false, "1:[3,5] "},
        {"... after a joined replacement", {3, 3}, 4, 6, false, false, true, "1:[3,4] "},
        {"typing far after a range", {0, 2}, 6, 7, false, true, false, "1:[0,2] "},
        {"deleting inside a range shortens it", {0, 6}, 5, 3, false, false, false, "1:[0,4] "},
        {"deleting the range's tail", {2, 6}, 8, 4, false, false, false, "1:[2,3] "},
        {"deleting the range's head", {2, 6}, 4, 1, false, false, false, "1:[1,3] "},
        {"deleting before a range moves it", {5, 7}, 3, 1, false, false, false, "1:[3,5] "},
        {"deleting the whole range", {2, 4}, 6, 1, false, false, false, "1:[-1,4] "},
        {"a replacement leaving from the range's start", {2, 6}, 4, 2, true, false, false, "1:[2,4] "},
        {"a dead range stays dead", {-1, 4}, 0, 3, false, false, false, "1:[-1,4] "},
    };
    for (const Case& c : cases) {
        FontStyleMap styles = {{1, {c.range}}};
        StyleCarry carries;
        carries.kind[1] = c.carried;
        bool pending = c.pending;
        ShiftStylesForMove(styles, c.p, c.q, c.join, carries, pending);
        EXPECT_EQ(c.after, composetest::ShowStyles(styles)) << c.what;
    }
}

TEST(StyleShifting, EachStyleFollowsWhatTheTextCarries) {
    FontStyleMap styles = {{1, {{0, 2}}}, {2, {{0, 2}}}, {4, {{0, 2}}}};
    StyleCarry carries;
    carries.kind[2] = true;
    carries.kind[4] = true;
    bool pending = false;
    ShiftStylesForMove(styles, 3, 5, false, carries, pending);
    EXPECT_EQ("1:[0,2] 2:[0,4] 4:[0,4] ", composetest::ShowStyles(styles));
    // A joined replacement leaving at a range's start sets the pending flag.
    styles = {{1, {{2, 6}}}};
    ShiftStylesForMove(styles, 4, 2, true, carries, pending);
    EXPECT_TRUE(pending);
}

}  // namespace
