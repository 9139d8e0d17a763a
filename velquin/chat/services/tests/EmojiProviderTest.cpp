// The emoji search provider: short names when the Unicode set is loaded,
// legacy shortcuts before the caret otherwise.
#include <gtest/gtest.h>

#include "EmojiTestSupport.h"
#include "chat/services/CSearchEmojiProvider.h"

namespace emojitest {
namespace {

struct Found {
    int kind;
    std::wstring name;
    int start;
    int end;
};

std::vector<Found> Search(CSearchEmojiProvider& provider, const wchar_t* text, int caret, int mode) {
    provider.Reset();
    EmojiQuery query;
    query.queryText = text;
    query.caret = caret;
    query.mode = mode;
    provider.Search(query);
    std::vector<EmojiMatch> results;
    provider.GetResults(results);
    std::vector<Found> out;
    for (const EmojiMatch& m : results) {
        EXPECT_EQ(m.sourceText, Text(text));
        out.push_back({m.kind, m.matchedName.c_str(), m.start, m.end});
    }
    return out;
}

void ExpectFound(const std::vector<Found>& got, const std::vector<Found>& want, const wchar_t* text) {
    ASSERT_EQ(got.size(), want.size()) << text;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << text;
        EXPECT_EQ(got[i].name, want[i].name) << text;
        EXPECT_EQ(got[i].start, want[i].start) << text;
        EXPECT_EQ(got[i].end, want[i].end) << text;
    }
}

using EmojiProvider = EmojiTest;

TEST_F(EmojiProvider, LegacyShortcutsBeforeTheCaretWithoutTheUnicodeSet) {
    SignIn();
    ASSERT_EQ(H().IsEmojiSetLoaded(), 0);
    CSearchEmojiProvider provider;
    const struct {
        const wchar_t* text;
        int caret;
        int mode;
        std::vector<Found> want;
    } cases[] = {
        {L"x :smile:", 9, 1, {{1, L":smile:", 2, 9}}},
        {L"x :smile: ", 10, 2, {{1, L":smile:", 2, 9}}},
        {L"x :smile:  ", 11, 1, {}},  // two spaces: not found
        // Typed without the closing colon, a shortcut counts once a space
        // follows it; not before, and not with two spaces.
        {L"x :smile ", 9, 1, {{1, L":smile:", 2, 8}}},
        {L"x :smile", 8, 1, {}},
        {L"x :smile  ", 10, 1, {}},
        {L":smile :cry ", 12, 1, {{1, L":cry:", 7, 11}, {1, L":smile:", 0, 6}}},
        {L"a :cool b", 9, 1, {}},
        {L":smile::cry:", 12, 1, {{1, L":cry:", 7, 12}, {1, L":smile:", 0, 7}}},
        {L":smile: :cry: :beer:", 20, 1, {{1, L":beer:", 14, 20}, {1, L":cry:", 8, 13}, {1, L":smile:", 0, 7}}},
        {L"a:cry:b", 7, 1, {}},
        {L":cry: later", 11, 1, {}},
        {L":cry:", -1, 1, {}},
        {L":cry:", 9, 1, {}},  // a caret past the text
        {L"", 0, 1, {}},
    };
    for (const auto& c : cases) ExpectFound(Search(provider, c.text, c.caret, c.mode), c.want, c.text);
    Search(provider, L":cry:", 5, 0);
    EXPECT_FALSE(provider.HasSearched());  // mode 0 runs no legacy search
    Search(provider, L":cry:", 5, 1);
    EXPECT_TRUE(provider.HasSearched());
}

TEST_F(EmojiProvider, ShortNamesAndAliasesWithTheUnicodeSet) {
    WritePackage(folder, "7");
    SignIn();
    ASSERT_TRUE(PumpUntil([&] { return H().IsEmojiSetLoaded() != 0; }));
    CSearchEmojiProvider provider;
    const struct {
        const wchar_t* text;
        std::vector<Found> want;
    } cases[] = {
        {L"hi :fire: and then :)", {{2, L":fire:", 3, 9}, {2, L":slight_smile:", 19, 21}}},
        {L":a:b:", {}},  // the middle colon closes, then opens
        {L":fire::tada:", {{2, L":fire:", 0, 6}, {2, L":tada:", 6, 12}}},
        {L"x:D", {{2, L":smile:", 1, 3}}},
        {L":laugh:", {{2, L":smile:", 0, 7}}},
        {L"no colon", {}},
        {L":", {}},
        {L"::", {}},
        {L":rocket", {}},
    };
    for (const auto& c : cases) ExpectFound(Search(provider, c.text, 0, 0), c.want, c.text);
    EXPECT_TRUE(provider.HasSearched());
    // Results are appended until Reset.
    EmojiQuery query;
    query.queryText = L":fire:";
    provider.Reset();
    provider.Search(query);
    provider.Search(query);
    std::vector<EmojiMatch> results;
    provider.GetResults(results);
    EXPECT_EQ(results.size(), 2u);
}

}  // namespace
}  // namespace emojitest
