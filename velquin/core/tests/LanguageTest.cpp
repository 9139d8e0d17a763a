#include <gtest/gtest.h>
#include <windows.h>

#include "custom/CustomizationHooks.h"
#include "custom/UILanguage.h"

namespace {

TEST(UILanguage, ChoiceFollowsTheStoredThenTheSystemLanguage) {
    struct Case {
        int stored, system, language, set;
    } cases[] = {
        {0, 1028, 3076, 254},               // system traditional Chinese
        {0, 3076, 3076, 254},
        {1028, 1033, 2052, 179},            // a stored 1028 is not mapped
        {0, 1041, 2052, 179},               // unsupported system language
        {0, 1033, 1033, 178},
        {1033, 2052, 1033, 178},            // stored wins
        {2052, 1033, 2052, 179},
        {3076, 1033, 3076, 254},
        {0x10000 | 2052, 1033, 1033, 178},  // low word supported, high bits set
    };
    for (const Case& c : cases) {
        const UILanguageChoice choice = PickUILanguage(c.stored, c.system);
        EXPECT_EQ(choice.language, c.language) << c.stored << "/" << c.system;
        EXPECT_EQ(choice.resourceSet, c.set) << c.stored << "/" << c.system;
    }
}

TEST(UILanguage, LanguageMenuLosesThreeItemsAndChecksOne) {
    HMENU menu = CreatePopupMenu();
    for (UINT id : {40073u, 40075u, 40102u, 40103u, 40104u, 40105u}) AppendMenuW(menu, MF_STRING, id, L"x");
    RunHook(Hooks::LanguageMenu, &menu);
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    int checked = 0;
    for (UINT id : {40073u, 40075u, 40102u}) {
        checked += (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) ? 1 : 0;
    }
    EXPECT_EQ(checked, 1);
    // Without a main UI object the language is the default, 1033.
    EXPECT_TRUE(GetMenuState(menu, 40073, MF_BYCOMMAND) & MF_CHECKED);
    HMENU none = nullptr;
    RunHook(Hooks::LanguageMenu, &none);  // a null menu is ignored
    DestroyMenu(menu);
}

TEST(UILanguage, TimesAreFormattedThroughTheHook) {
    int64_t time = 86400 * 365;
    wchar_t buffer[64] = {};
    RunHook(Hooks::FormatTime, &time, buffer, static_cast<INT_PTR>(64), L"%Y");
    EXPECT_STREQ(buffer, L"1971");
    wchar_t untouched[8] = L"keep";
    int64_t negative = -5;
    EXPECT_EQ(FormatTimeInUILanguage(&negative, untouched, 8, L"%Y"), 0u);
    EXPECT_STREQ(untouched, L"keep");
    EXPECT_EQ(FormatTimeInUILanguage(nullptr, untouched, 8, L"%Y"), 0u);
    EXPECT_STREQ(LocaleNameOfLanguage(2052), "chinese-simplified");
    EXPECT_EQ(LocaleNameOfLanguage(1041), nullptr);
}

}  // namespace
