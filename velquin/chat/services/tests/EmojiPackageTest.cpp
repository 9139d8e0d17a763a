// The emoji package: the check of the package on disk, the unpacking of a
// downloaded package on the chat worker (staging folder, accepted entries
// only, all or nothing, the version written last), the recent emoji and the
// skin tone.
#include <gtest/gtest.h>

#include "Cmm/CmmPolicy.h"
#include "EmojiTestSupport.h"
#include "chat/services/CChatCallbackManager.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/ChatPayloads.h"
#include "services/PolicyIds.h"

namespace emojitest {
namespace {

std::string ReadBytes(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    char buffer[4096];
    DWORD read = 0;
    std::string out;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read) out.append(buffer, read);
    CloseHandle(file);
    return out;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

Text LocalVersion(const std::wstring& folder) {
    wchar_t buffer[32] = {};
    GetPrivateProfileStringW(L"emoji", L"version", L"none", buffer, 32, (folder + L"emoji.version").c_str());
    return buffer;
}

using EmojiPackage = EmojiTest;

TEST_F(EmojiPackage, CheckFindsAUsablePackageByVersionAndFiles) {
    const struct {
        const char* what;
        const wchar_t* offer;
        const char* local;  // "" no version file
        bool files;
        int needed;
        const wchar_t* version;  // written to the out version
    } cases[] = {
        {"empty offer, version 0 and files", L"", "0", true, 0, L""},
        {"empty offer, no version file", L"", "", true, 0, L""},
        {"same version", L"{\"emojione\":{\"version\":7}}", "7", true, 0, L"7"},
        {"older offer", L"{\"emojione\":{\"version\":6}}", "7", true, 0, L"6"},
        {"newer offer", L"{\"emojione\":{\"version\":8}}", "7", true, 1, L"8"},
        {"version as text", L"{\"emojione\":{\"version\":\"12\"}}", "12", true, 0, L"12"},
        {"no files", L"", "0", false, 1, L""},
        {"offer does not parse", L"{\"emojione\":", "7", true, 1, L""},
        {"offer without the key", L"{\"other\":1}", "7", true, 0, L""},
        // The version names the package's file: only a number is taken.
        {"version naming a path", L"{\"emojione\":{\"version\":\"8\\\\..\\\\..\\\\x\"}}", "7", true, 0, L""},
        {"version with slashes", L"{\"emojione\":{\"version\":\"../../x\"}}", "7", true, 0, L""},
        {"version too long", L"{\"emojione\":{\"version\":12345678901}}", "7", true, 0, L""},
        {"negative version", L"{\"emojione\":{\"version\":-3}}", "7", true, 0, L""},
    };
    for (const auto& c : cases) {
        RemovePackageFiles(folder);
        if (c.files) WritePackage(folder, c.local);
        M().chat.emojiVersionInfo = c.offer;
        // A fresh helper, as at sign-in.
        CEmojiHelper helper;
        Text version;
        EXPECT_EQ(helper.CheckEmojiPackage(version), c.needed) << c.what;
        EXPECT_EQ(helper.IsPackageNeeded(), c.needed) << c.what;
        EXPECT_EQ(version, Text(c.version)) << c.what;
        EXPECT_EQ(helper.UsesAlternateFolder(), 0) << c.what;
        // Once usable, the check answers at once.
        if (!c.needed) {
            EXPECT_EQ(helper.CheckEmojiPackage(version), 0) << c.what;
        }
    }
}

// The second place a package may be: special folder 11's "Qumo\resources".
struct AlternateFolder {
    AlternateFolder() {
        Cmm::CFileName base;
        base.GetSpecialDirectory(11, true);
        qumo = std::wstring(base.c_str()) + L"Qumo";
        resources = qumo + L"\\resources\\";
        CreateDirectoryW(qumo.c_str(), nullptr);
        CreateDirectoryW(resources.c_str(), nullptr);
    }
    ~AlternateFolder() { DeleteTree(qumo); }
    std::wstring qumo, resources;
};

TEST_F(EmojiPackage, APackageOnlyInTheAlternateFolderIsUsedFromThere) {
    AlternateFolder alternate;
    WritePackage(alternate.resources, "7");
    SignIn();
    CEmojiHelper& h = H();
    EXPECT_EQ(h.IsPackageNeeded(), 0);
    EXPECT_EQ(h.UsesAlternateFolder(), 1);
    EXPECT_EQ(h.GetDataFolder(), Text(alternate.resources.c_str()));
    ASSERT_TRUE(PumpUntil([&] { return h.IsEmojiSetLoaded() && h.AreImagesCached(); }));
    const Text image = Text(alternate.resources.c_str()) + L"Emojis\\1f44d.png";
    IEmojiItem* thumbs = h.FindEmojiByShortName(L":thumbsup:");
    ASSERT_NE(thumbs, nullptr);
    EXPECT_EQ(thumbs->GetImagePath(), image);
    EXPECT_EQ(h.GetImageCache()->count(image), 1u);
    // An older one there is not enough: the compact index is used.
    SignOut();
    RemovePackageFiles(alternate.resources);
    WritePackage(alternate.resources, "6");
    M().chat.emojiVersionInfo = L"{\"emojione\":{\"version\":7}}";
    CEmojiHelper fresh;
    Text version;
    EXPECT_EQ(fresh.CheckEmojiPackage(version), 1);
    EXPECT_EQ(fresh.UsesAlternateFolder(), 0);
}

TEST_F(EmojiPackage, AGoodPackageIsUnpackedLoadedAndVersioned) {
    SignIn();
    CEmojiHelper& h = H();
    ASSERT_EQ(h.IsPackageNeeded(), 1);
    const std::wstring zip = folder + L"emojione_low_8.zip";
    ASSERT_TRUE(WriteFileBytes(zip, BuildZipArchive(EmojiPackageEntries(EmojiListRows()))));
    // As the download leaves it: a version pending, the download running.
    // The end is told once, after the unpack, when the package is in place.
    chatui::NotificationLog log;
    std::vector<EmojiPackageProgressRecord> ends;
    log.onNotification = [&](NotifyCode code, UINT_PTR data, INT_PTR) {
        if (code != NotifyCode::EmojiPackageProgress) return;
        ends.push_back(*ReadRecord<NotifyCode::EmojiPackageProgress>(data, 0));
        EXPECT_EQ(h.IsPackageNeeded(), 0);
        EXPECT_TRUE(Exists(folder + L"emoji.json"));
    };
    log.Listen({NotifyCode::EmojiSetLoaded, NotifyCode::EmojiPackageProgress});
    h.OnPackageDownloaded(0, Text(zip.c_str()));
    EXPECT_EQ(log.Count(NotifyCode::EmojiPackageProgress), 0);
    ASSERT_TRUE(PumpUntil([&] { return h.IsEmojiSetLoaded() != 0; }));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].state, 0);
    EXPECT_EQ(ends[0].percent, 100);
    EXPECT_EQ(ends[0].error, 0);
    EXPECT_EQ(h.IsPackageNeeded(), 0);
    EXPECT_EQ(h.IsDownloading(), 0);
    EXPECT_FALSE(Exists(zip));  // deleted after a full unpack
    EXPECT_FALSE(Exists(folder + L"emoji.staging"));
    EXPECT_EQ(ReadBytes(folder + L"emoji.json"), EmojiJsonText(EmojiListRows()));
    EXPECT_TRUE(Exists(folder + L"Emojis\\1f44d-1f3fb.png"));
    EXPECT_NE(h.FindEmojiByShortName(L":)"), nullptr);
}

