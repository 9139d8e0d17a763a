// The chat's short texts: sizes, times, dates, elapsed times, names and
// emoji codes, against a clock set by hand.
#include <gtest/gtest.h>

#include <string>

#include "Cmm/CmmClock.h"
#include "TestPaths.h"
#include "chat/services/ChatTextFormat.h"
#include "entry/ModuleResources.h"
#include "Sendrel.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

namespace {

// The resource module and a clock standing at 2024-03-15 14:30 local time.
class ChatTextFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = ::LoadLibraryExW((vqtest::ExeDir() + L"Palvern.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, module_);
        previous_ = GetResourceModule();
        SetResourceModule(module_);
        SendrelStartup(module_, 0);
        clock_.SetLocalTime(SYSTEMTIME{2024, 3, 5, 15, 14, 30, 0, 0});
    }
    void TearDown() override {
        SendrelShutdown();
        SetResourceModule(previous_);
        ::FreeLibrary(module_);
    }
    static int64_t At(int year, int month, int day, int hour, int minute) {
        return Cmm::CTime(year, month, day, hour, minute, 0).GetTime();
    }

    Cmm::ManualClock clock_;
    Cmm::ScopedClock scoped_{&clock_};
    HMODULE module_ = nullptr;
    HMODULE previous_ = nullptr;
};

}  // namespace

