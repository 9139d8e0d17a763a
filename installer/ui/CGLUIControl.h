#pragma once
#include <windows.h>

#include "StdString.h"

class CGLUIControl;

// What a control reports to its manager.
class IGLUIManagerSink {
public:
    virtual ~IGLUIManagerSink() = default;
    virtual void Invalidate(CGLUIControl* control, const RECT& rc) = 0;
    virtual void Notify(CGLUIControl* control, const wchar_t* event, WPARAM wParam, LPARAM lParam) = 0;
};

// Event kinds passed to CGLUIControl::Event.
enum GLUIEventKind {
    GLEVENT_MOUSEMOVE = 1, GLEVENT_MOUSELEAVE = 2, GLEVENT_MOUSEENTER = 3, GLEVENT_MOUSEHOVER = 4,
    GLEVENT_KILLFOCUS = 9, GLEVENT_SETFOCUS = 10, GLEVENT_BUTTONDOWN = 11, GLEVENT_BUTTONUP = 12,
    GLEVENT_DBLCLICK = 13, GLEVENT_SETCURSOR = 19, GLEVENT_TIMER = 22,
};

struct TGLEventUI {
    UINT message = 0;
    int kind = 0;
    CGLUIControl* sender = nullptr;
    DWORD time = 0;
    POINT pt = {};
    WORD keyState = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// FindControl flags.
enum { GLFIND_VISIBLE = 1, GLFIND_ENABLED = 2, GLFIND_HITTEST = 4, GLFIND_BYNAME = 0x10 };

// Base of the installer window's painted controls: absolute position,
// text, flags and background, painted on a shared drawing context.
class CGLUIControl {
public:
    CGLUIControl();
    virtual ~CGLUIControl();
    CGLUIControl(const CGLUIControl&) = delete;
    CGLUIControl& operator=(const CGLUIControl&) = delete;

    virtual const wchar_t* GetClass() const = 0;
    // Size the control would like within `available` (not used by the
    // installer window, whose positions are fixed).
    virtual SIZE EstimateSize(SIZE available) = 0;
    void SetMinSize(SIZE size) { m_min = size; }
    SIZE GetMinSize() const { return m_min; }
    const CStdString& GetName() const { return m_name; }
    void SetName(const wchar_t* name) { m_name = name; }
    const CStdString& GetText() const { return m_text; }
    virtual void SetText(const wchar_t* text);
    wchar_t GetShortcut() const { return m_shortcut; }
    void SetShortcut(wchar_t c) { m_shortcut = c; }
    const CStdString& GetToolTip() const { return m_tooltip; }
    void SetToolTip(const wchar_t* tip) { m_tooltip = tip; }
    CGLUIControl* GetParent() const { return m_parent; }
    // "Control" gives the control itself; none for other names.
    virtual void* GetInterface(const wchar_t* name);
    // Whether a press on it is aimed at it (buttons only).
    virtual bool IsClickTarget() const { return false; }
    const RECT& GetPosAttribute() const { return m_posAttribute; }
    void SetPosAttribute(const RECT& rc) { m_posAttribute = rc; }
    // Repaint after each.
    virtual void SetTransparent(bool transparent);
    void SetBorder(bool border) { m_border = border; Invalidate(); }
    // True when visible and enabled.
    virtual bool Activate();

    const RECT& GetPos() const { return m_pos; }
    virtual void SetPos(const RECT& rc);
    bool IsVisible() const { return m_visible; }
    virtual void SetVisible(bool visible);
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; Invalidate(); }
    bool IsFocused() const { return m_focused; }
    // No background colour at all counts as transparent (a first colour of 0
    // and no second one).
    bool IsTransparent() const { return m_transparent || (m_back1 == 0 && m_back2 == (COLORREF)-1); }
    void SetBackColours(COLORREF c1, COLORREF c2) { m_back1 = c1; m_back2 = c2; }
    COLORREF GetBackColour(int which) const { return which == 2 ? m_back2 : m_back1; }
    bool IsVerticalGradient() const { return m_vertical; }
    int GetGradientSteps() const { return m_steps; }

    void SetManager(IGLUIManagerSink* manager) { m_manager = manager; }
    void SetDC(HDC dc) { m_dc = dc; }
    HDC GetDC() const { return m_dc; }
    void Invalidate();

    // Attributes by name (see the toolkit's attribute table).
    virtual void SetAttribute(const wchar_t* name, const wchar_t* value);
    virtual CGLUIControl* FindControl(POINT pt, const wchar_t* name, UINT flags);
    virtual void Event(TGLEventUI& event);
    virtual void DoPaint(HDC dc, const RECT& paint);
    virtual void AfterPaint() {}

protected:
    virtual void PaintBackground(HDC dc);
    // Nothing for plain controls; a container paints its children.
    virtual void PaintContent(HDC, const RECT&) {}
    // Sets the text, taking "&x" as the shortcut x.
    void SetTextWithShortcut(const wchar_t* text);
    void SetBackColorAttribute(const wchar_t* value);

    CGLUIControl* m_parent = nullptr;
    wchar_t m_shortcut = 0;
    CStdString m_name, m_text, m_tooltip;
    RECT m_pos = {};
    bool m_visible = true, m_enabled = true, m_focused = false, m_transparent = false;
    RECT m_posAttribute = {};
    COLORREF m_back1 = 0, m_back2 = (COLORREF)-1;
    bool m_vertical = false;
    int m_steps = 32;
    SIZE m_min = {};
    bool m_border = false;
    HDC m_dc = nullptr;
    IGLUIManagerSink* m_manager = nullptr;
};

// Makes the control for a class name ("Button", "Label", "ProgressBar",
// any case); null for any other name.
CGLUIControl* CreateGLControl(const wchar_t* className);
