#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Measures text for the marked-up text layout; the painter measures on a
// DC, tests may measure with fixed widths.
class IGLTextMeasure {
public:
    virtual ~IGLTextMeasure() = default;
    // Width of n characters of s in theme font `font`.
    virtual int Width(int font, const wchar_t* s, int n) const = 0;
    // Line height of theme font `font`.
    virtual int Height(int font) const = 0;
};

// Measures with the theme's fonts selected into a DC.
class GLDcTextMeasure : public IGLTextMeasure {
public:
    explicit GLDcTextMeasure(HDC dc) : m_dc(dc) {}
    int Width(int font, const wchar_t* s, int n) const override;
    int Height(int font) const override;

private:
    HDC m_dc;
};

// One piece of text drawn at rc.left/rc.top in one font and colour.
struct GLMarkupRun {
    std::wstring text;
    int font = 1;
    COLORREF colour = 0;
    int link = -1;     // index of the <a> it belongs to, -1 for none
    RECT rc = {};
};

struct GLMarkupRule { int left, right, y; };
struct GLMarkupLink { int link; RECT rc; };

struct GLMarkupLayout {
    std::vector<GLMarkupRun> runs;
    std::vector<GLMarkupRule> rules;   // <h> lines, drawn in pen 87
    std::vector<GLMarkupLink> links;   // hit rectangles, one per link piece on a line
    int endFont = 1;                   // font the text ended in
    bool cut = false;                  // text did not fit and was stopped
};

// Lays out marked-up text in rc (format: DT_SINGLELINE, DT_VCENTER,
// DT_CENTER, DT_RIGHT, DT_WORDBREAK, DT_END_ELLIPSIS, DT_NOPREFIX). Link runs
// take colour 82 when `mouse` lies in one of their rectangles, else 81.
GLMarkupLayout LayoutMarkupText(const IGLTextMeasure& measure, const RECT& rc, const wchar_t* text,
                                COLORREF textColour, UINT format, int font, POINT mouse = {-1, -1});