struct HostilePackage {
    const char* what;
    std::function<std::string()> archive;
};

std::string WithExtra(const char* name, const std::string& data) {
    std::vector<ZipFixtureEntry> entries = EmojiPackageEntries(EmojiListRows());
    ZipFixtureEntry extra;
    extra.name = name;
    extra.data = data;
    entries.insert(entries.begin() + 3, extra);
    return BuildZipArchive(entries);
}

const HostilePackage kHostile[] = {
    {"climbing entry", [] { return WithExtra("..\\client.config", "[emoji.recent]\r\nskintone=1f3ff\r\n"); }},
    {"climbing entry with slashes", [] { return WithExtra("../client.config", "x"); }},
    {"absolute path", [] { return WithExtra("C:\\Windows\\emoji.json", "{}"); }},
    {"stray file", [] { return WithExtra("readme.txt", "hello"); }},
    {"nested image", [] { return WithExtra("Emojis/more/1f600.png", "x"); }},
    {"truncated archive",
     [] {
         const std::string whole = BuildZipArchive(EmojiPackageEntries(EmojiListRows()));
         return whole.substr(0, whole.size() / 2);
     }},
    {"broken entry data",
     [] {
         std::vector<ZipFixtureEntry> entries = EmojiPackageEntries(EmojiListRows());
         entries[5].corruptData = true;
         return BuildZipArchive(entries);
     }},
    {"no index", [] {
         std::vector<ZipFixtureEntry> entries = EmojiPackageEntries(EmojiListRows());
         entries.erase(entries.begin());
         return BuildZipArchive(entries);
     }},
};

