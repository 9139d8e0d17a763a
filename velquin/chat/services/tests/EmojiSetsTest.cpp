// The emoji sets: the legacy table, code sequences, the compact index of
// resource 950, matching at the start of a text, and the package's set
// loaded on the chat worker and swapped in on EmojiSetLoaded.
#include <gtest/gtest.h>

#include "EmojiTestSupport.h"
#include "chat/services/ChatWorkerThread.h"
#include "chat/services/EmojiCodes.h"
#include "entry/ModuleResources.h"

namespace emojitest {
namespace {

TEST(EmojiCodes, CodeSequencesBecomeUtf16) {
    const struct {
        const wchar_t* codes;
        Text text;
    } cases[] = {
        {L"1f44d", U({0x1F44D})},
        {L"1f44d-1f3fb", U({0x1F44D, 0x1F3FB})},
        {L"0023-fe0f-20e3", U({0x23, 0xFE0F, 0x20E3})},
        {L"1f468-200d-1f4bb", U({0x1F468, 0x200D, 0x1F4BB})},
        {L"10ffff", U({0x10FFFF})},
        {L"110000", Text()},                  // above U+10FFFF: dropped
        {L"41-110000-42", U({0x41, 0x42})},   // only the large one
        {L"ffffffffffffffff1f600", Text()},   // too long for any code point
        {L"", Text()},
        {L"2764_fe0f", U({0x2764, 0xFE0F})},  // any one separator
    };
    for (const auto& c : cases) EXPECT_EQ(CodeSequenceToText(c.codes), c.text) << c.codes;
}

TEST(EmojiCodes, JoinersAreStripped) {
    Text text = U({0x1F468, 0x200D, 0x1F4BB, 0xFE0F, 0x41});
    StripEmojiJoiners(text);
    EXPECT_EQ(text, U({0x1F468, 0x1F4BB, 0x41}));
}

TEST(EmojiCodes, SkinTonesFromPolicyAndTable) {
    const struct {
        int value;
        const wchar_t* tone;
    } cases[] = {{-1, L""}, {0, L""}, {1, L""}, {2, L"1f3fb"}, {3, L"1f3fc"}, {4, L"1f3fd"},
                 {5, L"1f3fe"}, {6, L"1f3ff"}, {7, L""}, {146, L""}};
    for (const auto& c : cases) EXPECT_EQ(SkinToneFromPolicy(c.value), Text(c.tone)) << c.value;
    EXPECT_EQ(FindSkinToneIndex(L"1F3FC"), 2);
    EXPECT_EQ(FindSkinToneIndex(L""), 0);
    EXPECT_EQ(FindSkinToneIndex(L"1f3f0"), -1);
}

using EmojiSets = EmojiTest;

TEST_F(EmojiSets, LegacyTableLookups) {
    CEmojiHelper& h = H();
    ASSERT_EQ(h.GetLegacySet().size(), 20u);
    EXPECT_EQ(h.GetEmojiBySetAndId(2, 0), nullptr);
    EXPECT_EQ(h.GetEmojiBySetAndId(1, 0), nullptr);
    IEmojiItem* party = h.GetEmojiBySetAndId(0, 19);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->GetShortName(), Text(L":party:"));
    EXPECT_EQ(party->GetType(), 2);
    Text text;
    EXPECT_TRUE(h.GetLegacyEmojiText(25, text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(h.GetLegacyEmojiText(0, text));
    EXPECT_EQ(text, U({0x100000}));
    EXPECT_TRUE(h.GetEmojiCodeText(0, 10, text));
    EXPECT_EQ(text, U({0x10000A}));
    EXPECT_FALSE(h.GetEmojiCodeText(1, 0, text));
    EXPECT_EQ(h.FindLegacyEmojiByShortcut(L":cry:"), h.GetEmojiBySetAndId(0, 6));
    EXPECT_EQ(h.FindLegacyEmojiByShortcut(L":CRY:"), nullptr);
    EXPECT_EQ(h.FindLegacyEmojiByShortcut(L""), nullptr);
    // ":tongue_out:" and ":cold_sweat:" are the longest; the first wins.
    EXPECT_EQ(h.FindLongestLegacyShortcut(), h.GetEmojiBySetAndId(0, 3));
    EXPECT_EQ(h.GetEmojiBySetAndId(0, 7)->GetImagePath(), Text());
    EXPECT_EQ(EmojiSetFromType(2), 0);
    EXPECT_EQ(EmojiSetFromType(4), 1);
    EXPECT_EQ(EmojiSetFromType(8), -1);
}

TEST_F(EmojiSets, LegacyPicturesComeFromTheResourceModule) {
    for (int id : {0, 19}) {
        IEmojiItem* item = H().GetEmojiBySetAndId(0, id);
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->LoadResourcePicture(), nullptr) << id;
        EXPECT_EQ(item->GetPicture(), item->LoadResourcePicture());
    }
}

TEST_F(EmojiSets, WithoutAPackageTheCompactIndexIsUsedAndNotCountedAsLoaded) {
    SignIn();
    CEmojiHelper& h = H();
    EXPECT_EQ(h.IsPackageNeeded(), 1);
    EXPECT_EQ(h.IsEmojiSetLoaded(), 0);
    const size_t listed = EmojiListRows().size();
    EXPECT_EQ(h.GetUnicodeSet().emojiByText.size(), listed);
    IEmojiItem* thumbs = h.FindEmojiByShortName(L":thumbsup:");
    ASSERT_NE(thumbs, nullptr);
    EXPECT_EQ(thumbs->GetEmojiText(), U({0x1F44D}));
    EXPECT_EQ(thumbs->GetBaseCode(), Text(L"1f44d"));
    EXPECT_EQ(thumbs->GetType(), 8);
    EXPECT_TRUE(thumbs->GetVariants().empty());  // the index has none
    EXPECT_EQ(h.FindEmojiByText(U({0x2764, 0xFE0F})), h.FindEmojiByShortName(L":heart:"));
    EXPECT_EQ(h.FindEmojiByShortName(L":)"), nullptr);  // aliases come with the package
    // Every emoji of the list is there by its text.
    for (const EmojiListRow& row : EmojiListRows()) {
        const Text output = CodeSequenceToText(Text(std::wstring(row.output.begin(), row.output.end())));
        EXPECT_NE(h.FindEmojiByText(output), nullptr) << row.shortName.c_str();
    }
}

TEST_F(EmojiSets, MatchAtStartTakesTheLongestEmojiWithItsJoiners) {
    SignIn();
    const struct {
        Text text;
        int count;  // 0: no match
        const wchar_t* shortName;
    } cases[] = {
        {U({0x1F44D}), 2, L":thumbsup:"},
        {U({0x1F44D, 0x200D}), 3, L":thumbsup:"},
        {U({0x1F44D, 0x1F3FD, 0x41}), 4, L":thumbsup_tone3:"},
        {U({0x1F44D, 0x1F3FA}), 2, L":thumbsup:"},  // no such tone: the base
        {U({0x23}), 0, nullptr},
        {U({0x2A}), 0, nullptr},
        {U({0x31}), 0, nullptr},
        {U({0x2714}), 0, nullptr},                  // a key, but not on its own
        {U({0x2716}), 0, nullptr},
        {U({0x2714, 0xFE0F}), 2, L":heavy_check_mark:"},
        {U({0x23, 0x20E3}), 2, L":hash:"},
        {U({0x23, 0xFE0F, 0x20E3}), 3, L":hash:"},
        {U({0x31, 0xFE0F, 0x20E3, 0x31}), 3, L":one:"},
        {U({0x1F468, 0x200D, 0x1F4BB}), 5, L":man_technologist:"},
        {U({0x1F468, 0x1F3FD, 0x200D, 0x1F4BB}), 7, L":man_technologist_tone3:"},
        {U({0x1F469, 0x200D, 0x1F4BB, 0x1F468}), 5, L":woman_technologist:"},
        {U({0x1F469, 0x200D, 0x1F469, 0x200D, 0x1F467}), 8, L":family_wwg:"},
        {U({0x1F3F3, 0xFE0F, 0x200D, 0x1F308}), 6, L":rainbow_flag:"},
        {U({0x1F1FA, 0x1F1F8, 0x1F1EF, 0x1F1F5}), 4, L":flag_us:"},
        {U({0x41, 0x1F44D}), 0, nullptr},           // an emoji after text
        {U({0x1F9FF}), 0, nullptr},                 // not in the set
        {Text(), 0, nullptr},
    };
    for (const auto& c : cases) {
        int count = -1;
        IEmojiItem* item = nullptr;
        const bool matched = H().MatchEmojiAtStart(c.text, count, &item);
        EXPECT_EQ(matched, c.count != 0) << c.text.GetLength();
        if (!matched || !c.count) continue;
        EXPECT_EQ(count, c.count) << c.shortName;
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetShortName(), Text(c.shortName));
    }
    int count = 0;
    EXPECT_TRUE(H().MatchEmojiAtStart(U({0x1F600}), count, nullptr));
}

TEST_F(EmojiSets, NoResourceNineFiftyLeavesAnEmptySet) {
    SignIn();
    ASSERT_FALSE(H().GetUnicodeSet().emojiByText.empty());
    IEmojiItem* held = H().FindEmojiByShortName(L":fire:");
    ASSERT_NE(held, nullptr);
    HMODULE palvern = GetResourceModule();
    SetResourceModule(nullptr);
    H().LoadCompactIndex();
    SetResourceModule(palvern);
    EXPECT_TRUE(H().GetUnicodeSet().emojiByText.empty());
    EXPECT_EQ(H().GetUnicodeSet().maxEmojiTextLength, 0);
    int count = 0;
    EXPECT_FALSE(H().MatchEmojiAtStart(U({0x1F525}), count, nullptr));
    // An item of the set it replaced is still there for whoever holds it.
    EXPECT_EQ(held->GetEmojiText(), U({0x1F525}));
}

TEST_F(EmojiSets, ThePackageLoadsOnTheWorkerAndIsSwappedInOnEmojiSetLoaded) {
    WritePackage(folder, "7");
    chatui::NotificationLog log;
    log.Listen({NotifyCode::EmojiSetLoaded});
    SignIn();
    CEmojiHelper& h = H();
    EXPECT_EQ(h.IsPackageNeeded(), 0);
    ASSERT_TRUE(PumpUntil([&] { return h.IsEmojiSetLoaded() && h.AreImagesCached(); }));
    EXPECT_EQ(log.Count(NotifyCode::EmojiSetLoaded), 1);
    // Aliases and short names.
    IEmojiItem* smile = h.FindEmojiByText(U({0x1F604}));
    ASSERT_NE(smile, nullptr);
    EXPECT_EQ(h.FindEmojiByShortName(L":D"), smile);
    EXPECT_EQ(h.FindEmojiByShortName(L":laugh:"), smile);
    EXPECT_EQ(h.FindEmojiByShortName(L":)"), h.FindEmojiByText(U({0x1F642})));
    EXPECT_EQ(h.FindEmojiByShortName(L":yes:"), h.FindEmojiByText(U({0x1F44D})));
    // Variants, tones and genders.
    IEmojiItem* thumbs = h.FindEmojiByShortName(L":thumbsup:");
    ASSERT_NE(thumbs, nullptr);
    EXPECT_EQ(thumbs->GetVariants().size(), 5u);
    EXPECT_EQ(h.FindEmojiByShortName(L":thumbsup_tone2:")->GetSkinTone(), Text(L"1f3fc"));
    EXPECT_EQ(h.FindEmojiByShortName(L":man_technologist:")->HasGenders(), 1);
    EXPECT_EQ(thumbs->HasGenders(), 0);
    EXPECT_EQ(thumbs->GetImagePath(), Text(folder.c_str()) + L"Emojis\\1f44d.png");
    // Categories, by name and by order.
    const EmojiSetMaps& set = h.GetUnicodeSet();
    ASSERT_EQ(set.categories.count(L"flags"), 1u);
    EXPECT_EQ(set.categories.at(L"flags").label, Text(L"Flags"));
    EXPECT_EQ(set.categories.at(L"flags").emojiByOrder.at(2), U({0x1F1FA, 0x1F1F8}));
    EXPECT_EQ(set.categoryOrder.at(L"1")->label, Text(L"Smileys & People"));
    EXPECT_EQ(h.GetExcludedCodes(), (std::set<Text>{L"1f595", L"1f1f9-1f1fc"}));
    // The image cache holds every PNG of the folder by its full path.
    EXPECT_EQ(h.GetImageCache()->size(), EmojiListRows().size());
    EXPECT_EQ(h.GetImageCache()->count(Text(folder.c_str()) + L"Emojis\\1f525.png"), 1u);
    // The skin tone picks the variant.
    EXPECT_EQ(h.ApplySkinTone(thumbs), thumbs);
    h.SetSkinTone(L"1f3fc", 0);
    EXPECT_EQ(h.ApplySkinTone(thumbs)->GetShortName(), Text(L":thumbsup_tone2:"));
    EXPECT_EQ(h.ApplySkinTone(smile), smile);  // no variants
    h.SetSkinTone(L"1f3fb", 0);
    EXPECT_EQ(h.ApplySkinTone(h.FindEmojiByShortName(L":wave:")), h.FindEmojiByShortName(L":wave:"));
}

TEST_F(EmojiSets, AHeldItemOutlivesThePackageLoadThatReplacesIt) {
    WritePackage(folder, "7");
    M().chat.emojiVersionInfo = L"{\"emojione\":{\"version\":8}}";  // newer than on disk: the index first
    SignIn();
    CEmojiHelper& h = H();
    ASSERT_EQ(h.IsPackageNeeded(), 1);
    ASSERT_EQ(h.IsEmojiSetLoaded(), 0);
    int count = 0;
    IEmojiItem* held = nullptr;
    ASSERT_TRUE(h.MatchEmojiAtStart(U({0x1F44D, 0x1F3FD}), count, &held));
    ASSERT_NE(held, nullptr);
    h.StartLoadJobs();
    ASSERT_TRUE(PumpUntil([&] { return h.IsEmojiSetLoaded() != 0; }));
    ASSERT_NE(h.FindEmojiByText(U({0x1F44D, 0x1F3FD})), held);
    // The picture's item of the replaced set still reads as it did.
    EXPECT_EQ(held->GetEmojiText(), U({0x1F44D, 0x1F3FD}));
    EXPECT_EQ(held->GetShortName(), Text(L":thumbsup_tone3:"));
}

struct BadPackageCase {
    const char* what;
    const char* emojiJson;
    bool loads;
    size_t emoji;
};

const BadPackageCase kBadPackages[] = {
    {"does not parse", "{\"1f600\":{", false, 0},
    {"root is an array", "[1,2]", false, 0},
    {"missing keys read as empty", "{\"a\":{},\"b\":{\"shortname\":\":b:\"}}", true, 1},
    {"code points above U+10FFFF are dropped",
     "{\"a\":{\"code_points\":{\"output\":\"110000-1f600\",\"base\":\"110000-1f600\"},\"shortname\":\":a:\"}}",
     true, 1},
};

class BadPackageFiles : public EmojiTest, public ::testing::WithParamInterface<BadPackageCase> {};

TEST_P(BadPackageFiles, LeaveTheSetInUseOrLoadWhatIsReadable) {
    const BadPackageCase& c = GetParam();
    const std::string json = c.emojiJson;
    WritePackage(folder, "7", &json);
    SignIn();
    CEmojiHelper& h = H();
    ASSERT_EQ(h.IsPackageNeeded(), 0);
    // The image job runs after the load job: once it is done, so is the load.
    ASSERT_TRUE(PumpUntil([&] { return h.AreImagesCached() != 0; }));
    PumpFor(50);
    EXPECT_EQ(h.IsEmojiSetLoaded(), c.loads ? 1 : 0);
    EXPECT_EQ(h.GetUnicodeSet().emojiByText.size(), c.emoji);
    if (std::string(c.what).find("U+10FFFF") != std::string::npos) {
        EXPECT_NE(h.FindEmojiByText(U({0x1F600})), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Emoji, BadPackageFiles, ::testing::ValuesIn(kBadPackages));

TEST_F(EmojiSets, EmptyAndUnreadableImagesAreLeftOutOfTheCache) {
    WritePackage(folder, "7");
    ASSERT_TRUE(WriteFileBytes(folder + L"Emojis\\empty.png", ""));
    ASSERT_TRUE(WriteFileBytes(folder + L"Emojis\\notes.txt", "not an image"));
    CreateDirectoryW((folder + L"Emojis\\folder.png").c_str(), nullptr);
    SignIn();
    ASSERT_TRUE(PumpUntil([&] { return H().AreImagesCached() != 0; }));
    EmojiImageCache& cache = *H().GetImageCache();
    EXPECT_EQ(cache.size(), EmojiListRows().size());
    EXPECT_EQ(cache.count(Text(folder.c_str()) + L"Emojis\\empty.png"), 0u);
    IStream* stream = cache.begin()->second;
    STATSTG stat = {};
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_GT(stat.cbSize.QuadPart, 8u);
}

}  // namespace
}  // namespace emojitest

namespace emojitest {
namespace {

// Every emoji of the sample's message texts is in resource 950 (and so in
// the test package, made from the same list): later views show pictures.
TEST_F(EmojiSets, TheSampleTextsEmojiAreAllInTheCompactIndex) {
    SignIn();
    int found = 0;
    for (const auto& message : Data().messages) {
        const std::wstring& body = message.body.str();
        for (size_t i = 0; i < body.size();) {
            int count = 0;
            if (H().MatchEmojiAtStart(Text(body.substr(i)), count, nullptr)) {
                ++found;
                i += count;
                continue;
            }
            // Anything from the arrows up (and every surrogate) would be an
            // emoji the set does not know.
            EXPECT_LT(body[i], 0x2190) << "message " << message.id.c_str() << " position " << i;
            ++i;
        }
    }
    EXPECT_GE(found, 5);
}

}  // namespace
}  // namespace emojitest

namespace emojitest {
namespace {

// A long load gives up at the stop: nothing half-built is handed over.
TEST_F(EmojiSets, AStopDuringTheLoadHandsNothingOver) {
    std::string json = "{";
    for (unsigned cp = 0x10000; cp < 0x10000 + 40000; ++cp) {
        char member[160];
        snprintf(member, sizeof(member), "%s\"%x\":{\"code_points\":{\"output\":\"%x\",\"base\":\"%x\"},\"shortname\":\":e%x:\"}",
                 cp == 0x10000 ? "" : ",", cp, cp, cp, cp);
        json += member;
    }
    json += "}";
    WritePackage(folder, "7", &json);
    chatui::NotificationLog log;
    log.Listen({NotifyCode::EmojiSetLoaded});
    SignIn();  // queues the load
    Sleep(30);
    chat->worker->Stop();
    PumpFor(100);
    EXPECT_EQ(log.Count(NotifyCode::EmojiSetLoaded), 0);
    EXPECT_EQ(H().IsEmojiSetLoaded(), 0);
    EXPECT_TRUE(H().GetUnicodeSet().emojiByText.empty());
}

}  // namespace
}  // namespace emojitest
