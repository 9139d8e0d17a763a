// The message hits' texts: the 60-character window, byte offsets turned
// into UTF-16 positions, ranges clamped to their text, keyword places and
// the server page request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/MessageSearchText.h"
#include "search/SearchHitCache.h"

namespace {

using messagesearch::Text;

std::wstring Letters(int count, wchar_t from = L'a') {
    std::wstring text;
    for (int i = 0; i < count; ++i) text += static_cast<wchar_t>(from + i % 26);
    return text;
}

struct SnippetCase {
    const char* name;
    std::wstring text;
    SearchRanges ranges;
    std::wstring snippet;
    SearchRanges shown;
    int32_t flag;
};

TEST(MessageSearchText, SnippetWindows) {
    const std::wstring sixty = Letters(60);
    const std::wstring sixtyOne = Letters(61);
    const std::wstring hundred = Letters(100);
    const std::wstring twoHundred = Letters(200);
    const SnippetCase cases[] = {
        {"60 characters are shown whole", sixty, {{30, 34}}, sixty, {{30, 34}}, 4},
        {"no range: whole", twoHundred, {}, twoHundred, {}, 4},
        {"61 characters give a window", sixtyOne, {{0, 3}}, sixtyOne.substr(0, 60) + L"...", {{0, 3}}, 2},
        {"a match at 0 keeps its range", hundred, {{0, 6}}, hundred.substr(0, 60) + L"...", {{0, 6}}, 2},
        // pad = (60 - 7) / 2 = 26; 100 - 26 + 60 > 200: the middle window.
        {"a match in the middle", twoHundred, {{100, 106}},
         L"..." + twoHundred.substr(74, 60) + L"...", {{29, 35}}, 3},
        // s - pad + 60 = 100 = N: the window reaches the end, nothing is cut
        // after it.
        {"a window that reaches the end has no trailing dots", hundred, {{66, 72}},
         L"..." + hundred.substr(40), {{29, 35}}, 1},
        {"a match near the end", hundred, {{95, 99}}, L"..." + hundred.substr(40), {{58, 62}}, 1},
        {"ranges past the window are clamped", twoHundred, {{100, 106}, {180, 190}},
         L"..." + twoHundred.substr(74, 60) + L"...", {{29, 35}}, 3},
        // The match alone fills the window.
        {"a long match at 0", hundred, {{0, 70}}, hundred.substr(0, 71) + L"...", {{0, 70}}, 2},
        {"a long match inside", hundred, {{10, 80}}, L"..." + hundred.substr(10, 71) + L"...", {{3, 73}}, 3},
        {"a long match to the end reads nothing past it", hundred, {{30, 100}}, L"..." + hundred.substr(30),
         {{3, 73}}, 1},
    };
    for (const SnippetCase& c : cases) {
        SearchRanges ranges = c.ranges;
        int32_t flag = 4;
        const Text snippet = messagesearch::MakeSnippet(Text(c.text), ranges, flag);
        EXPECT_EQ(snippet.str(), c.snippet) << c.name;
        EXPECT_EQ(ranges, c.shown) << c.name;
        EXPECT_EQ(flag, c.flag) << c.name;
        for (const auto& range : ranges) {
            EXPECT_LE(range.second, snippet.GetLength()) << c.name;
            EXPECT_LE(range.first, range.second) << c.name;
        }
    }
}

TEST(MessageSearchText, Utf8OffsetsBecomeUtf16Positions) {
    const std::wstring chinese = L"\u4e2d\u6587";
    const std::wstring pair = L"a\U0001F600b";  // one emoji, two units, four bytes
    struct Case {
        const std::wstring* text;
        int32_t offset;
        int32_t index;
    } cases[] = {{&chinese, 0, 0}, {&chinese, 3, 1}, {&chinese, 6, 2}, {&chinese, 9, 2}, {&chinese, -4, 0},
                 {&pair, 1, 1},    {&pair, 5, 3},    {&pair, 6, 4},   {&pair, 3, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(messagesearch::Utf8OffsetToUtf16Index(c.text->c_str(), static_cast<int32_t>(c.text->size()),
                                                         c.offset),
                  c.index)
            << c.offset;
    }
}

TEST(MessageSearchText, HitRangesAreClampedBeforeTheyAreConverted) {
    // "中文review": the keyword starts after 6 bytes.
    const Text text(L"\u4e2d\u6587review");
    struct Case {
        const char* name;
        bool utf8;
        SearchRangeList ranges;
        SearchRanges expected;
    } cases[] = {
        {"bytes", true, {{6, 12}}, {{2, 8}}},
        {"bytes past the text", true, {{6, 400}}, {{2, 8}}},
        {"negative and reversed dropped", true, {{-3, 2}, {9, 7}, {3, 6}}, {{1, 2}}},
        {"units", false, {{2, 8}}, {{2, 8}}},
        {"units past the text", false, {{2, 80}, {90, 95}}, {{2, 8}}},
        {"reversed units dropped", false, {{5, 1}}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(messagesearch::HitRangesInText(text, c.ranges, c.utf8), c.expected) << c.name;
}

TEST(MessageSearchText, KeywordPlacesWithoutCase) {
    EXPECT_EQ(messagesearch::FindKeywordRanges(Text(L"Review the REVIEW, review"), Text(L"review")),
              (SearchRanges{{0, 6}, {11, 17}, {19, 25}}));
    EXPECT_TRUE(messagesearch::FindKeywordRanges(Text(L"abc"), Text()).empty());
    EXPECT_EQ(messagesearch::FindKeywordRanges(Text(L"aaaa"), Text(L"aa")), (SearchRanges{{0, 2}, {2, 4}}));
}

TEST(MessageSearchText, ServerPageRequests) {
    struct Case {
        const char* name;
        int32_t sortOrder, currentOrder, previousPage, pageFlag;
        const wchar_t* channel;
        bool group;
        const wchar_t* sender;
        int32_t pageNumber, sentFlag;
        std::vector<SearchScopeEntry> scopes;
    } cases[] = {
        {"first page", 1, 1, 0, 1, L"", false, L"", 1, 1, {}},
        {"by time pages count up", 2, 2, 3, 1, L"", false, L"", 4, 0, {}},
        {"order changed since: flag 0", 1, 2, 0, 1, L"", false, L"", 1, 0, {}},
        {"in a group", 1, 1, 0, 7, L"team@conf.test", true, L"", 1, 7, {{1, 0, L"", L"team@conf.test"}}},
        {"with a person", 1, 1, 0, 1, L"ann@chat.test", false, L"ben@chat.test", 1, 1,
         {{2, 1, L"ann@chat.test", L""}}},
    };
    for (const Case& c : cases) {
        messagesearch::ServerPageInput input;
        input.keyword = L"review";
        input.sortOrder = c.sortOrder;
        input.currentSortOrder = c.currentOrder;
        input.previousPage = c.previousPage;
        input.pageFlag = c.pageFlag;
        input.cursor[0] = 99;
        input.cursor[3] = 5;
        input.channelKey = c.channel;
        input.channelIsGroup = c.group;
        input.senderKey = c.sender;
        const ServerMessageSearchParams params = messagesearch::BuildServerPageParams(input);
        EXPECT_EQ(params.keyword, Text(L"review")) << c.name;
        EXPECT_EQ(params.pageSize, 99) << c.name;
        EXPECT_EQ(params.pageNumber, c.pageNumber) << c.name;
        EXPECT_EQ(params.pageFlag, c.sentFlag) << c.name;
        EXPECT_EQ(params.sortOrder, c.sortOrder) << c.name;
        EXPECT_EQ(params.senderId, Text(c.sender)) << c.name;
        EXPECT_EQ(params.cursor[0], 99) << c.name;
        EXPECT_EQ(params.cursor[3], 5) << c.name;
        ASSERT_EQ(params.scopes.size(), c.scopes.size()) << c.name;
        for (size_t i = 0; i < c.scopes.size(); ++i) {
            EXPECT_EQ(params.scopes[i].kind, c.scopes[i].kind) << c.name;
            EXPECT_EQ(params.scopes[i].flag, c.scopes[i].flag) << c.name;
            EXPECT_EQ(params.scopes[i].personId, c.scopes[i].personId) << c.name;
            EXPECT_EQ(params.scopes[i].groupId, c.scopes[i].groupId) << c.name;
        }
    }
}

}  // namespace

// The hits kept until shown come back whole, in their order, however many
// and whatever strings they hold (empty ones, a 1 MB text).
// Conversations, senders and keywords an answer repeats are kept once: each
// hit still gets its own, also when more than a few take turns, when one
// is the start of another, or empty.
TEST(SearchHitCacheTest, RepeatedConversationsAndSendersComeBackAsGiven) {
    std::vector<SearchMessageResult> hits(60);
    for (size_t i = 0; i < hits.size(); ++i) {
        hits[i].messageId = Cmm::CStringT<wchar_t>(L"m" + std::to_wstring(i));
        hits[i].sessionId = Cmm::CStringT<wchar_t>(L"s" + std::to_wstring(i % 11) + L"@conference");
        hits[i].senderId = Cmm::CStringT<wchar_t>(i % 3 ? L"ben@chat" : L"ben@chat.x");
        hits[i].detail = Cmm::CStringT<wchar_t>(std::wstring(i % 4, L'd'));
        hits[i].matchedKeyword = L"review";
        hits[i].text = Cmm::CStringT<wchar_t>(L"text " + std::to_wstring(i));
        hits[i].spareText = i % 2 ? hits[i].sessionId : Cmm::CStringT<wchar_t>();
    }
    SearchHitCache cache;
    cache.Reserve(hits);
    for (const SearchMessageResult& hit : hits) cache.Add(hit);
    for (size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE(i);
        const SearchMessageResult hit = cache.TakeFront();
        EXPECT_EQ(hit.messageId, hits[i].messageId);
        EXPECT_EQ(hit.sessionId, hits[i].sessionId);
        EXPECT_EQ(hit.senderId, hits[i].senderId);
        EXPECT_EQ(hit.detail, hits[i].detail);
        EXPECT_EQ(hit.matchedKeyword, hits[i].matchedKeyword);
        EXPECT_EQ(hit.text, hits[i].text);
        EXPECT_EQ(hit.spareText, hits[i].spareText);
    }
    EXPECT_TRUE(cache.Empty());
}

TEST(SearchHitCacheTest, HitsComeBackWholeInTheirOrder) {
    std::vector<SearchMessageResult> hits(3);
    hits[0].messageId = L"m1";
    hits[0].sessionId = L"s@conference";
    hits[0].senderId = L"ben@chat";
    hits[0].detail = L"d";
    hits[0].matchedKeyword = L"review";
    hits[0].text = L"please review";
    hits[0].ranges = {{7, 13}, {0, 1}};
    hits[0].time = 1765000000123LL;
    hits[0].threadId = L"t1";
    hits[0].threadTime = 42;
    hits[0].cutFlag = 2;
    hits[0].replyFlag = 1;
    hits[0].spare = 5;
    hits[0].spare2[1] = 6;
    hits[0].spareText = L"x";
    hits[1].messageId = L"m2";  // everything else empty
    hits[2].messageId = L"m3";
    hits[2].text = Cmm::CStringT<wchar_t>(std::wstring(1 << 19, L'\u4f1a'));
    hits[2].ranges = {{3, 9}};
    SearchHitCache cache;
    cache.Reserve(hits);
    for (const SearchMessageResult& hit : hits) cache.Add(hit);
    ASSERT_EQ(cache.Size(), 3u);
    for (size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(cache.Empty());
        const SearchMessageResult hit = cache.TakeFront();
        const SearchMessageResult& want = hits[i];
        EXPECT_TRUE(hit.messageId == want.messageId && hit.sessionId == want.sessionId &&
                    hit.senderId == want.senderId && hit.detail == want.detail &&
                    hit.matchedKeyword == want.matchedKeyword && hit.text == want.text &&
                    hit.threadId == want.threadId && hit.spareText == want.spareText);
        EXPECT_EQ(hit.ranges, want.ranges);
        EXPECT_EQ(hit.time, want.time);
        EXPECT_EQ(hit.threadTime, want.threadTime);
        EXPECT_EQ(hit.cutFlag, want.cutFlag);
        EXPECT_EQ(hit.replyFlag, want.replyFlag);
        EXPECT_EQ(hit.spare, want.spare);
        EXPECT_EQ(hit.spare2[1], want.spare2[1]);
        EXPECT_EQ(cache.Size(), hits.size() - i - 1);
    }
    EXPECT_TRUE(cache.Empty());
    // Filled again after a clear: only the new hits.
    cache.Add(hits[0]);
    cache.Clear();
    cache.Add(hits[1]);
    EXPECT_EQ(cache.TakeFront().messageId, hits[1].messageId);
    EXPECT_TRUE(cache.Empty());
}