class HostilePackages : public EmojiTest, public ::testing::WithParamInterface<HostilePackage> {};

TEST_P(HostilePackages, FailTheUnpackAndKeepThePackageInUse) {
    // An older package in use, and a newer one on offer.
    WritePackage(folder, "7");
    const std::string oldIndex = ReadBytes(folder + L"emoji.json");
    M().chat.emojiVersionInfo = L"{\"emojione\":{\"version\":8}}";
    SignIn();
    CEmojiHelper& h = H();
    ASSERT_EQ(h.IsPackageNeeded(), 1);
    const std::wstring zip = folder + L"emojione_low_8.zip";
    ASSERT_TRUE(WriteFileBytes(zip, GetParam().archive()));
    chatui::NotificationLog log;
    std::vector<EmojiPackageProgressRecord> ends;
    log.onNotification = [&](NotifyCode code, UINT_PTR data, INT_PTR) {
        if (code == NotifyCode::EmojiPackageProgress)
            ends.push_back(*ReadRecord<NotifyCode::EmojiPackageProgress>(data, 0));
    };
    log.Listen({NotifyCode::EmojiPackageProgress});
    h.OnPackageDownloaded(0, Text(zip.c_str()));
    // The load queued after the unpack finds the old package.
    ASSERT_TRUE(PumpUntil([&] { return h.IsEmojiSetLoaded() != 0; }));
    // The failed unpack is the download's one end, told with its error.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].state, 0);
    EXPECT_EQ(ends[0].error, CEmojiHelper::kPackageUnpackFailed);
    EXPECT_EQ(h.GetFailReason(), 1);
    EXPECT_EQ(h.IsDownloading(), 0);
    EXPECT_EQ(h.IsPackageNeeded(), 1);  // the picker offers the download again
    EXPECT_EQ(ReadBytes(folder + L"emoji.json"), oldIndex);
    EXPECT_EQ(LocalVersion(folder), Text(L"7"));
    EXPECT_TRUE(Exists(zip));  // kept
    EXPECT_FALSE(Exists(folder + L"emoji.staging"));
    EXPECT_FALSE(Exists(folder + L"client.config"));
    EXPECT_FALSE(Exists(folder + L"readme.txt"));
    EXPECT_TRUE(Exists(folder + L"Emojis\\1f600.png"));
    EXPECT_FALSE(Exists(folder + L"Emojis\\more"));
}

INSTANTIATE_TEST_SUITE_P(Emoji, HostilePackages, ::testing::ValuesIn(kHostile));

