#include "UIlib.h"
#include "render/HtmlTextLayout.h"
#include <algorithm>
#include <map>
#include <vector>

namespace DuiLib {

namespace {
HFONT FontOf(CPaintManagerUI* pm, int iFont)
{
    if (pm) return pm->GetFont(iFont);
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

COLORREF ToColorRef(DWORD argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

// Fonts derived for bold/italic/underline runs, freed with the cache.
class FontCache {
public:
    FontCache(CPaintManagerUI* pm) : m_pm(pm) {}
    ~FontCache() { for (auto& f : m_made) ::DeleteObject(f.second); }
    HFONT Get(int font, bool bold, bool italic, bool underline)
    {
        HFONT base = FontOf(m_pm, font);
        if (!bold && !italic && !underline) return base;
        int key = (font + 1) * 8 + (bold ? 1 : 0) + (italic ? 2 : 0) + (underline ? 4 : 0);
        auto it = m_made.find(key);
        if (it != m_made.end()) return it->second;
        LOGFONT lf = {};
        ::GetObject(base, sizeof(lf), &lf);
        if (bold) lf.lfWeight = FW_BOLD;
        if (italic) lf.lfItalic = TRUE;
        if (underline) lf.lfUnderline = TRUE;
        HFONT f = ::CreateFontIndirect(&lf);
        m_made[key] = f;
        return f;
    }
private:
    CPaintManagerUI* m_pm;
    std::map<int, HFONT> m_made;
};

// Whether a line can be set glyph by glyph from its measured advances: one
// line of simple left-to-right text (no control characters, no pairs of
// code units, no scripts that join or run right to left).
bool IsSimpleLine(LPCTSTR text, int length)
{
    for (int i = 0; i < length; ++i)
        if (text[i] < 0x20 || text[i] >= 0x0590) return false;
    return length > 0;
}

// Draws one line of simple text that fits its rectangle at the advances the
// measure reports (GetTextExtentExPoint, which DrawText's DT_CALCRECT also
// uses), aligned as DrawText aligns it. A system that places a line's glyphs
// at advances of its own (Wine sets some faces a few pixels wider than it
// measures them) would otherwise draw past the width a label measured for
// its text, and the last letter would be cut off. False when the line is not
// drawn this way.
bool DrawMeasuredLine(HDC hDC, const RECT& rc, LPCTSTR text, UINT style)
{
    if (!(style & DT_SINGLELINE) || (style & (DT_CALCRECT | DT_EXPANDTABS))) return false;
    const int length = static_cast<int>(wcslen(text));
    if (!IsSimpleLine(text, length)) return false;
    std::vector<int> ends(length);
    SIZE size = {0, 0};
    if (!::GetTextExtentExPointW(hDC, text, length, 0, nullptr, ends.data(), &size)) return false;
    const bool clipped = size.cx > rc.right - rc.left;
    if (clipped && (style & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))) return false;
    std::vector<int> advances(length);
    for (int i = 0; i < length; ++i) advances[i] = ends[i] - (i ? ends[i - 1] : 0);
    int x = rc.left;
    if (style & DT_CENTER) x = rc.left + (rc.right - rc.left) / 2 - size.cx / 2;
    else if (style & DT_RIGHT) x = rc.right - size.cx;
    int y = rc.top;
    if (style & DT_VCENTER) y = rc.top + (rc.bottom - rc.top) / 2 - size.cy / 2;
    else if (style & DT_BOTTOM) y = rc.bottom - size.cy;
    const UINT align = ::SetTextAlign(hDC, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ::ExtTextOutW(hDC, x, y, (style & DT_NOCLIP) ? 0 : ETO_CLIPPED, &rc, text, length, advances.data());
    ::SetTextAlign(hDC, align);
    return true;
}

} // namespace

void CRenderEngine::DrawText(HDC hDC, CPaintManagerUI* pManager, RECT& rc, LPCTSTR pstrText, DWORD dwTextColor,
                             int iFont, UINT uStyle)
{
    if (!pstrText) return;
    if (!(uStyle & DT_CALCRECT))
        Record(L"text %ld,%ld,%ld,%ld #%08X %s", rc.left, rc.top, rc.right, rc.bottom, dwTextColor, pstrText);
    HGDIOBJ old = ::SelectObject(hDC, FontOf(pManager, iFont));
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, ToColorRef(dwTextColor));
    if (!DrawMeasuredLine(hDC, rc, pstrText, uStyle)) ::DrawTextW(hDC, pstrText, -1, &rc, uStyle | DT_NOPREFIX);
    ::SelectObject(hDC, old);
}

SIZE CRenderEngine::GetTextSize(HDC hDC, CPaintManagerUI* pManager, LPCTSTR pstrText, int iFont, UINT uStyle)
{
    return NewGetTextSize(hDC, pManager, pstrText, iFont, uStyle | DT_SINGLELINE, 9999);
}

SIZE CRenderEngine::NewGetTextSize(HDC hDC, CPaintManagerUI* pManager, LPCTSTR pstrText, int iFont, UINT uStyle, int maxWidth)
{
    SIZE sz = {0, 0};
    if (!pstrText) return sz;
    HDC dc = hDC ? hDC : (pManager ? pManager->GetPaintDC() : nullptr);
    if (!dc) return sz;
    RECT rc = {0, 0, maxWidth, 9999};
    UINT style = (uStyle & (DT_SINGLELINE | DT_WORDBREAK)) | DT_CALCRECT | DT_NOPREFIX;
    if (!(style & DT_SINGLELINE)) style |= DT_WORDBREAK;
    HGDIOBJ old = ::SelectObject(dc, FontOf(pManager, iFont));
    ::DrawTextW(dc, pstrText, -1, &rc, style);
    ::SelectObject(dc, old);
    sz.cx = rc.right - rc.left;
    sz.cy = rc.bottom - rc.top;
    return sz;
}

namespace {
// A laid-out piece of markup text: a word (or part of a run) or an image.
struct Piece {
    std::wstring text;
    HFONT font = nullptr;
    const TImageInfo* image = nullptr;
    RECT source = {0, 0, 0, 0};   // the image's frame
    DWORD color = 0;
    int link = -1;
    bool selected = false;
    int x = 0, width = 0, height = 0, line = 0;
};

struct Line {
    int height = 0;
    int width = 0;
    int spacing = 0;   // extra pixels below the line (paragraph spacing)
};

// Flows parsed runs into lines: words wrap at the width unless the text is
// single-line; {n} breaks (not on a single line), paragraphs start and end
// on lines of their own.
class HtmlFlow {
public:
    HtmlFlow(HDC dc, CPaintManagerUI* pm, int width, bool single, int defaultFont, DWORD defaultColor)
        : lines(1), m_dc(dc), m_pm(pm), m_fonts(pm), m_width(width), m_single(single), m_font(defaultFont),
          m_color(defaultColor)
    {
        HGDIOBJ old = ::SelectObject(dc, FontOf(pm, defaultFont));
        TEXTMETRIC tm;
        ::GetTextMetrics(dc, &tm);
        ::SelectObject(dc, old);
        m_emptyLine = tm.tmHeight;
    }

