#include "GLMarkupText.h"

#include <algorithm>
#include <cwchar>

#include "GLTheme.h"

int GLDcTextMeasure::Width(int font, const wchar_t* s, int n) const {
    if (n <= 0) return 0;
    HGDIOBJ old = SelectObject(m_dc, GLTheme::Font(font));
    SIZE size = {};
    GetTextExtentPoint32W(m_dc, s, n, &size);
    SelectObject(m_dc, old);
    return size.cx;
}

int GLDcTextMeasure::Height(int font) const { return GLTheme::FontHeight(m_dc, font); }

namespace {

// "#rrggbb" or a theme colour index.
COLORREF ParseColour(const std::wstring& arg) {
    if (arg.size() >= 7 && arg[0] == L'#') {
        unsigned long v = wcstoul(arg.substr(1, 6).c_str(), nullptr, 16);
        return RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
    }
    return GLTheme::Colour(_wtoi(arg.c_str()));
}

// Walks the text once, placing characters run by run and line by line.
class Layouter {
public:
    Layouter(const IGLTextMeasure& m, const RECT& rc, COLORREF colour, UINT format, int font)
        : m_m(m), m_rc(rc), m_textColour(colour), m_colour(colour), m_format(format), m_font(font),
          m_x(rc.left), m_y(rc.top) {}

    GLMarkupLayout Run(const wchar_t* text, POINT mouse) {
        for (const wchar_t* p = text ? text : L""; *p && !m_out.cut;) p = Step(p);
        m_out.endFont = m_font;
        if (m_format & DT_SINGLELINE) Align();
        CollectLinks(mouse);
        return m_out;
    }

private:
    bool Single() const { return (m_format & DT_SINGLELINE) != 0; }

    // Handles a tag or one character; returns where to go on.
    const wchar_t* Step(const wchar_t* p) {
        if (p[0] == L'<' && p[1] == L'/' && p[2] >= L'a' && p[2] <= L'z' && p[3] == L'>') {
            Close(p[2]);
            return p + 4;
        }
        if (p[0] == L'<' && p[1] >= L'a' && p[1] <= L'z' && (p[2] == L' ' || p[2] == L'>')) {
            const wchar_t* end = wcschr(p, L'>');
            if (end) {
                Open(p[1], p[2] == L' ' ? std::wstring(p + 3, end) : std::wstring());
                return end + 1;
            }
        }
        Char(*p);
        return p + 1;
    }

    void Open(wchar_t tag, const std::wstring& arg) {
        switch (tag) {
        case L'a': m_link = m_links++; m_font = 5; break;
        case L'b': m_font = 2; break;
        case L'c': m_colour = ParseColour(arg); break;
        case L'f': m_font = _wtoi(arg.c_str()); break;
        case L'h':
            m_out.rules.push_back({m_x, (int)m_rc.right, m_y + LineHeight() / 2});
            if (Single()) m_x = m_rc.right;
            else NewLine(0);
            break;
        case L'p': NewLine(5); break;
        case L'x': m_x = m_rc.left + _wtoi(arg.c_str()); break;
        default: break;
        }
    }

    void Close(wchar_t tag) {
        if (tag == L'a' || tag == L'b' || tag == L'f') m_font = 1;
        if (tag == L'a' || tag == L'c') m_colour = m_textColour;
        if (tag == L'a') m_link = -1;
    }

    int LineHeight() const { return std::max(m_lineHeight, m_m.Height(m_font)); }

    void Char(wchar_t c) {
        if (c == L'\n') {
            if (Single()) m_out.cut = true;
            else NewLine(0);
            return;
        }
        if (c == L'&' && !(m_format & DT_NOPREFIX)) {
            m_underline = true;
            return;
        }
        if (c == L' ' && m_wrapped && m_x == m_rc.left) return;
        int w = m_m.Width(m_font, &c, 1);
        if (m_x + w > m_rc.right && m_x > m_rc.left) {
            if (Single() || !Wrap()) {
                Cut();
                return;
            }
            if (c == L' ' && m_x == m_rc.left) return;
        }
        if (m_underline) Place(L"_", m_x, 0, true);
        m_underline = false;
        Place(std::wstring(1, c), m_x, w, false);
        m_x += w;
    }

    // Appends text at x to the current run or a new one.
    void Place(const std::wstring& s, int x, int w, bool alone) {
        int h = m_m.Height(m_font);
        GLMarkupRun* last = m_out.runs.size() > m_lineStart ? &m_out.runs.back() : nullptr;
        if (!alone && last && !m_lastAlone && last->font == m_font && last->colour == m_colour &&
            last->link == m_link && last->rc.right == x) {
            last->text += s;
            last->rc.right += w;
        } else {
            GLMarkupRun run;
            run.text = s;
            run.font = m_font;
            run.colour = m_colour;
            run.link = m_link;
            run.rc = {x, m_y, x + w, m_y + h};
            m_out.runs.push_back(run);
        }
        m_lastAlone = alone;
        m_lineHeight = std::max(m_lineHeight, h);
    }

