// The compose box's style clean-up before a send.
#include <gtest/gtest.h>

#include <string>

#include "chat/conversation/compose/ComposeStyleRanges.h"

namespace {

std::string Show(const TextStyleMap& m) {
    std::string s;
    for (const auto& kind : m) {
        s += std::to_string(kind.first) + ":";
        for (const StyleRange& r : kind.second) s += "[" + std::to_string(r.start) + "," + std::to_string(r.end) + "]";
        s += " ";
    }
    return s;
}

TEST(ClipTextStyleRanges, RangesStayInsideTheText) {
    struct Case {
        const wchar_t* text;
        TextStyleMap before;
        const char* after;
    };
    const Case cases[] = {
        // 10 characters: an end past the text is cut, a start at or past it
        // goes, a negative bound goes, an emptied kind disappears.
        {L"0123456789", {{1, {{3, 12}, {10, 12}, {-1, 4}}}}, "1:[3,9] "},
        {L"0123456789", {{1, {{10, 12}}}, {2, {{0, 9}}}}, "2:[0,9] "},
        {L"0123456789", {{3, {{2, -1}}}, {4, {{0, 0}, {9, 9}}}}, "4:[0,0][9,9] "},
        {L"", {{1, {{0, 0}}}}, ""},
        {L"ab", {}, ""},
        // An end before its start marks no character: it goes, also once
        // cut to the text ((8, 12) stays, (9, 5) goes).
        {L"0123456789", {{1, {{9, 5}, {8, 12}}}, {2, {{4, 3}}}}, "1:[8,9] "},
    };
    for (const Case& c : cases) {
        TextStyleMap styles = c.before;
        ClipTextStyleRanges(c.text, styles);
        EXPECT_EQ(c.after, Show(styles)) << Show(c.before);
    }
}

TEST(EmojiRunInfo, StartsEmpty) {
    EmojiRunInfo run;
    EXPECT_EQ(0, run.start + run.end + run.setIndex + run.id);
    EXPECT_TRUE(run.characters.IsEmpty() && run.name.IsEmpty());
}

}  // namespace