    void Add(const THtmlRun& run)
    {
        switch (run.kind) {
        case THtmlRun::NewLine:
            if (!m_single) Break();
            break;
        case THtmlRun::Paragraph:
            if (lines.back().width > 0 || LineHasPieces()) Break();
            break;
        case THtmlRun::Indent:
            m_x += Px(run.indent);
            lines.back().width = std::max(lines.back().width, m_x);
            break;
        case THtmlRun::Image:
            AddImage(run);
            break;
        case THtmlRun::Text:
            AddText(run);
            break;
        }
    }

    int TotalHeight() const
    {
        int h = 0;
        for (size_t l = 0; l < lines.size(); ++l) h += lines[l].height + (l + 1 < lines.size() ? lines[l].spacing : 0);
        return h;
    }
    int MaxWidth() const
    {
        int w = 0;
        for (const Line& l : lines) w = std::max(w, l.width);
        return w;
    }

    std::vector<Piece> pieces;
    std::vector<Line> lines;

private:
    int Px(int logical) const { return m_pm ? m_pm->ScalePixel(logical) : logical; }
    bool LineHasPieces() const { return !pieces.empty() && pieces.back().line == static_cast<int>(lines.size()) - 1; }
    void Break()
    {
        // A line left empty ("{n}{n}") is as high as a line of text.
        if (lines.back().height == 0) lines.back().height = m_emptyLine;
        lines.emplace_back();
        m_x = 0;
    }
    // Puts a piece at the pen, on the next line when it does not fit.
    void Place(Piece piece, const THtmlRun& run)
    {
        if (!m_single && m_x > 0 && m_x + piece.width > m_width) Break();
        Line& line = lines.back();
        piece.x = m_x;
        piece.line = static_cast<int>(lines.size()) - 1;
        piece.link = run.link;
        piece.selected = run.selected;
        m_x += piece.width;
        line.width = std::max(line.width, m_x);
        line.height = std::max({line.height, piece.height, Px(run.lineHeight)});
        line.spacing = std::max(line.spacing, Px(run.lineSpacing));
        pieces.push_back(std::move(piece));
    }
    void AddText(const THtmlRun& run)
    {
        HFONT f = m_fonts.Get(run.font >= 0 ? run.font : m_font, run.bold, run.italic, run.underline);
        HGDIOBJ old = ::SelectObject(m_dc, f);
        TEXTMETRIC tm;
        ::GetTextMetrics(m_dc, &tm);
        // Words, so that wrapping can break between them.
        for (size_t i = 0; i < run.text.size();) {
            size_t j = run.text.find(L' ', i);
            j = (j == std::wstring::npos) ? run.text.size() : j + 1;
            Piece piece;
            piece.text = run.text.substr(i, j - i);
            SIZE ext;
            ::GetTextExtentPoint32W(m_dc, piece.text.c_str(), static_cast<int>(piece.text.size()), &ext);
            piece.font = f;
            // A link stands out in the manager's link colour unless the
            // markup gives its own.
            DWORD plain = m_color;
            if (run.link >= 0 && m_pm && m_pm->GetDefaultLinkFontColor()) plain = m_pm->GetDefaultLinkFontColor();
            piece.color = run.color ? run.color : plain;
            piece.width = ext.cx;
            piece.height = tm.tmHeight;
            Place(std::move(piece), run);
            i = j;
        }
        ::SelectObject(m_dc, old);
    }
    void AddImage(const THtmlRun& run)
    {
        const TImageInfo* img =
            m_pm ? m_pm->GetImageEx(run.text.c_str(), run.resType.empty() ? nullptr : run.resType.c_str()) : nullptr;
        if (!img || !img->hBitmap || run.frames <= 0) return;
        int frameWidth = img->nX / run.frames;
        if (frameWidth <= 0) return;
        Piece piece;
        piece.image = img;
        piece.source = {run.frame * frameWidth, 0, (run.frame + 1) * frameWidth, img->nY};
        piece.width = frameWidth;
        piece.height = img->nY;
        Place(std::move(piece), run);
    }

