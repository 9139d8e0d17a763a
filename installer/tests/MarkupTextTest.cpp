// The marked-up text painter: runs, rules and link rectangles from a table
// of markup strings measured with fixed widths, plus a few painted pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GLMarkupText.h"
#include "GLTheme.h"

namespace {

// 6 pixels a character (bold 7), lines 14 high (font 6: 16).
class FixedMeasure : public IGLTextMeasure {
public:
    int Width(int font, const wchar_t*, int n) const override { return n * (font == 2 ? 7 : 6); }
    int Height(int font) const override { return font == 6 ? 16 : 14; }
};

const COLORREF kText = RGB(0x11, 0x11, 0x11);

// "text|font|l,t,r,b[|#rrggbb]" per run, "h l-r@y" per rule, "L n:l,t,r,b" per link.
std::string Describe(const GLMarkupLayout& layout) {
    std::string out;
    char buf[160];
    for (const GLMarkupRun& r : layout.runs) {
        std::string text(r.text.begin(), r.text.end());
        snprintf(buf, sizeof buf, "%s|%d|%ld,%ld,%ld,%ld", text.c_str(), r.font, r.rc.left, r.rc.top, r.rc.right,
                 r.rc.bottom);
        out += (out.empty() ? "" : " ") + std::string(buf);
        if (r.colour != kText) {
            snprintf(buf, sizeof buf, "|#%02x%02x%02x", GetRValue(r.colour), GetGValue(r.colour), GetBValue(r.colour));
            out += buf;
        }
    }
    for (const GLMarkupRule& h : layout.rules) {
        snprintf(buf, sizeof buf, " h%d-%d@%d", h.left, h.right, h.y);
        out += buf;
    }
    for (const GLMarkupLink& l : layout.links) {
        snprintf(buf, sizeof buf, " L%d:%ld,%ld,%ld,%ld", l.link, l.rc.left, l.rc.top, l.rc.right, l.rc.bottom);
        out += buf;
    }
    return out;
}

}  // namespace

