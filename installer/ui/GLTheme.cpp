#include "GLTheme.h"

#include <cwchar>
#include <string>

#include "CInstallerManager.h"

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

int ParseColour(const std::wstring& arg, COLORREF* out) {
    if (!arg.empty() && arg[0] == L'#' && arg.size() >= 7) {
        unsigned long v = wcstoul(arg.substr(1, 6).c_str(), nullptr, 16);
        *out = RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
        return 1;
    }
    *out = GLTheme::Colour(_wtoi(arg.c_str()));
    return 1;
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
    RECT l = {rc.left, rc.top, rc.left + 1, rc.bottom}, t = {rc.left, rc.top, rc.right, rc.top + 1};
    RECT r = {rc.right - 1, rc.top, rc.right, rc.bottom}, d = {rc.left, rc.bottom - 1, rc.right, rc.bottom};
    Fill(dc, l, Colour(a));
    Fill(dc, t, Colour(a));
    Fill(dc, r, Colour(b));
    Fill(dc, d, Colour(b));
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

int DrawMarkupText(HDC dc, const RECT& rc, const wchar_t* text, int textColour, int backColour, UINT format, int font) {
    if (IsRectEmpty(&rc)) return font;
    if (backColour != 92) Fill(dc, rc, Colour(backColour));
    // Split into runs of plain text with their font and colour.
    std::wstring plain;
    std::wstring s = text ? text : L"";
    int currentFont = font;
    COLORREF colour = Colour(textColour);
    int boldRuns = 0;
    for (size_t i = 0; i < s.size();) {
        if (s[i] == L'<' && i + 2 < s.size() && ((s[i + 1] >= L'a' && s[i + 1] <= L'z' && (s[i + 2] == L' ' || s[i + 2] == L'>')) || s[i + 1] == L'/')) {
            size_t end = s.find(L'>', i);
            if (end == std::wstring::npos) break;
            std::wstring tag = s.substr(i + 1, end - i - 1);
            if (tag == L"b") { currentFont = 2; ++boldRuns; }
            else if (tag.size() > 2 && tag[0] == L'f') currentFont = _wtoi(tag.c_str() + 2);
            else if (tag.size() > 2 && tag[0] == L'c') ParseColour(tag.substr(2), &colour);
            else if (tag == L"a") currentFont = 5;
            else if (tag == L"/b" || tag == L"/f" || tag == L"/a") currentFont = 1;
            else if (tag == L"/c") colour = Colour(textColour);
            i = end + 1;
            continue;
        }
        plain += s[i++];
    }
    HGDIOBJ old = SelectObject(dc, Font(boldRuns ? 2 : font));
    int mode = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    RECT box = rc;
    DrawTextW(dc, plain.c_str(), (int)plain.size(), &box, format);
    SetBkMode(dc, mode);
    SelectObject(dc, old);
    return currentFont;
}

}  // namespace GLTheme

CStdString LoadInstallerBoldString(UINT id) {
    CStdString s = LoadInstallerString(id);
    if (s.IsEmpty()) return s;
    return CStdString(L"<b>") + s.GetData() + L"</b>";
}