    HDC m_dc;
    CPaintManagerUI* m_pm;
    FontCache m_fonts;
    int m_width;
    bool m_single;
    int m_font;
    DWORD m_color;
    int m_emptyLine = 0;
    int m_x = 0;
};
} // namespace

void CRenderEngine::DrawHtmlText(HDC hDC, CPaintManagerUI* pManager, RECT& rc, LPCTSTR pstrText, DWORD dwTextColor,
                                 RECT* pLinks, CDuiString* sLinks, int& nLinkRects, int iDefaultFont, UINT uStyle)
{
    int maxLinks = nLinkRects;
    nLinkRects = 0;
    if (!pstrText) return;
    THtmlText html = ParseHtmlText(pstrText);
    bool single = (uStyle & DT_SINGLELINE) != 0;
    int width = rc.right - rc.left;
    HtmlFlow flow(hDC, pManager, width, single, iDefaultFont, dwTextColor);
    for (const THtmlRun& run : html.runs) flow.Add(run);
    int totalH = flow.TotalHeight();
    if (uStyle & DT_CALCRECT) {
        int maxW = flow.MaxWidth();
        rc.right = rc.left + (single ? maxW : std::min(maxW, width));
        rc.bottom = rc.top + totalH;
        return;
    }
    Record(L"html %ld,%ld,%ld,%ld #%08X %s", rc.left, rc.top, rc.right, rc.bottom, dwTextColor, pstrText);
    int top = rc.top;
    if (uStyle & DT_VCENTER) top = rc.top + (rc.bottom - rc.top - totalH) / 2;
    else if (uStyle & DT_BOTTOM) top = rc.bottom - totalH;
    std::vector<int> lineTop(flow.lines.size(), top);
    for (size_t l = 1; l < flow.lines.size(); ++l)
        lineTop[l] = lineTop[l - 1] + flow.lines[l - 1].height + flow.lines[l - 1].spacing;
    DWORD selectedBk = pManager ? pManager->GetDefaultSelectedBkColor() : 0xFFBAE4FF;
    ::SetBkMode(hDC, TRANSPARENT);
    int saved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, rc.left, rc.top, rc.right, rc.bottom);
    for (const Piece& pc : flow.pieces) {
        const Line& line = flow.lines[static_cast<size_t>(pc.line)];
        int left = rc.left;
        if (uStyle & DT_CENTER) left += (width - line.width) / 2;
        else if (uStyle & DT_RIGHT) left += width - line.width;
        int lineY = lineTop[static_cast<size_t>(pc.line)];
        RECT r = {left + pc.x, lineY, left + pc.x + pc.width, lineY + line.height};
        if (pc.selected) DrawColor(hDC, r, selectedBk);
        if (pc.image) {
            // Images stand on the line's foot, as the text does.
            RECT dest = {r.left, r.bottom - pc.height, r.right, r.bottom};
            DrawImage(hDC, pc.image->hBitmap, dest, rc, pc.source, RECT{0, 0, 0, 0}, pc.image->bAlpha);
        } else {
            HGDIOBJ old = ::SelectObject(hDC, pc.font);
            ::SetTextColor(hDC, ToColorRef(pc.color));
            // A glyph's ink may pass its advance (slant, emboldening): only
            // the text box clips, never the piece's own width.
            ::DrawTextW(hDC, pc.text.c_str(), static_cast<int>(pc.text.size()), &r,
                        DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX | DT_NOCLIP);
            ::SelectObject(hDC, old);
        }
        if (pc.link >= 0 && pLinks && nLinkRects < maxLinks) {
            // Consecutive pieces of one link on one line share a rectangle.
            if (nLinkRects > 0 && sLinks && sLinks[nLinkRects - 1] == html.links[static_cast<size_t>(pc.link)].c_str() &&
                pLinks[nLinkRects - 1].top == r.top && pLinks[nLinkRects - 1].right == r.left) {
                pLinks[nLinkRects - 1].right = r.right;
            } else {
                pLinks[nLinkRects] = r;
                if (sLinks) sLinks[nLinkRects] = html.links[static_cast<size_t>(pc.link)].c_str();
                ++nLinkRects;
            }
        }
    }
    ::RestoreDC(hDC, saved);
}

} // namespace DuiLib
