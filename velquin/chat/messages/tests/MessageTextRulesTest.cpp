// Text rules shared by the message renderers and the chat services.
#include <gtest/gtest.h>

#include "chat/messages/MessageTextRules.h"

using WideText = Cmm::CStringT<wchar_t>;

TEST(ParenthesisTest, AClosingBracketBelongsToTheLinkWhenItClosesOneOfItsOwn) {
    struct Case {
        const wchar_t* text;
        int start;
        int index;
        bool open;
    };
    const Case cases[] = {
        {L"a http://x/c(d) e", 2, 14, true},    // closes the link's "("
        {L"see http://x/y), ok", 4, 14, false},  // no "(" at all
        {L"http://x/(a)b)", 0, 13, false},      // the link's "(" is closed already
        {L"http://x/((a)b)", 0, 14, true},      // the outer one is still open
        {L"http://x/)(c)", 0, 12, true},        // closes the "(" after the stray ")"
        {L"(x) http://y)", 4, 12, false},       // brackets before the link do not count
        {L"", 0, 5, false},
        {L"((", -3, 99, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.open, IsParenthesisOpen(WideText(c.text), c.start, c.index)) << c.text;
    }
    EXPECT_FALSE(IsParenthesisOpen(static_cast<DuiLib::CRichEditUI*>(nullptr), 0, 3));
}

TEST(HappyBirthdayTest, TheTwoWordsMatchAsWholeWordsWithOneBlankOrTab) {
    const wchar_t* matching[] = {L"Happy Birthday!", L"happy\tbirthday", L"oh HAPPY BIRTHDAY to you",
                                 L"(happy birthday)"};
    for (const wchar_t* text : matching) EXPECT_TRUE(IsHappyBirthdayText(text)) << text;
    const wchar_t* other[] = {L"happybirthday", L"happy  birthday", L"unhappy birthday", L"happy birthdays",
                              L"happy\nbirthday", L""};
    for (const wchar_t* text : other) EXPECT_FALSE(IsHappyBirthdayText(text)) << text;
}
