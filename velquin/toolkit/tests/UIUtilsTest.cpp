#include <gtest/gtest.h>
#include <windows.h>

#include "CUIlibApp.h"
#include "Cmm/CmmClock.h"
#include "strings/ResourceStrings.h"
#include "utils/UIFileUtils.h"
#include "utils/UITextUtils.h"
#include "utils/UIWindowUtils.h"
#include "utils/WindowsVersion.h"
#include "ToolkitTestSupport.h"

namespace {

TEST(MeetingNumbers, GroupedByLength) {
    struct Case {
        int64_t number;
        const wchar_t* text;
    } cases[] = {{1234567, L"001-234-567"},
                 {1234567890, L"123-456-7890"},
                 {12345678901LL, L"123-4567-8901"},
                 {0, L""}};
    for (const Case& c : cases) EXPECT_EQ(FormatMeetingNumber(c.number, L"-"), c.text) << c.number;
    EXPECT_EQ(FormatMeetingNumberText(L"123 456 7890", L" "), L"123 456 7890");
    EXPECT_EQ(FormatMeetingNumberText(L"12a3-45b6-789", L"-"), L"123-456-789");
    EXPECT_TRUE(FormatMeetingNumberText(L"no digits", L"-").IsEmpty());
}

TEST(EmailAddresses, ValidationRule) {
    struct Case {
        const wchar_t* address;
        bool valid;
    } cases[] = {{L"a@b.c", true},      {L"first_last-x@host.org", true}, {L"a@b.c.", false},
                 {L"a@.bc", false},     {L"ab.@c.d", false},              {L"abc@de", false},
                 {L"a@b@c.d", false},   {L".a@b.c", false},               {L"a@b", false},
                 {L"a b@c.d", false},   {L"o'neil+x/y&z@a.io", true}};
    for (const Case& c : cases) EXPECT_EQ(IsValidEmailAddress(c.address), c.valid) << c.address;
}

TEST(AvatarColours, ByCodeUnitSum) {
    EXPECT_EQ(GetColorForName(L""), 0xFF27AE60u);
    EXPECT_EQ(GetColorForName(L"\x0008"), 0xFF27AE60u);  // sum is a multiple of 8
    EXPECT_EQ(GetColorForName(L"B"), 0xFF2980B9u);
}

TEST(Locales, NamesAndClocks) {
    EXPECT_EQ(GetLocaleNameFromLangId(1049), L"en");
    EXPECT_EQ(GetLocaleNameFromLangId(2052), L"zh-CN");
    EXPECT_EQ(GetLocaleNameFromLangId(3082), L"es-ES");
    EXPECT_EQ(GetLocaleNameFromLangId(11274), L"es-AR");
    EXPECT_EQ(GetLocaleNameFromLangId(2059), L"en");
    EXPECT_FALSE(IsTimeFormat24Hour(L"h:mm:ss tt"));
    EXPECT_TRUE(IsTimeFormat24Hour(L"HH:mm:ss"));
}

TEST(FileNames, KnownExtensions) {
    EXPECT_TRUE(IsKnownFileExtension(L"C:\\x\\Report.DOCX"));
    EXPECT_FALSE(IsKnownFileExtension(L"archive.zip"));
    EXPECT_FALSE(IsKnownFileExtension(L"README"));
    EXPECT_FALSE(IsKnownFileExtension(L"C:\\dir.txt\\file"));
    EXPECT_EQ(ParseOutlookCurVer(L"Outlook.Application.16"), 16);
    EXPECT_EQ(GetOutlookPathFromInstallRoot(0), L"");
}

TEST(DoubleClickGuard, FiveHundredMilliseconds) {
    Cmm::ManualClock clock;
    clock.SetTick(100000);
    Cmm::ScopedClock use(&clock);
    IsDoubleClickTooFast();  // forget whatever came before
    clock.Advance(5000);
    EXPECT_FALSE(IsDoubleClickTooFast());
    clock.Advance(100);
    EXPECT_TRUE(IsDoubleClickTooFast());
    clock.Advance(600);
    EXPECT_FALSE(IsDoubleClickTooFast());
}

TEST(Versions, TestsAgreeWithEachOther) {
    // Each newer version implies the older ones.
    EXPECT_TRUE(!IsWindows8OrGreater() || IsWindows7OrGreater());
    EXPECT_TRUE(!IsWindows7OrGreater() || IsWindowsVistaOrGreater());
    EXPECT_EQ(IsWindows10OrGreaterCached(), IsWindows10OrGreater());
    const Cmm::CStringT<wchar_t> dir = GetExeDirectory();
    ASSERT_FALSE(dir.IsEmpty());
    EXPECT_EQ(dir[dir.GetLength() - 1], L'\\');
}

TEST(Clipboard, TextRoundTripAndEmptyText) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(CopyTextToClipboard(L"hello"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(static_cast<const wchar_t*>(GlobalLock(data)), L"hello");
    GlobalUnlock(data);
    CloseClipboard();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(CopyTextToClipboard(L""));
}

// Other programs read the clipboard's lines by "\r\n"; a rich edit's text
// ends them with a lone "\r".
TEST(Clipboard, TextGoesWithCrLfLineEnds) {
    const struct {
        const wchar_t* text;
        const wchar_t* shared;
    } cases[] = {{L"a\rb", L"a\r\nb"},       {L"a\r\nb", L"a\r\nb"},   {L"a\nb", L"a\r\nb"},
                 {L"\r\r\n\n", L"\r\n\r\n\r\n"}, {L"end\r", L"end\r\n"}, {L"none", L"none"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        ASSERT_TRUE(CopyTextToClipboard(c.text));
        EXPECT_EQ(tktest::ClipboardText(), c.shared);
    }
}

TEST(Surfaces, TopDownThirtyTwoBit) {
    DibSection32 dib;
    ASSERT_TRUE(dib.Create(20, nullptr, 10));
    EXPECT_NE(dib.Bits(), nullptr);
    EXPECT_EQ(dib.Info().bmiHeader.biHeight, -20);
    EXPECT_EQ(dib.Info().bmiHeader.biBitCount, 32);
    dib.Reset();
    EXPECT_EQ(dib.Bitmap(), nullptr);
}

TEST(Windows, OffScreenAndLayeredMarks) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, -20000, -20000, 50, 50, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowOffScreen(window));
    SetWindowPos(window, nullptr, 10, 10, 50, 50, SWP_NOZORDER);
    EXPECT_FALSE(IsWindowOffScreen(window));
    MarkInvisibleLayeredWindow(window);
    EXPECT_EQ(GetPropW(window, L"PROP_INVISIBLE_LAYERED_WINDOW"), window);
    UnmarkInvisibleLayeredWindow(window);
    EXPECT_EQ(GetPropW(window, L"PROP_INVISIBLE_LAYERED_WINDOW"), nullptr);
    EXPECT_FALSE(ForceForegroundWindow(window, false));  // not visible
    RECT rect;
    EXPECT_TRUE(GetMonitorRectOfWindow(window, &rect));
    DestroyWindow(window);
    EXPECT_FALSE(GetMonitorRectOfWindow(window, &rect));
    EXPECT_FALSE(IsWindowOffScreen(window));
}

TEST(UIFonts, ReplacementsBySystem) {
    const wchar_t* out[5] = {};
    EXPECT_EQ(UIFontReplacements(true, 2, 1033, out), 0);  // Windows 8 and later
    ASSERT_EQ(UIFontReplacements(true, 1, 1033, out), 2);  // Windows 7
    EXPECT_STREQ(out[0], L"Segoe UI Black");
    EXPECT_STREQ(out[1], L"Segoe UI Semilight");
    EXPECT_EQ(UIFontReplacements(true, 1, 1042, out), 4);
    ASSERT_EQ(UIFontReplacements(false, 2, 1033, out), 5);  // no Segoe UI at all
    EXPECT_STREQ(out[0], L"Segoe UI");
    const Cmm::CStringT<wchar_t> face = GetDefaultUIFontFace();
    EXPECT_TRUE(face == L"Segoe UI" || face == L"Tahoma");
    EXPECT_EQ(GetDefaultUIFontFace(), face);  // decided once
}

TEST(UIFonts, TheKoreanRuleReadsDuiLibsLanguageNotTheModules) {
    // The module's UI language is one of 1033, 2052 and 3076; DuiLib's may be Korean.
    DuiLib::CUIlibApp::SetLangID(1042);
    EXPECT_EQ(UIFontLanguage(), 1042);
    DuiLib::CUIlibApp::SetLangID(0);
    EXPECT_EQ(UIFontLanguage(), static_cast<int>(GetUserDefaultUILanguage()));
}

TEST(Strings, MissingStringIsEmpty) {
    EXPECT_TRUE(LoadResString(999999).IsEmpty());
}

}  // namespace
