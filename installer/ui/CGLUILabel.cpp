#include "CGLUILabel.h"

#include <cwchar>

#include "GLTheme.h"

void CGLUILabel::SetAttribute(const wchar_t* name, const wchar_t* value) {
    if (wcscmp(name, L"align") == 0) {
        if (wcsstr(value, L"center")) m_format |= DT_CENTER;
        if (wcsstr(value, L"right")) m_format |= DT_RIGHT;
    } else if (wcscmp(name, L"width") == 0) {
        m_width = _wtoi(value);
    } else {
        CGLUIControl::SetAttribute(name, value);
    }
}

void CGLUILabel::DoPaint(HDC dc, const RECT&) {
    GLTheme::DrawMarkupText(dc, m_pos, m_text, 90, 62, m_format, m_font);
}

SIZE CGLUILabel::EstimateSize(SIZE) {
    HDC dc = m_dc ? m_dc : ::GetDC(nullptr);
    SIZE size = {m_width, GLTheme::FontHeight(dc, 1) + 4};
    if (!m_dc) ReleaseDC(nullptr, dc);
    return size;
}