TEST(InstallerMarkupText, LayoutTable) {
    const UINT S = DT_SINGLELINE;
    struct Case {
        const wchar_t* text;
        RECT rc;
        UINT format;
        POINT mouse;
        const char* expected;
    } cases[] = {
        {L"ab<b>cd</b>e", {0, 0, 100, 20}, S, {-1, -1}, "ab|1|0,0,12,14 cd|2|12,0,26,14 e|1|26,0,32,14"},
        {L"abcd", {0, 0, 100, 20}, S | DT_VCENTER | DT_CENTER, {-1, -1}, "abcd|1|38,3,62,17"},
        {L"ab", {0, 0, 100, 20}, S | DT_RIGHT, {-1, -1}, "ab|1|88,0,100,14"},
        // wrapping at the right edge, by character and at the last blank
        {L"abcdefg", {0, 0, 30, 100}, 0, {-1, -1}, "abcde|1|0,0,30,14 fg|1|0,14,12,28"},
        {L"ab cdef", {0, 0, 40, 100}, DT_WORDBREAK, {-1, -1}, "ab |1|0,0,18,14 cdef|1|0,14,24,28"},
        {L"abcde  fg", {0, 0, 30, 100}, 0, {-1, -1}, "abcde|1|0,0,30,14 fg|1|0,14,12,28"},
        // single-line text stops at the edge or at "\n"
        {L"abcdefghij", {0, 0, 40, 20}, S, {-1, -1}, "abcdef|1|0,0,36,14"},
        {L"abcdefghij", {0, 0, 40, 20}, S | DT_END_ELLIPSIS, {-1, -1}, "abcd|1|0,0,24,14 ...|1|30,0,48,14"},
        {L"abcdefgh", {0, 0, 30, 20}, DT_END_ELLIPSIS, {-1, -1}, "abc|1|0,0,18,14 ...|1|20,0,38,14"},
        {L"ab\ncd", {0, 0, 100, 100}, 0, {-1, -1}, "ab|1|0,0,12,14 cd|1|0,14,12,28"},
        {L"ab\ncd", {0, 0, 100, 100}, S, {-1, -1}, "ab|1|0,0,12,14"},
        // paragraph, indent, rule
        {L"ab<p>cd", {0, 0, 100, 100}, 0, {-1, -1}, "ab|1|0,0,12,14 cd|1|0,19,12,33"},
        {L"a<x 20>b", {0, 0, 100, 100}, 0, {-1, -1}, "a|1|0,0,6,14 b|1|20,0,26,14"},
        {L"ab<h>cd", {0, 0, 100, 100}, 0, {-1, -1}, "ab|1|0,0,12,14 cd|1|0,14,12,28 h12-100@7"},
        // colours by value and by theme index, fonts by index
        {L"a<c #ff0000>b</c>c", {0, 0, 100, 20}, S, {-1, -1},
         "a|1|0,0,6,14 b|1|6,0,12,14|#ff0000 c|1|12,0,18,14"},
        {L"a<c 81>b", {0, 0, 100, 20}, S, {-1, -1}, "a|1|0,0,6,14 b|1|6,0,12,14|#000064"},
        {L"a<f 6>b</f>c", {0, 0, 100, 20}, S, {-1, -1}, "a|1|0,0,6,14 b|6|6,0,12,16 c|1|12,0,18,14"},
        // links: font 5, colour 81, 82 under the mouse, one rectangle per line
        {L"go <a>here</a> now", {0, 0, 100, 20}, S, {-1, -1},
         "go |1|0,0,18,14 here|5|18,0,42,14|#000064  now|1|42,0,66,14 L0:18,0,42,14"},
        {L"go <a>here</a> now", {0, 0, 100, 20}, S, {20, 5},
         "go |1|0,0,18,14 here|5|18,0,42,14|#0000ff  now|1|42,0,66,14 L0:18,0,42,14"},
        {L"ab<a>cdefg</a>", {0, 0, 30, 100}, 0, {-1, -1},
         "ab|1|0,0,12,14 cde|5|12,0,30,14|#000064 fg|5|0,14,12,28|#000064 L0:12,0,30,14 L0:0,14,12,28"},
        // "&" underlines the next character unless shown
        {L"&Retry", {0, 0, 100, 20}, S, {-1, -1}, "_|1|0,0,0,14 Retry|1|0,0,30,14"},
        {L"&Retry", {0, 0, 100, 20}, S | DT_NOPREFIX, {-1, -1}, "&Retry|1|0,0,36,14"},
        // what is not a tag stays text
        {L"a<B>c", {0, 0, 100, 20}, S, {-1, -1}, "a<B>c|1|0,0,30,14"},
        {L"x <b", {0, 0, 100, 20}, S, {-1, -1}, "x <b|1|0,0,24,14"},
        {L"", {0, 0, 100, 20}, S, {-1, -1}, ""},
    };
    for (const Case& c : cases) {
        GLMarkupLayout layout = LayoutMarkupText(FixedMeasure(), c.rc, c.text, kText, c.format, 1, c.mouse);
        std::wstring w(c.text);
        EXPECT_EQ(Describe(layout), c.expected) << std::string(w.begin(), w.end());
    }
}

TEST(InstallerMarkupText, EndFontAfterTags) {
    EXPECT_EQ(LayoutMarkupText(FixedMeasure(), {0, 0, 200, 20}, L"<b>Installing...</b>", kText, DT_SINGLELINE, 1).endFont, 1);
    EXPECT_EQ(LayoutMarkupText(FixedMeasure(), {0, 0, 200, 20}, L"<b>Open", kText, DT_SINGLELINE, 1).endFont, 2);
    EXPECT_EQ(LayoutMarkupText(FixedMeasure(), {0, 0, 200, 20}, L"<f 7>x", kText, DT_SINGLELINE, 1).endFont, 7);
}

