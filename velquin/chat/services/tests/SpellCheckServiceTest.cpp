// The compose box's spelling service: the language its checker is made for,
// and what the system's checker gives under Wine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/services/SpellCheckService.h"

namespace {

TEST(SpellCheckLanguage, TheUsersLanguageOrElseEnglish) {
    struct Case {
        const wchar_t* user;
        std::vector<std::wstring> supported;
        const wchar_t* chosen;
    } cases[] = {
        {L"de-DE", {L"de-DE", L"en-US"}, L"de-DE"},
        {L"fy-NL", {L"de-DE", L"en-US"}, L"en-US"},
        {L"", {L"en-US"}, L"en-US"},
        {L"fy-NL", {}, L""},
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> asked;
        const auto chosen = ChooseSpellCheckLanguage(c.user, [&](const wchar_t* language) {
            asked.push_back(language);
            for (const auto& s : c.supported)
                if (s == language) return true;
            return false;
        });
        EXPECT_EQ(std::wstring(c.chosen), std::wstring(chosen.c_str())) << c.user;
        EXPECT_EQ(c.user, asked.front());
    }
}

// Wine has no Spell Checking API: the system's checker cannot be made, so
// nothing is suggested and nothing can be ignored there.
TEST(SpellCheckLanguage, WineHasNoSystemChecker) {
    ISpellCheckService& system = GetSystemSpellCheckService();
    EXPECT_TRUE(system.Suggest(L"helo", 5).empty());
    EXPECT_FALSE(system.Ignore(L"helo"));
}

}  // namespace
