#include "UIlib.h"
#include "render/HtmlTextLayout.h"
#include <algorithm>
#include <map>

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

struct Piece {
    std::wstring text;
    HFONT font;
    DWORD color;
    int link;
    int x, width, line;
};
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
    ::DrawTextW(hDC, pstrText, -1, &rc, uStyle | DT_NOPREFIX);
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

void CRenderEngine::DrawHtmlText(HDC hDC, CPaintManagerUI* pManager, RECT& rc, LPCTSTR pstrText, DWORD dwTextColor,
                                 RECT* pLinks, CDuiString* sLinks, int& nLinkRects, int iDefaultFont, UINT uStyle)
{
    int maxLinks = nLinkRects;
    nLinkRects = 0;
    if (!pstrText) return;
    THtmlText html = ParseHtmlText(pstrText);
    FontCache fonts(pManager);
    bool single = (uStyle & DT_SINGLELINE) != 0;
    int width = rc.right - rc.left;
    std::vector<Piece> pieces;
    std::vector<int> lineHeights(1, 0), lineWidths(1, 0);
    int x = 0, line = 0;
    auto newLine = [&]() { ++line; x = 0; lineHeights.push_back(0); lineWidths.push_back(0); };
    for (const THtmlRun& run : html.runs) {
        if (run.newline) { if (!single) newLine(); continue; }
        HFONT f = fonts.Get(run.font >= 0 ? run.font : iDefaultFont, run.bold, run.italic, run.underline);
        HGDIOBJ old = ::SelectObject(hDC, f);
        TEXTMETRIC tm;
        ::GetTextMetrics(hDC, &tm);
        // Split into words so wrapping can break between them.
        size_t i = 0;
        while (i < run.text.size()) {
            size_t j = run.text.find(L' ', i);
            j = (j == std::wstring::npos) ? run.text.size() : j + 1;
            std::wstring word = run.text.substr(i, j - i);
            SIZE ext;
            ::GetTextExtentPoint32W(hDC, word.c_str(), static_cast<int>(word.size()), &ext);
            if (!single && x > 0 && x + ext.cx > width) newLine();
            pieces.push_back({word, f, run.color ? run.color : dwTextColor, run.link, x, ext.cx, line});
            x += ext.cx;
            lineWidths[static_cast<size_t>(line)] = x;
            lineHeights[static_cast<size_t>(line)] = std::max<int>(lineHeights[static_cast<size_t>(line)], tm.tmHeight);
            i = j;
        }
        ::SelectObject(hDC, old);
    }
    int totalH = 0, maxW = 0;
    for (size_t l = 0; l < lineHeights.size(); ++l) { totalH += lineHeights[l]; maxW = std::max(maxW, lineWidths[l]); }
    if (uStyle & DT_CALCRECT) {
        rc.right = rc.left + std::min(maxW, single ? maxW : width);
        rc.bottom = rc.top + totalH;
        return;
    }
    Record(L"html %ld,%ld,%ld,%ld #%08X %s", rc.left, rc.top, rc.right, rc.bottom, dwTextColor, pstrText);
    int top = rc.top;
    if (uStyle & DT_VCENTER) top = rc.top + (rc.bottom - rc.top - totalH) / 2;
    else if (uStyle & DT_BOTTOM) top = rc.bottom - totalH;
    std::vector<int> lineTop(lineHeights.size(), top);
    for (size_t l = 1; l < lineHeights.size(); ++l) lineTop[l] = lineTop[l - 1] + lineHeights[l - 1];
    ::SetBkMode(hDC, TRANSPARENT);
    int saved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, rc.left, rc.top, rc.right, rc.bottom);
    for (const Piece& pc : pieces) {
        int lw = lineWidths[static_cast<size_t>(pc.line)];
        int left = rc.left;
        if (uStyle & DT_CENTER) left += (width - lw) / 2;
        else if (uStyle & DT_RIGHT) left += width - lw;
        RECT r = {left + pc.x, lineTop[static_cast<size_t>(pc.line)], left + pc.x + pc.width,
                  lineTop[static_cast<size_t>(pc.line)] + lineHeights[static_cast<size_t>(pc.line)]};
        HGDIOBJ old = ::SelectObject(hDC, pc.font);
        ::SetTextColor(hDC, ToColorRef(pc.color));
        ::DrawTextW(hDC, pc.text.c_str(), static_cast<int>(pc.text.size()), &r, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX);
        ::SelectObject(hDC, old);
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