    // Starts the next line `extra` pixels lower; false (and cut) when it
    // would not fit in the rectangle.
    bool NewLine(int extra) {
        int y = m_y + LineHeight() + extra;
        if (Single() || y + m_m.Height(m_font) > m_rc.bottom) {
            Cut();
            return false;
        }
        m_y = y;
        m_x = m_rc.left;
        m_lineHeight = 0;
        m_lineStart = m_out.runs.size();
        m_lastAlone = false;
        return true;
    }

    // Moves to the next line; with DT_WORDBREAK the words after the line's
    // last blank go along.
    bool Wrap() {
        std::vector<GLMarkupRun> tail;
        if (m_format & DT_WORDBREAK) tail = TakeTail();
        if (!NewLine(0)) return false;
        m_wrapped = true;
        for (GLMarkupRun& run : tail) {
            int w = run.rc.right - run.rc.left;
            run.rc = {m_x, m_y, m_x + w, m_y + (run.rc.bottom - run.rc.top)};
            m_x += w;
            m_lineHeight = std::max(m_lineHeight, (int)(run.rc.bottom - run.rc.top));
            m_out.runs.push_back(run);
        }
        return true;
    }

    // Removes what follows the current line's last blank.
    std::vector<GLMarkupRun> TakeTail() {
        std::vector<GLMarkupRun> tail;
        for (size_t k = m_out.runs.size(); k-- > m_lineStart;) {
            GLMarkupRun& run = m_out.runs[k];
            size_t blank = run.text.rfind(L' ');
            if (blank == std::wstring::npos) continue;
            GLMarkupRun rest = run;
            rest.text = run.text.substr(blank + 1);
            rest.rc.left = run.rc.right - m_m.Width(run.font, rest.text.c_str(), (int)rest.text.size());
            run.text.resize(blank + 1);
            run.rc.right = rest.rc.left;
            if (!rest.text.empty()) tail.push_back(rest);
            tail.insert(tail.end(), m_out.runs.begin() + k + 1, m_out.runs.end());
            m_out.runs.erase(m_out.runs.begin() + k + 1, m_out.runs.end());
            return tail;
        }
        return tail;
    }

    // Stops the text; with DT_END_ELLIPSIS the line drops two more characters
    // and ends in "..." 10 pixels left of the right edge.
    void Cut() {
        if (m_out.cut) return;
        m_out.cut = true;
        if (!(m_format & DT_END_ELLIPSIS)) return;
        for (int drop = 2; drop > 0 && m_out.runs.size() > m_lineStart;) {
            GLMarkupRun& run = m_out.runs.back();
            if (run.text.empty()) {
                m_out.runs.pop_back();
                continue;
            }
            run.rc.right -= run.text == L"_" && run.rc.right == run.rc.left ? 0 : m_m.Width(run.font, &run.text.back(), 1);
            run.text.pop_back();
            --drop;
            if (run.text.empty()) m_out.runs.pop_back();
        }
        int x = m_rc.right - 10;
        m_lastAlone = true;
        Place(L"...", x, m_m.Width(m_font, L"...", 3), true);
    }

    // Single line: DT_VCENTER centres it; DT_CENTER / DT_RIGHT place it.
    void Align() {
        int right = m_rc.left, height = LineHeight();
        for (const GLMarkupRun& r : m_out.runs) right = std::max(right, (int)r.rc.right);
        int dx = 0, dy = 0, spare = m_rc.right - right;
        if (m_format & DT_CENTER) dx = spare / 2;
        else if (m_format & DT_RIGHT) dx = spare;
        if (m_format & DT_VCENTER) dy = (m_rc.bottom - m_rc.top - height) / 2;
        for (GLMarkupRun& r : m_out.runs) OffsetRect(&r.rc, dx, dy);
        for (GLMarkupRule& r : m_out.rules) r.left += dx, r.right += dx, r.y += dy;
    }

    // One hit rectangle per link piece on a line; a link under the mouse
    // takes colour 82, others 81.
    void CollectLinks(POINT mouse) {
        std::vector<bool> hot(m_links, false);
        for (const GLMarkupRun& r : m_out.runs) {
            if (r.link < 0) continue;
            GLMarkupLink* last = m_out.links.empty() ? nullptr : &m_out.links.back();
            if (last && last->link == r.link && last->rc.top == r.rc.top && last->rc.right == r.rc.left)
                UnionRect(&last->rc, &last->rc, &r.rc);
            else
                m_out.links.push_back({r.link, r.rc});
        }
        for (const GLMarkupLink& l : m_out.links)
            if (PtInRect(&l.rc, mouse)) hot[l.link] = true;
        for (GLMarkupRun& r : m_out.runs)
            if (r.link >= 0) r.colour = GLTheme::Colour(hot[r.link] ? 82 : 81);
    }

    const IGLTextMeasure& m_m;
    RECT m_rc;
    COLORREF m_textColour, m_colour;
    UINT m_format;
    int m_font, m_x, m_y, m_lineHeight = 0, m_link = -1, m_links = 0;
    size_t m_lineStart = 0;
    bool m_underline = false, m_wrapped = false, m_lastAlone = false;
    GLMarkupLayout m_out;
};

}  // namespace

GLMarkupLayout LayoutMarkupText(const IGLTextMeasure& measure, const RECT& rc, const wchar_t* text,
                                COLORREF textColour, UINT format, int font, POINT mouse) {
    return Layouter(measure, rc, textColour, format, font).Run(text, mouse);
}
