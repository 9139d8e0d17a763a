#pragma once
#include <windows.h>

#include "StdString.h"

// The installer window's paint theme: colours 1..90 (92 means "none"),
// fonts 1..10 made on first use, and the GDI routines the controls share.
namespace GLTheme {
COLORREF Colour(int index);
COLORREF SecondColour(int index);
HFONT Font(int index);
// Text height of a font on `dc` (measured once, kept).
int FontHeight(HDC dc, int index);

void Fill(HDC dc, const RECT& rc, COLORREF colour);
// One-pixel lines: left/top in colour a, right/bottom in b.
void FrameColours(HDC dc, const RECT& rc, COLORREF a, COLORREF b);
// Fill in `fill` unless 92, then left/top lines in colour a, right/bottom in b.
void Frame(HDC dc, const RECT& rc, int fill, int a, int b);
// GradientFill from colour 1 (top/left) to colour 2; bands without msimg32.
void Gradient(HDC dc, const RECT& rc, COLORREF c1, COLORREF c2, bool vertical, int steps);
// Without GradientFill: 2^k solid bands (64 for 64 or more steps, 32, 16,
// 8 above 7, 4 above 3, else 2), colour 1 in the first band, 2 in the last.
void GradientBands(HDC dc, const RECT& rc, COLORREF c1, COLORREF c2, bool vertical, int steps);
// Solid one-pixel pen in colour `index`, made on first use and kept.
HPEN Pen(int index);
// Marked-up text (tags a, b, c, f, h, p, x; see GLMarkupText.h) in rc over
// background colour `backColour` (92: none). Up to *linkCount link hit
// rectangles go to `links` and *linkCount becomes the number found; a link
// under `mouse` is drawn in its hot colour. DT_CALCRECT only measures.
// Returns the font index the text ended in (1 after a closed tag).
int DrawMarkupText(HDC dc, const RECT& rc, const wchar_t* text, int textColour, int backColour, UINT format,
                   int font, RECT* links = nullptr, int* linkCount = nullptr, POINT mouse = {-1, -1});
// Width and height of marked-up text laid out on one line (DC measures).
SIZE MeasureMarkupText(HDC dc, const wchar_t* text, int font);
}  // namespace GLTheme

// String-table text wrapped in "<b>" and "</b>", empty when missing.
CStdString LoadInstallerBoldString(UINT id);