TEST_F(EmojiPackage, AnEntryThatCannotBeReplacedPutsTheOldPackageBack) {
    WritePackage(folder, "7");
    // Marks of the package in use that a mixed set would lose.
    ASSERT_TRUE(WriteFileBytes(folder + L"emoji-categories.json", "[]"));
    ASSERT_TRUE(WriteFileBytes(folder + L"Emojis\\old-only.png", SmallPng(99)));
    M().chat.emojiVersionInfo = L"{\"emojione\":{\"version\":8}}";
    SignIn();
    CEmojiHelper& h = H();
    ASSERT_EQ(h.IsPackageNeeded(), 1);
    const std::wstring zip = folder + L"emojione_low_8.zip";
    ASSERT_TRUE(WriteFileBytes(zip, BuildZipArchive(EmojiPackageEntries(EmojiListRows()))));
    // Another program holds the index open: it cannot be moved aside, after
    // the images and the categories were.
    HANDLE held = CreateFileW((folder + L"emoji.json").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    h.OnPackageDownloaded(0, Text(zip.c_str()));
    const bool loaded = PumpUntil([&] { return h.IsEmojiSetLoaded() != 0; });
    CloseHandle(held);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(h.IsPackageNeeded(), 1);
    EXPECT_EQ(h.IsDownloading(), 0);
    EXPECT_EQ(ReadBytes(folder + L"emoji-categories.json"), "[]");
    EXPECT_TRUE(Exists(folder + L"Emojis\\old-only.png"));
    EXPECT_EQ(LocalVersion(folder), Text(L"7"));
    EXPECT_TRUE(Exists(zip));
    for (const wchar_t* name : {L"Emojis.old", L"emoji-categories.json.old", L"emoji.json.old", L"emoji.staging"}) {
        EXPECT_FALSE(Exists(folder + name)) << name;
    }
}

TEST_F(EmojiPackage, AFailedDownloadReturnsToNeeded) {
    SignIn();
    CEmojiHelper& h = H();
    chatui::NotificationLog log;
    EmojiPackageProgressRecord sent;
    log.onNotification = [&](NotifyCode code, UINT_PTR data, INT_PTR) {
        if (code == NotifyCode::EmojiPackageProgress)
            sent = *ReadRecord<NotifyCode::EmojiPackageProgress>(data, 0);
    };
    log.Listen({NotifyCode::EmojiPackageProgress});
    h.OnPackageDownloaded(5003, L"");
    EXPECT_EQ(log.Count(NotifyCode::EmojiPackageProgress), 1);
    EXPECT_EQ(sent.state, 0);
    EXPECT_EQ(sent.percent, 100);
    EXPECT_EQ(sent.error, 5003);
    EXPECT_EQ(h.GetFailReason(), 1);
    EXPECT_EQ(h.IsDownloading(), 0);
    EXPECT_EQ(h.IsPackageNeeded(), 1);
    EXPECT_EQ(h.CancelPackageDownload(), 1);  // nothing runs
}

TEST_F(EmojiPackage, RecentEmojiKeepSixteenMostRecentFirst) {
    SignIn();
    CEmojiHelper& h = H();
    std::vector<std::pair<std::wstring, INT_PTR>> sent;
    chatui::NotificationLog log;
    log.onNotification = [&](NotifyCode code, UINT_PTR data, INT_PTR value) {
        if (code == NotifyCode::RecentEmojiChanged)
            sent.push_back({reinterpret_cast<const Text*>(data)->c_str(), value});
    };
    log.Listen({NotifyCode::RecentEmojiChanged});
    EXPECT_FALSE(h.AddRecentEmoji(L"1f600"));
    EXPECT_FALSE(h.AddRecentEmoji(L"1f44d"));
    EXPECT_TRUE(h.AddRecentEmoji(L"1F600"));  // found without case
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].second, 1);
    EXPECT_EQ(h.GetRecentEmoji(), (std::list<Text>{L"1F600", L"1f44d"}));
    for (int i = 0; i < 16; ++i) h.AddRecentEmoji(Text(std::to_wstring(0x1f300 + i).c_str()));
    ASSERT_EQ(h.GetRecentEmoji().size(), 16u);
    EXPECT_EQ(h.GetRecentEmoji().front(), Text(std::to_wstring(0x1f300 + 15).c_str()));
    EXPECT_EQ(h.GetRecentEmoji().back(), Text(std::to_wstring(0x1f300).c_str()));
    // Saved a minute later, and read back at the next sign-in.
    const Text path = chat->dataManager->GetChatConfigPath();
    ASSERT_FALSE(path.IsEmpty());
    DeleteFileW(path.c_str());
    timers.Advance(60000, 1000);
    wchar_t value[64] = {};
    GetPrivateProfileStringW(L"emoji.recent", L"0", L"", value, 64, path.c_str());
    EXPECT_EQ(Text(value), Text(std::to_wstring(0x1f300 + 15).c_str()));
    GetPrivateProfileStringW(L"emoji.recent", L"15", L"", value, 64, path.c_str());
    EXPECT_EQ(Text(value), Text(std::to_wstring(0x1f300).c_str()));
    // The next sign-in reads the same list back.
    const std::list<Text> saved = h.GetRecentEmoji();
    SignOut();
    SignIn();
    EXPECT_EQ(H().GetRecentEmoji(), saved);
    // A value too long to be a key is not read, and not cut into one.
    WritePrivateProfileStringW(L"emoji.recent", L"3", std::wstring(300, L'x').c_str(), path.c_str());
    h.LoadRecentEmoji();
    EXPECT_EQ(h.GetRecentEmoji().size(), 15u);
    for (const Text& key : h.GetRecentEmoji()) EXPECT_LE(key.GetLength(), 256);
    DeleteFileW(path.c_str());
}

