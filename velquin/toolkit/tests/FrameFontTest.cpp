// The fonts the system draws windows' frames with are there: a captioned
// window's minimize, maximize and close buttons are symbols of the Marlett
// font, which the machine's prefix must provide (without it they read as
// the letters "0", "1" and "r").
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

TEST(FrameFont, TheCaptionButtonsSymbolFontIsInstalled) {
    LOGFONTW want = {};
    want.lfHeight = -16;
    want.lfCharSet = SYMBOL_CHARSET;
    wcscpy(want.lfFaceName, L"Marlett");
    HFONT font = ::CreateFontIndirectW(&want);
    ASSERT_NE(font, nullptr);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    ::GetTextFaceW(dc, LF_FACESIZE, face);
    // The close symbol ("r") is a glyph of that font itself.
    WORD glyph = 0xFFFF;
    ::GetGlyphIndicesW(dc, L"r", 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(font);
    EXPECT_EQ(std::wstring(face), L"Marlett");
    EXPECT_NE(glyph, 0xFFFF);
}
