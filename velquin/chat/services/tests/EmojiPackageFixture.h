#pragma once
// The emoji package the tests unpack, made from the emoji list that resource
// 950 is made from (platform/palvern/emoji/emoji-list.txt): "emoji.json",
// "emoji-categories.json" and one small PNG per emoji in "Emojis\".
#include <string>
#include <vector>

#include "TestPaths.h"
#include "ZipFixture.h"

using vqtest::WriteFileBytes;

struct EmojiListRow {
    std::string output;  // "1f44d-1f3fb"
    std::string base;    // output without fe0f and 200d
    std::string shortName;
    std::string category;
    unsigned order = 0;
    std::string tone;  // empty for none
    bool genders = false;
};

// The rows of the list, in order.
std::vector<EmojiListRow> EmojiListRows();
// The package's two index files for `rows`.
std::string EmojiJsonText(const std::vector<EmojiListRow>& rows);
std::string EmojiCategoriesText();
// A valid PNG of `side` x `side` pixels whose colour follows `seed`.
std::string SmallPng(unsigned seed, int side = 2);
// The package's entries: the index files, then "Emojis/<base>.png".
std::vector<ZipFixtureEntry> EmojiPackageEntries(const std::vector<EmojiListRow>& rows);