TEST_F(EmojiPackage, SkinToneIsSentSavedAndWrittenToPolicy146) {
    Cmm::RemovePolicyValueFromMemory(PolicyId::EmojiSkinTone);
    SignIn();
    CEmojiHelper& h = H();
    std::vector<std::wstring> sent;
    chatui::NotificationLog log;
    log.onNotification = [&](NotifyCode code, UINT_PTR data, INT_PTR) {
        if (code == NotifyCode::SkinToneChanged) sent.push_back(reinterpret_cast<const Text*>(data)->c_str());
    };
    log.Listen({NotifyCode::SkinToneChanged});
    const size_t timersBefore = timers.RunningCount();
    EXPECT_FALSE(h.SetSkinTone(h.GetSkinTone(), 1));  // unchanged: nothing
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(timers.RunningCount(), timersBefore);
    EXPECT_TRUE(h.SetSkinTone(L"1F3FC", 1));
    EXPECT_EQ(sent, std::vector<std::wstring>{L"1F3FC"});
    EXPECT_EQ(h.GetSkinTone(), Text(L"1F3FC"));
    int value = 0;
    bool locked = false, recommended = false;
    ASSERT_TRUE(Cmm::QueryInt32PolicyValueFromMemory(PolicyId::EmojiSkinTone, value, locked, recommended));
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(h.SetSkinTone(L"abc", 1));  // not in the table: 0
    Cmm::QueryInt32PolicyValueFromMemory(PolicyId::EmojiSkinTone, value, locked, recommended);
    EXPECT_EQ(value, 0);
    // Saved a minute later.
    const Text path = chat->dataManager->GetChatConfigPath();
    timers.Advance(60000, 1000);
    wchar_t saved[64] = {};
    GetPrivateProfileStringW(L"emoji.recent", L"skintone", L"", saved, 64, path.c_str());
    EXPECT_EQ(Text(saved), Text(L"abc"));
    // A policy change reaches the helper through the callback manager.
    const struct {
        int policy;
        const wchar_t* tone;
    } changes[] = {{2, L"1f3fb"}, {6, L"1f3ff"}, {9, L""}, {-4, L""}, {1, L""}};
    for (const auto& c : changes) {
        h.SetSkinTone(L"abc", 0);
        Cmm::SetInt32PolicyValueInMemory(PolicyId::EmojiSkinTone, c.policy);
        chat->callbackManager->OnPolicyUpdated(std::map<int32_t, Text>{{PolicyId::EmojiSkinTone, Text()}});
        EXPECT_EQ(h.GetSkinTone(), Text(c.tone)) << c.policy;
    }
    Cmm::RemovePolicyValueFromMemory(PolicyId::EmojiSkinTone);
    DeleteFileW(path.c_str());
}

