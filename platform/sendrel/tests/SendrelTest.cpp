#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Sendrel.h"

namespace {

// A string of the English table that the language sets 179 and 254 override.
const UINT kSample = 65500;

std::wstring Load(UINT id) {
    int n = LoadStringFromRes(id, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring s(n + 1, L'\0');
    int got = LoadStringFromRes(id, &s[0], n + 1);
    s.resize(got);
    return s;
}

class SendrelTest : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring dir(path);
        dir.resize(dir.rfind(L'\\') + 1);
        m_module = LoadLibraryW((dir + L"Palvern.dll").c_str());
        ASSERT_NE(m_module, nullptr);
        ASSERT_NE(SendrelStartup(m_module, 0), 0);
    }
    void TearDown() override {
        SendrelShutdown();
        if (m_module) FreeLibrary(m_module);
    }
    HMODULE m_module = nullptr;
};

TEST_F(SendrelTest, StringsComeFromTableUntilASetOverridesThem) {
    EXPECT_EQ(Load(kSample), L"Home");
    EXPECT_EQ(LoadStringFromRes(kSample, nullptr, 0), 4);
    EXPECT_NE(LoadResXml(179), 0);
    EXPECT_EQ(SendrelGetCurrentSet(), 179);
    EXPECT_EQ(Load(kSample), L"\x4e3b\x9875");
    // Strings the set does not carry still come from the table.
    EXPECT_EQ(Load(4018).substr(0, 7), L"You are");
    EXPECT_NE(LoadResXml(178), 0);
    EXPECT_EQ(Load(kSample), L"Home");
}

// A string table keeps 16-bit numbers, so strings numbered above 65535
// come from the module's own set of them: each loads with its text, never
// as the table string of its low word, and a language set still overrides.
TEST_F(SendrelTest, StringsNumberedAbove65535ComeFromTheirOwnSet) {
    HRSRC found = FindResourceW(m_module, L"LONGIDS", L"xml");
    ASSERT_NE(found, nullptr);
    const std::string set(static_cast<const char*>(LockResource(LoadResource(m_module, found))),
                          SizeofResource(m_module, found));
    const std::regex entry("<String id=\"([0-9]+)\">([^<]*)</String>");
    int loaded = 0;
    for (std::sregex_iterator it(set.begin(), set.end(), entry), end; it != end; ++it, ++loaded) {
        const UINT id = static_cast<UINT>(std::stoul((*it)[1]));
        const std::string text = (*it)[2];
        SCOPED_TRACE(id);
        EXPECT_GT(id, 0xFFFFu);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(Load(id), std::wstring(text.begin(), text.end()));  // the texts are ASCII
        EXPECT_NE(Load(id & 0xFFFF), Load(id));
    }
    EXPECT_GT(loaded, 0);
    EXPECT_EQ(Load(70352), L"Company contact");
    EXPECT_EQ(Load(70353), L"Personal contact");
    EXPECT_EQ(Load(70354), L"Phone");
    EXPECT_EQ(Load(70380), L"");  // none
    ASSERT_NE(LoadResXml(179), 0);
    EXPECT_EQ(Load(70352), L"\x516c\x53f8\x8054\x7cfb\x4eba");
    EXPECT_EQ(Load(70353), L"Personal contact");
}

TEST_F(SendrelTest, MissingSetKeepsPreviousSelection) {
    ASSERT_NE(LoadResXml(254), 0);
    EXPECT_EQ(LoadResXml(4242), 0);
    EXPECT_EQ(LoadResXml(900), 0);  // a layout, not a string set
    EXPECT_EQ(SendrelGetCurrentSet(), 254);
    EXPECT_EQ(Load(kSample), L"\x4e3b\x9801");
}

TEST_F(SendrelTest, ShortBufferIsTruncatedAndTerminated) {
    wchar_t buf[3] = {L'x', L'x', L'x'};
    EXPECT_EQ(LoadStringFromRes(kSample, buf, 3), 2);
    EXPECT_STREQ(buf, L"Ho");
    EXPECT_EQ(LoadStringFromRes(1, nullptr, 0), 0);  // no such string
    buf[0] = L'x';
    EXPECT_EQ(LoadStringFromRes(1, buf, 3), 0);
    EXPECT_EQ(buf[0], L'\0');
}

TEST_F(SendrelTest, StoppedLibraryServesNothing) {
    SendrelShutdown();
    EXPECT_EQ(LoadStringFromRes(kSample, nullptr, 0), 0);
    EXPECT_EQ(LoadResXml(179), 0);
    EXPECT_EQ(SendrelLoadMenuW(104), nullptr);
    EXPECT_EQ(SendrelGetResourceModule(), nullptr);
    EXPECT_EQ(SendrelStartup(nullptr, 0), 0);
}

TEST_F(SendrelTest, LayoutsAndTrayMenuAreFound) {
    DWORD size = 0;
    const char* xml = static_cast<const char*>(SendrelFindXml(900, &size));
    ASSERT_NE(xml, nullptr);
    EXPECT_NE(std::string(xml, size).find("<Window"), std::string::npos);
    EXPECT_EQ(SendrelFindXml(4243, &size), nullptr);

    HMENU menu = Sendrel::LoadMenuW(104);
    ASSERT_NE(menu, nullptr);
    HMENU signedIn = GetSubMenu(menu, 0);
    HMENU signedOut = GetSubMenu(menu, 1);
    ASSERT_NE(signedIn, nullptr);
    ASSERT_NE(signedOut, nullptr);
    HMENU langIn = GetSubMenu(signedIn, 7);
    HMENU langOut = GetSubMenu(signedOut, 6);
    ASSERT_NE(langIn, nullptr);
    ASSERT_NE(langOut, nullptr);
    EXPECT_EQ(GetMenuItemID(langIn, 0), 40073u);
    EXPECT_EQ(GetMenuItemID(signedOut, 11), 40032u);
    DestroyMenu(menu);
}

TEST_F(SendrelTest, ImagesAndIconsAreInTheResourceModule) {
    EXPECT_NE(FindResourceW(m_module, L"avatar_default.png", L"QPIMGRES"), nullptr);
    EXPECT_NE(LoadImageW(m_module, MAKEINTRESOURCEW(123), IMAGE_ICON, 16, 16, 0), nullptr);
    EXPECT_NE(LoadImageW(m_module, MAKEINTRESOURCEW(124), IMAGE_ICON, 32, 32, 0), nullptr);
}

}  // namespace
