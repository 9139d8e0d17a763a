#include "CGLUIButton.h"

#include <cwchar>

#include "GLTheme.h"

bool CGLUIButton::Activate() {
    if (!CGLUIControl::Activate()) return false;
    if (m_manager) m_manager->Notify(this, L"click", 0, 0);
    return true;
}

void CGLUIButton::SetAttribute(const wchar_t* name, const wchar_t* value) {
    if (_wcsicmp(name, L"width") == 0) {
        m_width = _wtoi(value);
    } else if (_wcsicmp(name, L"padding") == 0) {
        wchar_t* end = nullptr;
        m_padding.cx = wcstol(value, &end, 10);
        if (*end) m_padding.cy = wcstol(end + 1, nullptr, 10);
    } else if (_wcsicmp(name, L"largeimage") == 0) {
        m_largeImage = value;
    } else if (_wcsicmp(name, L"style") == 0) {
        static const struct { const wchar_t* word; UINT bit; } kStyles[] = {
            {L"flat", 0x01}, {L"no_border", 0x02}, {L"image_region", 0x04}, {L"image_right", 0x08},
            {L"image_upon", 0x10}, {L"toolbutton", 0x20}, {L"drop_only", 0x40}, {L"dynamic", 0x80}, {L"check", 0x100}};
        for (const auto& s : kStyles)
            if (wcsstr(value, s.word)) m_style |= s.bit;
        if (m_style & kImageRight) m_format &= ~DT_CENTER;
    } else if (_wcsicmp(name, L"align") == 0) {
        if (wcsstr(value, L"center")) m_format |= DT_CENTER;
        if (wcsstr(value, L"right")) m_format |= DT_RIGHT;
        if (wcsstr(value, L"vcenter")) m_format |= DT_VCENTER;
    } else if (_wcsicmp(name, L"check") == 0) {
        m_checked = _wcsicmp(value, L"true") == 0;
    } else if (_wcsicmp(name, L"image") != 0) {
        CGLUIControl::SetAttribute(name, value);
    }
}

void CGLUIButton::Event(TGLEventUI& e) {
    bool inside = PtInRect(&m_pos, e.pt) != FALSE;
    if ((e.kind == GLEVENT_BUTTONDOWN || e.kind == GLEVENT_DBLCLICK) && inside && m_enabled) {
        m_state |= kCaptured | kPushed;
        Invalidate();
    } else if (e.kind == GLEVENT_MOUSEMOVE && (m_state & kCaptured)) {
        m_state = inside ? (m_state | kPushed) : (m_state & ~kPushed);
        Invalidate();
    } else if (e.kind == GLEVENT_BUTTONUP && (m_state & kCaptured)) {
        if (inside) {
            if (m_style & kCheck) m_checked = !m_checked;
            Activate();
        }
        m_state &= ~(kCaptured | kPushed);
        Invalidate();
    } else if (e.kind == GLEVENT_MOUSEENTER || e.kind == GLEVENT_MOUSELEAVE) {
        m_state = e.kind == GLEVENT_MOUSEENTER ? (m_state | kHot) : (m_state & ~kHot);
        Invalidate();
    }
    CGLUIControl::Event(e);
}

SIZE CGLUIButton::EstimateSize(SIZE) {
    HDC dc = m_dc ? m_dc : ::GetDC(nullptr);
    int width = m_width ? m_width : GLTheme::MeasureMarkupText(dc, m_text, 1).cx + 2 * m_padding.cx;
    SIZE size = {width, GLTheme::FontHeight(dc, 1) + 2 * m_padding.cy};
    if (!m_dc) ReleaseDC(nullptr, dc);
    return size;
}

namespace {
int TextColour(bool enabled, bool hot) { return !enabled ? 35 : hot ? 33 : 32; }

// Sunken: shadow top-left, highlight bottom-right; raised the other way.
void SystemFrame(HDC dc, const RECT& rc, bool sunken) {
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    GLTheme::FrameColours(dc, rc, sunken ? shadow : light, sunken ? light : shadow);
}
}  // namespace

void CGLUIButton::DoPaint(HDC paintDc, const RECT&) {
    HDC dc = m_dc ? m_dc : paintDc;
    bool pushed = (m_state & kPushed) != 0, down = pushed || m_checked, hot = (m_state & kHot) != 0;
    if (m_style & kToolButton) {
        PaintToolButton(dc, pushed, down);
        return;
    }
    int pair = !m_enabled ? 30 : pushed ? 31 : 29;
    GLTheme::Gradient(dc, m_pos, GLTheme::Colour(pair), GLTheme::SecondColour(pair), true, 32);
    RECT text = m_pos;
    if (pushed) {
        GLTheme::Frame(dc, m_pos, 92, 88, 88);
        OffsetRect(&text, 1, 1);
    }
    if (!(m_style & kNoBorder)) {
        if (!(m_style & kFlat)) PaintFrame(dc, &text, down);
        else if (down || hot) SystemFrame(dc, m_pos, down);
    }
    GLTheme::DrawMarkupText(dc, text, m_text, TextColour(m_enabled, hot), 92, m_format, 1);
    if (m_focused) GLTheme::Frame(dc, m_pos, 92, 39, 39);
    m_textRect = text;
}

void CGLUIButton::PaintFrame(HDC dc, RECT* text, bool down) {
    int a = !m_enabled ? 38 : down ? 37 : 36;
    int b = !m_enabled ? 38 : down ? 36 : 37;
    GLTheme::Frame(dc, m_pos, 92, a, b);
    RECT inner = m_pos;
    InflateRect(&inner, -1, -1);
    if (down) {
        GLTheme::Frame(dc, inner, 92, 88, 88);
        OffsetRect(text, 0, 2);
        InflateRect(&inner, -1, -1);  // keeps the inner frame visible
    }
    // The shadow line along the left, bottom and right inner edges.
    HGDIOBJ old = SelectObject(dc, GLTheme::Pen(3));
    MoveToEx(dc, inner.left, inner.top, nullptr);
    LineTo(dc, inner.left, inner.bottom - 1);
    LineTo(dc, inner.right - 1, inner.bottom - 1);
    LineTo(dc, inner.right - 1, inner.top - 1);
    SelectObject(dc, old);
}

// A tool button shows a face only while hot, pushed or checked.
void CGLUIButton::PaintToolButton(HDC dc, bool pushed, bool down) {
    bool hot = (m_state & kHot) != 0;
    RECT text = m_pos;
    if (down) {
        GLTheme::Gradient(dc, m_pos, GLTheme::Colour(31), GLTheme::SecondColour(31), true, 32);
        if (pushed) OffsetRect(&text, 1, 1);
    }
    if ((down || hot) && !(m_style & kNoBorder)) SystemFrame(dc, m_pos, down);
    GLTheme::DrawMarkupText(dc, text, m_text, TextColour(m_enabled, hot), 92, m_format, 1);
    if (m_focused) GLTheme::Frame(dc, m_pos, 92, 39, 39);
    m_textRect = text;
}
