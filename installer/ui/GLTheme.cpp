#include "GLTheme.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "CInstallerManager.h"
#include "GLMarkupText.h"

namespace {

struct Entry { COLORREF c1, c2; };

Entry ColourEntry(int index) {
    switch (index) {
    case 3: return {RGB(238, 238, 238), 0};
    case 29: return {RGB(250, 250, 252), RGB(215, 215, 227)};
    case 30: return {RGB(248, 248, 248), RGB(214, 214, 214)};
    case 31: return {RGB(215, 215, 227), RGB(250, 250, 252)};
    case 32: return {RGB(0, 0, 0), 0};
    case 33: return {RGB(55, 55, 55), 0};
    case 35: case 38: return {RGB(204, 204, 204), 0};
    case 36: case 37: return {RGB(123, 158, 189), 0};
    case 39: return {RGB(140, 140, 140), 0};
    case 62: case 89: return {RGB(255, 255, 255), 0};
    case 69: return {RGB(114, 136, 172), 0};
    case 71: return {RGB(171, 192, 231), 0};
    case 72: return {RGB(0, 55, 122), 0};
    case 81: return {RGB(0, 0, 100), 0};
    case 82: return {RGB(0, 0, 255), 0};
    case 87: return {RGB(145, 146, 119), 0};
    case 88: return {RGB(195, 196, 179), 0};
    case 90: return {RGB(55, 55, 55), 0};
    default: return {RGB(128, 128, 128), RGB(128, 128, 128)};
    }
}

HFONT g_fonts[11] = {};
int g_heights[11] = {};

HFONT MakeFont(int index) {
    LOGFONTW lf = {};
    if (index != 4) {
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        wcscpy(lf.lfFaceName, L"Tahoma");
        lf.lfHeight = -12;
    }
    switch (index) {
    case 2: lf.lfWeight += 700; break;
    case 5: lf.lfUnderline = TRUE; break;
    case 6: lf.lfWeight += 700; lf.lfHeight = -14; break;
    case 7: lf.lfWeight += 700; lf.lfHeight = -18; break;
    case 8: lf.lfHeight = -16; break;
    case 9: lf.lfHeight = -14; break;
    case 10: lf.lfHeight = -11; break;
    default: break;
    }
    return CreateFontIndirectW(&lf);
}

}  // namespace

namespace GLTheme {

COLORREF Colour(int index) { return index >= 1 && index <= 90 ? ColourEntry(index).c1 : 0; }
COLORREF SecondColour(int index) { return index >= 1 && index <= 90 ? ColourEntry(index).c2 : 0; }

HFONT Font(int index) {
    if (index < 1 || index > 10) return nullptr;
    if (!g_fonts[index]) g_fonts[index] = MakeFont(index);
    return g_fonts[index];
}

int FontHeight(HDC dc, int index) {
    if (index < 1 || index > 10) return 0;
    if (!g_heights[index]) {
        HGDIOBJ old = SelectObject(dc, Font(index));
        TEXTMETRICW tm = {};
        GetTextMetricsW(dc, &tm);
        SelectObject(dc, old);
        g_heights[index] = tm.tmHeight;
    }
    return g_heights[index];
}

void Fill(HDC dc, const RECT& rc, COLORREF colour) {
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
}

void Frame(HDC dc, const RECT& rc, int fill, int a, int b) {
    if (fill != 92) Fill(dc, rc, Colour(fill));
    FrameColours(dc, rc, Colour(a), Colour(b));
}

void FrameColours(HDC dc, const RECT& rc, COLORREF a, COLORREF b) {
    RECT l = {rc.left, rc.top, rc.left + 1, rc.bottom}, t = {rc.left, rc.top, rc.right, rc.top + 1};
    RECT r = {rc.right - 1, rc.top, rc.right, rc.bottom}, d = {rc.left, rc.bottom - 1, rc.right, rc.bottom};
    Fill(dc, l, a);
    Fill(dc, t, a);
    Fill(dc, r, b);
    Fill(dc, d, b);
}

void Gradient(HDC dc, const RECT& rc, COLORREF c1, COLORREF c2, bool vertical, int steps) {
    typedef BOOL(WINAPI * GradientFn)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);
    static GradientFn fn = [] {
        HMODULE m = LoadLibraryW(L"msimg32.dll");
        return m ? reinterpret_cast<GradientFn>(GetProcAddress(m, "GradientFill")) : nullptr;
    }();
    if (fn) {
        TRIVERTEX v[2] = {{rc.left, rc.top, (COLOR16)(GetRValue(c1) << 8), (COLOR16)(GetGValue(c1) << 8),
                           (COLOR16)(GetBValue(c1) << 8), 0xff00},
                          {rc.right, rc.bottom, (COLOR16)(GetRValue(c2) << 8), (COLOR16)(GetGValue(c2) << 8),
                           (COLOR16)(GetBValue(c2) << 8), 0xff00}};
        GRADIENT_RECT g = {0, 1};
        if (fn(dc, v, 2, &g, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H)) return;
    }
    GradientBands(dc, rc, c1, c2, vertical, steps);
}

