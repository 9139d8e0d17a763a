// The linear phone-number matcher finds what its two ECMAScript expressions
// find, searched from every position of every text of the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "chat/services/LinkDetection.h"
#include "chat/services/PhoneNumberMatcher.h"

namespace {

using Match = std::pair<long, long>;  // start, length; (-1, 0) none

Match ExpressionSearch(const std::wregex& expression, const std::wstring& text, size_t from) {
    std::wsmatch match;
    if (!std::regex_search(text.begin() + static_cast<long>(from), text.end(), match, expression)) return {-1, 0};
    return {static_cast<long>(from + match.position(0)), static_cast<long>(match.length(0))};
}

Match MatcherSearch(PhoneNumberMatcher& matcher, PhoneNumberMatcher::Pattern pattern, size_t from) {
    size_t start = 0;
    size_t length = 0;
    if (!matcher.Search(pattern, from, start, length)) return {-1, 0};
    return {static_cast<long>(start), static_cast<long>(length)};
}

// The phone ranges of a text as the rendering takes them, by the expressions.
std::vector<std::pair<int, int>> ExpressionRanges(const std::wstring& body) {
    std::vector<std::pair<int, int>> out;
    const std::wstring text = body + L" ";
    for (int pattern = 0; pattern < 2; ++pattern) {
        const std::wregex expression(PhoneNumberMatcher::Expression(PhoneNumberMatcher::Pattern(pattern)));
        size_t pos = 0;
        for (Match m; pos < body.size() && (m = ExpressionSearch(expression, text, pos)).first >= 0;) {
            pos = static_cast<size_t>(m.first + m.second);
            if (pattern == 0 && m.first > 0 && std::iswdigit(text[m.first - 1])) continue;
            out.push_back({static_cast<int>(m.first), static_cast<int>(m.first + m.second)});
        }
    }
    return out;
}

std::vector<std::wstring> TableTexts() {
    std::vector<std::wstring> texts = {
        L"call 555-123-4567 now",
        L"+1 (0)20 1234 5678",
        L"(+44) (0)20-7946\t0958",
        L"(555) 123-4567 or (12345)678901",
        L"12/34/5678 2024/01/01 123456/",
        L"5551234567_ a5551234567 5551234567a x5551234567",
        L"1 2 3 4 5 6 7 8 9 10 11 12",
        L"+12345 (12345) 123-45678 90",
        L"12345678901234567890123456789012345678901234567890",
        L"123 4567 8901 and 12-34-56-78 and 123-456-7890-12",
        L"\x0661\x0662\x0663\x0664\x0665\x0666\x0667 \xFF11\xFF12\xFF13\xFF14\xFF15\xFF16\xFF17 \x00E9" L"5551234567",
        L"((0)12) 3456789 +0 (0) 12 345 678",
        L"555-1234-5678-9 55 55 55 55 55",
        L"",
        L"   ",
        L"999999 88888888888 7777777777777",
    };
    // Short texts over the characters the expressions care about, from a
    // fixed generator so every run tests the same ones.
    const std::wstring alphabet = L"0123456789012345678901234567 -\t()+/a_.\x0663";
    uint32_t seed = 2654435761u;
    for (int i = 0; i < 400; ++i) {
        seed = seed * 1664525u + 1013904223u;
        std::wstring text;
        const size_t length = 4 + (seed >> 8) % 40;
        for (size_t k = 0; k < length; ++k) {
            seed = seed * 1664525u + 1013904223u;
            text += alphabet[(seed >> 12) % alphabet.size()];
        }
        texts.push_back(text);
    }
    return texts;
}

}  // namespace

TEST(PhoneNumberMatcher, SearchFromEveryPositionFindsWhatTheExpressionsFind) {
    const std::wregex expressions[2] = {std::wregex(PhoneNumberMatcher::Expression(PhoneNumberMatcher::kGrouped)),
                                        std::wregex(PhoneNumberMatcher::Expression(PhoneNumberMatcher::kPlain))};
    int matched = 0;
    for (const std::wstring& body : TableTexts()) {
        const std::wstring text = body + L" ";
        PhoneNumberMatcher matcher(text);
        for (int pattern = 0; pattern < 2; ++pattern) {
            for (size_t from = 0; from < text.size(); ++from) {
                const Match expected = ExpressionSearch(expressions[pattern], text, from);
                EXPECT_EQ(expected, MatcherSearch(matcher, PhoneNumberMatcher::Pattern(pattern), from))
                    << "pattern " << pattern << " from " << from << " in \"" << std::string(body.begin(), body.end())
                    << "\"";
                if (expected.first >= 0) ++matched;
            }
        }
    }
    // The table is no use unless the expressions match in it often.
    EXPECT_GT(matched, 1000);
}

// Matchers share their answer tables: two alive at once, searched in turn,
// never take each other's answers (the texts differ where they match).
TEST(PhoneNumberMatcher, MatchersAliveTogetherKeepTheirOwnAnswers) {
    const std::wregex grouped(PhoneNumberMatcher::Expression(PhoneNumberMatcher::kGrouped));
    const std::vector<std::wstring> texts = TableTexts();
    for (size_t i = 0; i + 1 < texts.size(); i += 2) {
        const std::wstring first = texts[i] + L" ";
        const std::wstring second = texts[i + 1] + L" ";
        PhoneNumberMatcher a(first);
        PhoneNumberMatcher b(second);
        for (size_t from = 0; from < std::max(first.size(), second.size()); ++from) {
            if (from < first.size())
                EXPECT_EQ(ExpressionSearch(grouped, first, from), MatcherSearch(a, PhoneNumberMatcher::kGrouped, from))
                    << "from " << from << " in \"" << std::string(texts[i].begin(), texts[i].end()) << "\"";
            if (from < second.size())
                EXPECT_EQ(ExpressionSearch(grouped, second, from), MatcherSearch(b, PhoneNumberMatcher::kGrouped, from))
                    << "from " << from << " in \"" << std::string(texts[i + 1].begin(), texts[i + 1].end()) << "\"";
        }
    }
}

TEST(PhoneNumberMatcher, RenderedRangesAreTheExpressionsRanges) {
    for (const std::wstring& body : TableTexts())
        EXPECT_EQ(ExpressionRanges(body), FindPhoneRanges(body)) << std::string(body.begin(), body.end());
}

TEST(PhoneNumberMatcher, NamedCasesOfTheRendering) {
    using Ranges = std::vector<std::pair<int, int>>;
    struct Case {
        const wchar_t* text;
        Ranges ranges;
    };
    const Case cases[] = {
        // Country code in parentheses and a "(0)" trunk prefix: the first
        // expression only.
        {L"ring (+44) (0)20 7946 0958 today", {{5, 26}}},
        // Ten digits in a row: both expressions.
        {L"5551234567", {{0, 10}, {0, 10}}},
        // Not before "/" or a letter.
        {L"5551234567/ 5551234567b", {}},
        {L"12345", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.ranges, FindPhoneRanges(c.text)) << std::string(c.text, c.text + 4);
}