TEST_F(EmojiPackage, PicksOfTheLastMinuteAreWrittenAtSignOut) {
    Cmm::RemovePolicyValueFromMemory(PolicyId::EmojiSkinTone);
    SignIn();
    const Text path = chat->dataManager->GetChatConfigPath();
    ASSERT_FALSE(path.IsEmpty());
    DeleteFileW(path.c_str());
    H().AddRecentEmoji(L"1f389");
    H().SetSkinTone(L"1f3fd", 0);
    SignOut();  // before the save timers ran
    wchar_t value[64] = {};
    GetPrivateProfileStringW(L"emoji.recent", L"0", L"", value, 64, path.c_str());
    EXPECT_EQ(Text(value), Text(L"1f389"));
    GetPrivateProfileStringW(L"emoji.recent", L"skintone", L"", value, 64, path.c_str());
    EXPECT_EQ(Text(value), Text(L"1f3fd"));
    SignIn();
    EXPECT_EQ(H().GetRecentEmoji(), std::list<Text>{L"1f389"});
    EXPECT_EQ(H().GetSkinTone(), Text(L"1f3fd"));
    Cmm::RemovePolicyValueFromMemory(PolicyId::EmojiSkinTone);
    DeleteFileW(path.c_str());
}

TEST_F(EmojiPackage, StoredSkinToneIsReadAtSignInUnlessThePolicyIsSet) {
    Cmm::RemovePolicyValueFromMemory(PolicyId::EmojiSkinTone);
    SignIn();
    const Text path = chat->dataManager->GetChatConfigPath();
    ASSERT_FALSE(path.IsEmpty());
    WritePrivateProfileStringW(L"emoji.recent", L"skintone", L"1f3fe", path.c_str());
    SignOut();
    SignIn();
    EXPECT_EQ(H().GetSkinTone(), Text(L"1f3fe"));
    Cmm::SetInt32PolicyValueInMemory(PolicyId::EmojiSkinTone, 3);
    SignOut();
    SignIn();
    EXPECT_EQ(H().GetSkinTone(), Text(L"1f3fc"));
    Cmm::RemovePolicyValueFromMemory(PolicyId::EmojiSkinTone);
    DeleteFileW(path.c_str());
}

TEST_F(EmojiPackage, TheDownloadEndsInAnUnpackedVersionedPackage) {
    SignIn();
    CEmojiHelper& h = H();
    ASSERT_EQ(h.IsPackageNeeded(), 1);
    // The host's download writes the fixture archive for the package's address.
    const std::wstring fixture = folder + L"fixture-package.zip";
    ASSERT_TRUE(WriteFileBytes(fixture, BuildZipArchive(EmojiPackageEntries(EmojiListRows()))));
    const std::wstring url = L"https://kovrano.test/emoji/8/emojione_low_8.zip";
    M().chat.webFiles[url] = fixture;
    std::vector<EmojiPackageProgressRecord> progress;
    chatui::NotificationLog log;
    log.onNotification = [&](NotifyCode code, UINT_PTR data, INT_PTR) {
        if (code == NotifyCode::EmojiPackageProgress)
            progress.push_back(*ReadRecord<NotifyCode::EmojiPackageProgress>(data, 0));
    };
    log.Listen({NotifyCode::EmojiPackageProgress});
    env.Log().Clear();
    EXPECT_EQ(h.StartPackageDownload(L"8"), 0);
    EXPECT_EQ(h.IsDownloading(), 1);
    timers.Advance(200, 10);
    ASSERT_TRUE(PumpUntil([&] { return h.IsEmojiSetLoaded() != 0; }));
    EXPECT_EQ(h.IsPackageNeeded(), 0);
    EXPECT_EQ(h.IsDownloading(), 0);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().state, 0);
    EXPECT_EQ(progress.back().error, 0);
    EXPECT_EQ(LocalVersion(folder), Text(L"8"));  // written after the package is in place
    EXPECT_FALSE(Exists(folder + L"emojione_low_8.zip"));
    DeleteFileW(fixture.c_str());
}