void GradientBands(HDC dc, const RECT& rc, COLORREF c1, COLORREF c2, bool vertical, int steps) {
    int bands = steps >= 64 ? 64 : steps >= 32 ? 32 : steps >= 16 ? 16 : steps > 7 ? 8 : steps > 3 ? 4 : 2;
    int span = vertical ? rc.bottom - rc.top : rc.right - rc.left;
    for (int i = 0; i < bands; ++i) {
        int a = i * span / bands, b = (i + 1) * span / bands;
        RECT band = vertical ? RECT{rc.left, rc.top + a, rc.right, rc.top + b} : RECT{rc.left + a, rc.top, rc.left + b, rc.bottom};
        int k = bands - 1 - i;  // colour 2 in the last band
        auto mix = [&](int x, int y) { return x + (y - x) * (bands - 1 - k) / (bands > 1 ? bands - 1 : 1); };
        Fill(dc, band, RGB(mix(GetRValue(c1), GetRValue(c2)), mix(GetGValue(c1), GetGValue(c2)), mix(GetBValue(c1), GetBValue(c2))));
    }
}

HPEN Pen(int index) {
    static HPEN pens[91] = {};
    if (index < 1 || index > 90) return static_cast<HPEN>(GetStockObject(BLACK_PEN));
    if (!pens[index]) pens[index] = CreatePen(PS_SOLID, 1, Colour(index));
    return pens[index];
}

int DrawMarkupText(HDC dc, const RECT& rc, const wchar_t* text, int textColour, int backColour, UINT format, int font,
                   RECT* links, int* linkCount, POINT mouse) {
    if (IsRectEmpty(&rc)) return font;
    GLMarkupLayout layout = LayoutMarkupText(GLDcTextMeasure(dc), rc, text, Colour(textColour), format, font, mouse);
    if (linkCount) {
        int n = std::min(*linkCount, (int)layout.links.size());
        for (int i = 0; i < n && links; ++i) links[i] = layout.links[i].rc;
        *linkCount = (int)layout.links.size();
    }
    if (format & DT_CALCRECT) return layout.endFont;
    int saved = SaveDC(dc);
    if (backColour != 92) Fill(dc, rc, Colour(backColour));
    IntersectClipRect(dc, rc.left, rc.top, rc.right, rc.bottom);
    SetBkMode(dc, TRANSPARENT);
    for (const GLMarkupRun& run : layout.runs) {
        SelectObject(dc, Font(run.font));
        SetTextColor(dc, run.colour);
        TextOutW(dc, run.rc.left, run.rc.top, run.text.c_str(), (int)run.text.size());
    }
    SelectObject(dc, Pen(87));
    for (const GLMarkupRule& rule : layout.rules) {
        MoveToEx(dc, rule.left, rule.y, nullptr);
        LineTo(dc, rule.right, rule.y);
    }
    RestoreDC(dc, saved);
    return layout.endFont;
}

SIZE MeasureMarkupText(HDC dc, const wchar_t* text, int font) {
    RECT wide = {0, 0, 0x7fff, 0x7fff};
    GLMarkupLayout layout = LayoutMarkupText(GLDcTextMeasure(dc), wide, text, 0, DT_SINGLELINE, font);
    SIZE size = {0, FontHeight(dc, font)};
    for (const GLMarkupRun& run : layout.runs) {
        size.cx = std::max(size.cx, run.rc.right);
        size.cy = std::max(size.cy, run.rc.bottom);
    }
    return size;
}

}  // namespace GLTheme

CStdString LoadInstallerBoldString(UINT id) {
    CStdString s = LoadInstallerString(id);
    if (s.IsEmpty()) return s;
    return CStdString(L"<b>") + s.GetData() + L"</b>";
}