TEST(ChatTextFormat, FileSizesStepByThousandTwentyFour) {
    const std::pair<uint64_t, const wchar_t*> cases[] = {
        {0, L"0 byte"},          {1, L"1 bytes"},           {1023, L"1023 bytes"},     {1024, L"1.00 KB"},
        {1536, L"1.50 KB"},      {1048575, L"1024.00 KB"}, {1048576, L"1.00 MB"},     {1073741824, L"1.00 GB"},
        {4294967295u, L"4.00 GB"}, {5368709120ull, L"5.00 GB"},   {1099511627776ull, L"1024.00 GB"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChatText(c.second), FormatFileSize(c.first)) << c.first;
}

TEST_F(ChatTextFormatTest, MessageTimesNameTheDayOnlyWhenItIsNotToday) {
    const ChatText clock24 = IsLocale24HourClock() ? L"9:05" : L"9:05 AM";
    ChatText out;
    int64_t time = At(2024, 3, 15, 9, 5);
    FormatMessageTime(&time, out);
    EXPECT_EQ(clock24, out);
    time = At(2024, 3, 14, 9, 5);
    FormatMessageTime(&time, out);
    EXPECT_EQ(LoadResString(2634) + L" " + clock24, out);
    time = At(2024, 2, 1, 9, 5);
    FormatMessageTime(&time, out);
    EXPECT_EQ(ChatText(L"02/01 ") + clock24, out);
    time = At(2023, 3, 3, 9, 5);
    FormatMessageTime(&time, out);
    EXPECT_EQ(ChatText(L"03/03/2023 ") + clock24, out);
    // On 1 January yesterday lies in another year: the full date, not
    // "Yesterday".
    clock_.SetLocalTime(SYSTEMTIME{2024, 1, 1, 1, 10, 0, 0, 0});
    time = At(2023, 12, 31, 9, 5);
    FormatMessageTime(&time, out);
    EXPECT_EQ(ChatText(L"12/31/2023 ") + clock24, out);
    FormatMessageTime(nullptr, out);
    EXPECT_TRUE(out.IsEmpty());
}

TEST_F(ChatTextFormatTest, RelativeDatesSetTheirFlagsAndNeverClearThem) {
    ChatText out;
    int today = 0;
    int yesterday = 0;
    EXPECT_EQ(LoadResString(5114), FormatRelativeDate(out, Cmm::CTime(2024, 3, 15, 0, 1, 0), &today, &yesterday));
    EXPECT_EQ(1, today);
    EXPECT_EQ(0, yesterday);
    EXPECT_EQ(LoadResString(2634), FormatRelativeDate(out, Cmm::CTime(2024, 3, 14, 23, 0, 0), &today, &yesterday));
    EXPECT_EQ(1, today);
    EXPECT_EQ(1, yesterday);
    const Cmm::CTime older(2024, 3, 1, 12, 0, 0);
    EXPECT_EQ(older.Format(L"%x"), FormatRelativeDate(out, older, nullptr, nullptr));
}

TEST_F(ChatTextFormatTest, ElapsedTimesUseTheLargerUnitFromSixty) {
    auto format = [](int id, int value) {
        ChatText text;
        text.Format(LoadResString(id), value);
        return text;
    };
    const std::pair<uint32_t, ChatText> cases[] = {
        {0, format(12008, 0)},    {1, LoadResString(12011)}, {2, format(12008, 2)},
        {59, format(12008, 59)},  {60, format(12009, 1)},    {61, L"1 hr 1 min"},
        {3600, format(12009, 60)}, {3661, L"61 hr 1 min"},
    };
    for (const auto& c : cases) {
        ChatText out;
        FormatElapsedTime(c.first, out);
        EXPECT_EQ(c.second, out) << c.first;
    }
}

TEST(ChatTextFormat, NamesAreShortenedAndMadeSafeForFiles) {
    ChatText text(std::wstring(32, L'a'));
    TruncateWithEllipsis(text);
    EXPECT_EQ(32, text.GetLength());
    text = ChatText(std::wstring(33, L'b'));
    TruncateWithEllipsis(text);
    EXPECT_EQ(ChatText(std::wstring(32, L'b') + L"..."), text);

    ChatText name(L"a/b:c?.txt");
    SanitizeFileName(name);
    EXPECT_EQ(ChatText(L"a-b-c-.txt"), name);
    name = L"\\/:*?\"<>|\x0001 x. ";
    SanitizeFileName(name);
    EXPECT_EQ(ChatText(L"---------\x0001 x. "), name);
}

TEST(ChatTextFormat, UniqueFileNamesCountUpBeforeTheLastDot) {
    const std::wstring dir = vqtest::MakeTempDir(L"unique");
    ChatText path((dir + L"report.pdf").c_str());
    MakeUniqueFileName(path);
    EXPECT_EQ(ChatText((dir + L"report.pdf").c_str()), path);
    ASSERT_TRUE(vqtest::WriteFileBytes(dir + L"report.pdf", "x"));
    ASSERT_TRUE(vqtest::WriteFileBytes(dir + L"report(1).pdf", "x"));
    MakeUniqueFileName(path);
    EXPECT_EQ(ChatText((dir + L"report(2).pdf").c_str()), path);
    // Without a dot in the file name the folder's dot splits the path.
    ::CreateDirectoryW((dir + L"v1.2").c_str(), nullptr);
    ASSERT_TRUE(vqtest::WriteFileBytes(dir + L"v1.2\\notes", "x"));
    path = (dir + L"v1.2\\notes").c_str();
    MakeUniqueFileName(path);
    EXPECT_EQ(ChatText((dir + L"v1(1).2\\notes").c_str()), path);
}

TEST(ChatTextFormat, EmojiCodesBecomeUtf16) {
    ChatText out;
    EXPECT_EQ(ChatText(L"\xD83D\xDE00"), EmojiCodeToText(out, L"1f600"));
    EXPECT_EQ(ChatText(L"\x2764\xFE0F"), EmojiCodeToText(out, L"2764-fe0f"));
    EXPECT_EQ(ChatText(L"\xD83D\xDC68\x200D\xD83D\xDC69"), EmojiCodeToText(out, L"1f468-200d-1f469"));
    EXPECT_EQ(ChatText(L"a"), EmojiCodeToText(out, L"110000-61"));  // beyond U+10FFFF: skipped
    EXPECT_EQ(ChatText(std::wstring(1, L'\0')), EmojiCodeToText(out, L"z"));  // unreadable: one 0 unit
    EXPECT_TRUE(EmojiCodeToText(out, L"").IsEmpty());
}

TEST(ChatTextFormat, CommaListsLoseBlanksAndEmptyPieces) {
    std::vector<ChatText> out = {L"stale"};
    EXPECT_EQ((std::vector<ChatText>{L"a", L"b"}), SplitCommaSeparated(L" a, ,b ,", out));
    EXPECT_TRUE(SplitCommaSeparated(L"", out).empty());
    EXPECT_TRUE(SplitCommaSeparated(L",,", out).empty());
    EXPECT_EQ((std::vector<ChatText>{L"one"}), SplitCommaSeparated(L"one", out));
}
