#include "CGLUIProgressBar.h"

#include "GLTheme.h"

CGLUIProgressBar::CGLUIProgressBar()
    : m_background(GetSysColor(COLOR_BTNFACE)), m_bar(GetSysColor(COLOR_HIGHLIGHT)) {}

void CGLUIProgressBar::SetPos(const RECT& rc) {
    m_inner = rc;
    InflateRect(&m_inner, -1, -1);
    CGLUIControl::SetPos(rc);
}

void CGLUIProgressBar::SetRange(int value) {
    if (value < 0) {
        m_min = value;
        m_max = 0;
    } else {
        m_min = 0;
        m_max = value;
    }
    SetPosition(m_position);
    Invalidate();
}

int CGLUIProgressBar::SetPosition(int position) {
    int old = m_position;
    m_position = position < m_min ? m_min : position > m_max ? m_max : position;
    if (m_position != old) Invalidate();  // an unchanged bar is not painted again
    return old;
}

int CGLUIProgressBar::FilledWidth() const {
    int percent = m_max == m_min ? 0 : (m_position - m_min) * 100 / (m_max - m_min);
    return (m_inner.right - m_inner.left) * percent / 100;
}

void CGLUIProgressBar::DoPaint(HDC dc, const RECT&) {
    if (m_edge) {
        RECT rc = m_pos;
        DrawEdge(dc, &rc, BDR_SUNKENINNER, BF_RECT);
    }
    RECT filled = m_inner, rest = m_inner;
    filled.right = m_inner.left + FilledWidth();
    rest.left = filled.right;
    GLTheme::Fill(dc, filled, m_bar);
    if (!m_transparent) GLTheme::Fill(dc, rest, m_background);
}
