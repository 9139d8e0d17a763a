#pragma once
#include <windows.h>

namespace DuiLib {

// Something that has a DPI and a scale factor (percent: 100 at 96 DPI).
class IScalable {
public:
    virtual UINT GetScaleFactor() = 0;
    virtual UINT GetDpi() = 0;
    virtual void SetScaleFactor(UINT factor) = 0;
    virtual void SetDpi(UINT dpi) = 0;
    virtual UINT GetCustomScaleFactor() = 0;
};

// Stored DPI and scale factor plus logical-coordinate window helpers.
class CScalable : public IScalable {
public:
    CScalable();
    virtual ~CScalable() = default;
    UINT GetScaleFactor() override { return m_uScaleFactor; }
    UINT GetDpi() override { return m_uDpi; }
    void SetScaleFactor(UINT factor) override { if (factor) m_uScaleFactor = factor; }
    void SetDpi(UINT dpi) override { if (dpi) m_uDpi = dpi; }
    // A custom factor (0: none) set by the user on top of the system's.
    UINT GetCustomScaleFactor() override { return m_uCustomScaleFactor; }
    void SetCustomScaleFactor(UINT f) { m_uCustomScaleFactor = f; }

    // Window and client rectangles in logical units of this scalable.
    BOOL GetWindowRectHdpi(HWND hWnd, RECT* prc);
    BOOL GetClientRectHdpi(HWND hWnd, RECT* prc);
    BOOL ClientToScreenHdpi(HWND hWnd, POINT* ppt);
    // Size of a text in pixels drawn with a font on a screen DC with DrawText flags.
    SIZE GetTextSizeGDI(LPCTSTR text, HFONT hFont, UINT format);
    // Work area (or monitor) nearest a logical point, in logical units.
    BOOL GetNearScreenRectByPointHdpi(POINT pt, RECT* prcScreen, bool bWorkArea = true);
    HFONT CreateFontIndirectHdpi(const LOGFONT* plf);
private:
    UINT m_uScaleFactor;
    UINT m_uDpi;
    UINT m_uCustomScaleFactor = 0;
};

// Lets SetWindowPos handlers know that a move came from our own code.
class IWindowPositionFlag {
public:
    virtual bool GetRepositionFlag() = 0;
    virtual void SetRepositionFlag(bool b) = 0;
};

class CWindowScalable : public CScalable, public IWindowPositionFlag {
public:
    bool GetRepositionFlag() override { return m_bReposition; }
    void SetRepositionFlag(bool b) override { m_bReposition = b; }
private:
    bool m_bReposition = false;
};

} // namespace DuiLib