TEST_F(EmojiPackage, ADownloadWhoseUnpackFailedIsFetchedAnewNextTime) {
    SignIn();
    CEmojiHelper& h = H();
    const std::wstring url = L"https://kovrano.test/emoji/8/emojione_low_8.zip";
    // First the server hands out a cut archive, then a whole one.
    const std::string whole = BuildZipArchive(EmojiPackageEntries(EmojiListRows()));
    const std::wstring fixture = folder + L"fixture-package.zip";
    ASSERT_TRUE(WriteFileBytes(fixture, whole.substr(0, whole.size() / 2)));
    M().chat.webFiles[url] = fixture;
    chatui::NotificationLog log;
    log.Listen({NotifyCode::EmojiPackageProgress});
    EXPECT_EQ(h.StartPackageDownload(L"8"), 0);
    timers.Advance(200, 10);
    ASSERT_TRUE(PumpUntil([&] { return log.Count(NotifyCode::EmojiPackageProgress) > 0 && h.IsDownloading() == 0; }));
    PumpFor(50);
    EXPECT_EQ(h.IsPackageNeeded(), 1);
    ASSERT_TRUE(WriteFileBytes(fixture, whole));
    env.Log().Clear();
    EXPECT_EQ(h.StartPackageDownload(L"8"), 0);
    EXPECT_TRUE(env.Log().WasCalled("Messenger.StartWebDownload"));
    EXPECT_EQ(h.IsDownloading(), 1);
    timers.Advance(200, 10);
    ASSERT_TRUE(PumpUntil([&] { return h.IsPackageNeeded() == 0 && h.IsEmojiSetLoaded() != 0; }));
    EXPECT_EQ(LocalVersion(folder), Text(L"8"));
    EXPECT_EQ(ReadBytes(folder + L"emoji.json"), EmojiJsonText(EmojiListRows()));
    DeleteFileW(fixture.c_str());
}

TEST_F(EmojiPackage, ARefusedDownloadIsNotLeftRunning) {
    SignIn();
    CEmojiHelper& h = H();
    M().chat.webDownloadAnswer = false;
    EXPECT_EQ(h.StartPackageDownload(L"8"), 0);
    EXPECT_EQ(h.IsDownloading(), 0);
    EXPECT_EQ(h.IsPackageNeeded(), 1);
    EXPECT_EQ(h.StartPackageDownload(L""), 0);
    EXPECT_EQ(h.GetFailReason(), 2);
}

TEST_F(EmojiPackage, AVersionThatIsNoNumberIsNeverDownloaded) {
    SignIn();
    CEmojiHelper& h = H();
    for (const wchar_t* version : {L"8\\..\\..\\evil", L"../8", L"8 ", L"1234567890", L"x"}) {
        env.Log().Clear();
        EXPECT_EQ(h.StartPackageDownload(version), 0) << version;
        EXPECT_EQ(h.GetFailReason(), 2) << version;
        EXPECT_EQ(h.IsDownloading(), 0) << version;
        EXPECT_FALSE(env.Log().WasCalled("Messenger.StartWebDownload")) << version;
    }
    // A 10,000-digit version from the server is no version either.
    const Text huge(std::wstring(10000, L'7').c_str());
    EXPECT_EQ(h.StartPackageDownload(huge), 0);
    EXPECT_FALSE(env.Log().WasCalled("Messenger.StartWebDownload"));
    M().chat.emojiVersionInfo = Text(L"{\"emojione\":{\"version\":\"") + huge + L"\"}}";
    CEmojiHelper fresh;
    Text offered = L"x";
    fresh.CheckEmojiPackage(offered);
    EXPECT_TRUE(offered.IsEmpty());
    env.Log().Clear();
    EXPECT_EQ(h.StartPackageDownload(L"123456789"), 0);
    EXPECT_TRUE(env.Log().WasCalled("Messenger.StartWebDownload"));
    h.CancelPackageDownload();
}

}  // namespace
}  // namespace emojitest
