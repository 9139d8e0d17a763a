#include "CGLUIControl.h"

#include <cwchar>
#include <cwctype>
#include <string>

#include "CGLUIButton.h"
#include "CGLUILabel.h"
#include "CGLUIProgressBar.h"
#include "GLTheme.h"

namespace {
bool ParseRect(const wchar_t* v, RECT* rc) {
    wchar_t* end = nullptr;
    long n[4] = {};
    for (int i = 0; i < 4; ++i) {
        n[i] = wcstol(v, &end, 10);
        if (end == v) return false;
        v = *end ? end + 1 : end;
    }
    SetRect(rc, n[0], n[1], n[2], n[3]);
    return true;
}

COLORREF ParseHexColour(const wchar_t* v) {
    unsigned long x = wcstoul(v, nullptr, 16);
    return RGB((x >> 16) & 0xff, (x >> 8) & 0xff, x & 0xff);
}
}  // namespace

CGLUIControl::CGLUIControl() = default;
CGLUIControl::~CGLUIControl() = default;

void CGLUIControl::SetText(const wchar_t* text) {
    if (m_text == (text ? text : L"")) return;  // the same text is not painted again
    m_text = text;
    Invalidate();
}

void CGLUIControl::SetTextWithShortcut(const wchar_t* text) {
    if (m_text == (text ? text : L"") && !m_text.IsEmpty()) return;  // the same text is not painted again
    m_text = text;
    const wchar_t* amp = text ? wcschr(text, L'&') : nullptr;
    if (amp && amp[1]) m_shortcut = (wchar_t)towupper(amp[1]);
    Invalidate();
}

void* CGLUIControl::GetInterface(const wchar_t* name) {
    return name && wcscmp(name, L"Control") == 0 ? this : nullptr;
}

void CGLUIControl::SetTransparent(bool transparent) {
    m_transparent = transparent;
    Invalidate();
}

bool CGLUIControl::Activate() { return m_visible && m_enabled; }

void CGLUIControl::SetPos(const RECT& rc) {
    m_pos = rc;
    Invalidate();
}

void CGLUIControl::SetVisible(bool visible) {
    m_visible = visible;
    Invalidate();
}

void CGLUIControl::Invalidate() {
    if (m_manager) m_manager->Invalidate(this, m_pos);
}

void CGLUIControl::SetAttribute(const wchar_t* name, const wchar_t* value) {
    std::wstring n = name;
    if (n == L"pos") {
        RECT rc;
        if (ParseRect(value, &rc)) {
            m_posAttribute = rc;
            SetPos(rc);
        }
    } else if (n == L"border") m_border = wcscmp(value, L"true") == 0;
    else if (n == L"enabled") m_enabled = wcscmp(value, L"true") == 0;
    else if (n == L"visible") m_visible = wcscmp(value, L"true") == 0;
    else if (n == L"transparent") m_transparent = wcscmp(value, L"true") == 0;
    else if (n == L"name") SetName(value);
    else if (n == L"text") SetText(value);
    else if (n == L"tooltip") m_tooltip = value;
    else if (n == L"shortcut") m_shortcut = value[0];
    else if (n == L"minx") m_min.cx = _wtoi(value);
    else if (n == L"miny") m_min.cy = _wtoi(value);
    else if (n == L"backcolor") SetBackColorAttribute(value);
}

// "#rrggbb", then after one separator "#rrggbb", then a hexadecimal
// direction (greater than 0: vertical) and a decimal step count, each after
// one separator; a missing part leaves the rest unchanged.
void CGLUIControl::SetBackColorAttribute(const wchar_t* v) {
    if (wcslen(v) < 7 || v[0] != L'#') return;
    m_back1 = ParseHexColour(std::wstring(v + 1, 6).c_str());
    v += 7;
    if (!*v || wcslen(v + 1) < 7 || v[1] != L'#') return;
    m_back2 = ParseHexColour(std::wstring(v + 2, 6).c_str());
    v += 8;
    if (!*v || !v[1]) return;
    wchar_t* end = nullptr;
    unsigned long direction = wcstoul(v + 1, &end, 16);
    if (end == v + 1) return;
    m_vertical = direction > 0;
    if (*end && end[1]) {
        const wchar_t* steps = end + 1;
        long n = wcstol(steps, &end, 10);
        if (end != steps) m_steps = (int)n;
    }
}

CGLUIControl* CGLUIControl::FindControl(POINT pt, const wchar_t* name, UINT flags) {
    if ((flags & GLFIND_VISIBLE) && !m_visible) return nullptr;
    if ((flags & GLFIND_ENABLED) && !m_enabled) return nullptr;
    if ((flags & GLFIND_HITTEST) && !PtInRect(&m_pos, pt)) return nullptr;
    if ((flags & GLFIND_BYNAME) && (!name || _wcsicmp(m_name, name) != 0)) return nullptr;
    return this;
}

void CGLUIControl::Event(TGLEventUI& event) {
    if (event.kind == GLEVENT_KILLFOCUS || event.kind == GLEVENT_SETFOCUS) {
        m_focused = event.kind == GLEVENT_SETFOCUS;
        Invalidate();
    } else if (event.kind == GLEVENT_SETCURSOR) {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    } else if (m_parent) {
        m_parent->Event(event);
    }
}

void CGLUIControl::PaintBackground(HDC dc) {
    if (IsTransparent()) return;
    if (m_back2 == (COLORREF)-1 && m_back1 == (COLORREF)-1) {
        GLTheme::Frame(dc, m_pos, 69, 71, 72);
    } else if (m_back2 == (COLORREF)-1 || m_back1 == (COLORREF)-1) {
        COLORREF c = m_back1 == (COLORREF)-1 ? m_back2 : m_back1;
        GLTheme::Fill(dc, m_pos, c);
        HGDIOBJ pen = SelectObject(dc, CreatePen(PS_SOLID, 1, c));
        HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, m_pos.left, m_pos.top, m_pos.right, m_pos.bottom);
        SelectObject(dc, brush);
        DeleteObject(SelectObject(dc, pen));
    } else {
        GLTheme::Gradient(dc, m_pos, m_back1, m_back2, m_vertical, m_steps);
    }
}

void CGLUIControl::DoPaint(HDC dc, const RECT& paint) {
    PaintBackground(dc);
    PaintContent(dc, paint);
}

CGLUIControl* CreateGLControl(const wchar_t* className) {
    if (!className) return nullptr;
    if (_wcsicmp(className, L"Button") == 0) return new CGLUIButton();
    if (_wcsicmp(className, L"Label") == 0) return new CGLUILabel();
    if (_wcsicmp(className, L"ProgressBar") == 0) return new CGLUIProgressBar();
    return nullptr;
}
