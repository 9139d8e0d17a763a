#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cmm/CmmPolicy.h"
#include "Cmm/CmmTime.h"

namespace {

std::wstring LocaleDate(const SYSTEMTIME& t, DWORD flags) {
    wchar_t buf[128] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, flags, &t, nullptr, buf, 128);
    return buf;
}

}  // namespace

TEST(TimeFormat, PatternsWithAndWithoutLeadingZeros) {
    const Cmm::CTime morning(2024, 3, 5, 7, 4, 9);   // a Tuesday
    const Cmm::CTime evening(2024, 12, 25, 19, 30, 0);
    struct Case {
        const Cmm::CTime* time;
        const wchar_t* pattern;
        const wchar_t* expected;
    } cases[] = {
        {&morning, L"%H:%M", L"07:04"},
        {&morning, L"%#H:%M", L"7:04"},
        {&evening, L"%#H:%M", L"19:30"},
        {&morning, L"%I:%M %p", L"07:04 AM"},
        {&evening, L"%#I:%M %p", L"7:30 PM"},
        {&morning, L"%#I", L"7"},
        {&morning, L"%#d/%#m/%y", L"5/3/24"},
        {&morning, L"%a, %b %d", L"Tue, Mar 05"},
        {&evening, L"%A %B %Y", L"Wednesday December 2024"},
        {&evening, L"%j %#j", L"360 360"},
        {&morning, L"100%% %S", L"100% 09"},
        {&morning, L"%Q stays", L"%Q stays"},
        {&morning, L"ends in %", L"ends in "},
        {&morning, L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(std::wstring(c.time->Format(c.pattern).c_str()), c.expected) << c.pattern;
    // Midnight and noon on the 12-hour clock.
    EXPECT_EQ(Cmm::CTime(2024, 1, 1, 0, 0, 0).Format(L"%#I %p"), L"12 AM");
    EXPECT_EQ(Cmm::CTime(2024, 1, 1, 12, 0, 0).Format(L"%#I %p"), L"12 PM");
    EXPECT_TRUE(morning.Format(nullptr).IsEmpty());
}

TEST(TimeFormat, DatesInTheUsersFormAndTheTextIsCut) {
    const Cmm::CTime t(2024, 3, 5, 7, 4, 9);
    EXPECT_EQ(std::wstring(t.Format(L"%x").c_str()), LocaleDate(t.GetSystemTime(), DATE_SHORTDATE));
    EXPECT_EQ(std::wstring(t.Format(L"%#x").c_str()), LocaleDate(t.GetSystemTime(), DATE_LONGDATE));
    EXPECT_FALSE(t.Format(L"%x").IsEmpty());
    const std::wstring many(300, L'x');
    EXPECT_EQ(t.Format(many.c_str()).GetLength(), 255);
    std::wstring years;
    for (int i = 0; i < 100; ++i) years += L"%Y";
    EXPECT_EQ(t.Format(years.c_str()).GetLength(), 255);
}

namespace {

struct Observer : qpref::IPolicyUpdateObserver {
    std::vector<std::wstring> seen;
    qpref::IPolicyUpdateObserver* leaveOther = nullptr;
    void OnPolicyUpdated(const std::map<int32_t, Cmm::CStringT<wchar_t>>& changed) override {
        for (const auto& entry : changed) seen.push_back(std::to_wstring(entry.first) + L"=" + entry.second.c_str());
        if (leaveOther) qpref::GetPolicyProvider()->UnregisterObserver(leaveOther);
    }
};

}  // namespace

TEST(PolicyProvider, UserSettingsTellTheOtherObserversOfTheirId) {
    Cmm::ClearPolicyValuesInMemory();
    qpref::IPolicyProvider* provider = qpref::GetPolicyProvider();
    ASSERT_NE(provider, nullptr);
    Observer chat, shortcuts, writer;
    EXPECT_FALSE(provider->RegisterObserver(nullptr, {162}));
    EXPECT_TRUE(provider->RegisterObserver(&chat, {74, 161, 18, 160, 162, 146}));
    EXPECT_TRUE(provider->RegisterObserver(&shortcuts, {220}));
    EXPECT_TRUE(provider->RegisterObserver(&writer, {162}));

    // The writer names itself and is skipped; the chat observer hears 162.
    EXPECT_EQ(Cmm::UpdateUserSettingAsInt32(162, 0x10001, 1, &writer), 1);
    EXPECT_EQ(chat.seen, std::vector<std::wstring>{L"162=65537"});
    EXPECT_TRUE(shortcuts.seen.empty());
    EXPECT_TRUE(writer.seen.empty());
    // Without a writer to skip everybody watching hears it.
    Cmm::UpdateUserSettingAsBoolean(161, true, 1, nullptr);
    EXPECT_EQ(chat.seen.back(), L"161=1");
    Cmm::UpdateUserSettingAsInt32(162, 0, 1, nullptr);
    EXPECT_EQ(writer.seen, std::vector<std::wstring>{L"162=0"});
    // A locked policy is not written and nobody hears of it.
    Cmm::SetBooleanPolicyValueInMemory(74, true, true);
    const size_t before = chat.seen.size();
    EXPECT_EQ(Cmm::UpdateUserSettingAsBoolean(74, false, 1, nullptr), 0);
    EXPECT_EQ(chat.seen.size(), before);

    // An observer unregistered by another while they are being told is not told.
    chat.leaveOther = &writer;
    Cmm::UpdateUserSettingAsInt32(162, 3, 1, nullptr);
    EXPECT_EQ(writer.seen.size(), 1u);
    EXPECT_FALSE(provider->IsRegistered(&writer));
    provider->UnregisterObserver(&chat);
    provider->UnregisterObserver(&shortcuts);
    Cmm::UpdateUserSettingAsInt32(162, 4, 1, nullptr);
    EXPECT_EQ(chat.seen.back(), L"162=3");
    Cmm::ClearPolicyValuesInMemory();
}