// A long bold status text in the wide status label (word break, as for a
// full disk) goes over two lines with the real fonts and stays inside.
TEST(InstallerMarkupText, LongStatusWrapsInTheWideLabel) {
    HDC dc = CreateCompatibleDC(nullptr);
    RECT wide = {40, 10, 514, 60};
    GLMarkupLayout layout = LayoutMarkupText(
        GLDcTextMeasure(dc), wide,
        L"<b>There is not enough space on the disk to install the program. Free some space and try again.</b>",
        kText, DT_WORDBREAK | DT_VCENTER, 1);
    ASSERT_GE(layout.runs.size(), 2u);
    EXPECT_GT(layout.runs.back().rc.top, layout.runs.front().rc.top);
    EXPECT_EQ(layout.runs.back().rc.left, 40);
    const GLMarkupRun* lastOnFirstLine = &layout.runs.front();
    for (const GLMarkupRun& r : layout.runs)
        if (r.rc.top == layout.runs.front().rc.top) lastOnFirstLine = &r;
    EXPECT_EQ(lastOnFirstLine->text.back(), L' ');  // broken at a blank, not inside a word
    EXPECT_NE(layout.runs.back().text.front(), L' ');
    for (const GLMarkupRun& r : layout.runs) {
        EXPECT_EQ(r.font, 2);
        EXPECT_LE(r.rc.right, 514);
    }
    EXPECT_FALSE(layout.cut);
    DeleteDC(dc);
}

// Painted on a memory bitmap with the theme's real fonts: the rule in
// colour 87, the link's underline in 81 (82 under the mouse), its hit
// rectangle reported; the banded gradient.
TEST(InstallerMarkupText, PaintsRulesAndLinks) {
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 200, -60, 1, 32, BI_RGB};
    HDC dc = CreateCompatibleDC(nullptr);
    DWORD* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    auto has = [&](COLORREF c) {
        DWORD want = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        for (int i = 0; i < 200 * 60; ++i)
            if ((bits[i] & 0xffffff) == want) return true;
        return false;
    };
    int h = GLTheme::FontHeight(dc, 1);
    GLTheme::DrawMarkupText(dc, {0, 0, 200, 60}, L"<h>", 90, 62, 0, 1);
    EXPECT_EQ(bits[(h / 2) * 200 + 100] & 0xffffff, 0x919277u);  // RGB(145,146,119)
    EXPECT_EQ(bits[(h / 2 + 2) * 200 + 100] & 0xffffff, 0xffffffu);

    RECT links[2] = {};
    int count = 2;
    GLTheme::DrawMarkupText(dc, {0, 0, 200, 60}, L"<a>Support</a>", 90, 62, DT_SINGLELINE, 1, links, &count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(links[0].left, 0);
    EXPECT_GT(links[0].right, 20);
    EXPECT_TRUE(has(RGB(0, 0, 100)));
    EXPECT_FALSE(has(RGB(0, 0, 255)));
    count = 2;
    GLTheme::DrawMarkupText(dc, {0, 0, 200, 60}, L"<a>Support</a>", 90, 62, DT_SINGLELINE, 1, links, &count, {5, 5});
    EXPECT_TRUE(has(RGB(0, 0, 255)));
    EXPECT_FALSE(has(RGB(0, 0, 100)));

    // Without GradientFill: 4 bands for 5 steps, colour 1 on top, 2 at the bottom.
    GLTheme::GradientBands(dc, {0, 0, 200, 40}, RGB(0, 0, 0), RGB(0, 0, 90), true, 5);
    EXPECT_EQ(bits[5 * 200 + 50] & 0xffffff, 0u);
    EXPECT_EQ(bits[15 * 200 + 50] & 0xffffff, 30u);
    EXPECT_EQ(bits[25 * 200 + 50] & 0xffffff, 60u);
    EXPECT_EQ(bits[35 * 200 + 50] & 0xffffff, 90u);
    GLTheme::GradientBands(dc, {0, 0, 200, 40}, RGB(0, 0, 0), RGB(0, 0, 63), false, 64);
    EXPECT_EQ(bits[5 * 200 + 0] & 0xffffff, 0u);
    EXPECT_EQ(bits[5 * 200 + 199] & 0xffffff, 63u);

    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}
