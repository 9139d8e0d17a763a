#pragma once
#include <windows.h>
#include "CScalable.h"

namespace DuiLib {

// DPI helpers. Logical units are the layout's (96-DPI) units; pixels are the
// device's. A null scalable means the process's initial scale factor.
class CHighDpi {
public:
    static UINT GetInitalDpi();
    static UINT GetInitalScaleFactor();
    // Overrides the initial DPI (tests; 0 restores the system's).
    static void SetInitalDpiForTest(UINT dpi);
    static UINT CalculateScaleFactor(UINT dpi) { return dpi ? MulDiv(static_cast<int>(dpi), 100, 96) : 100; }
    static bool IsSameDpi(UINT a, UINT b) { return a == b; }
    static bool IsIdenticalScale(IScalable* a, IScalable* b);
    static bool IsPerMonitorDpiAwareness();

    static int ToPixel(int logical, IScalable* p = nullptr);
    static int ToLogic(int pixel, IScalable* p = nullptr);
    static int ToPixelByFactor(int logical, UINT factor) { return MulDiv(logical, static_cast<int>(factor), 100); }
    static int ToLogicByFactor(int pixel, UINT factor) { return factor ? MulDiv(pixel, 100, static_cast<int>(factor)) : pixel; }
    static void ToPixel(RECT& rc, IScalable* p = nullptr);
    static void ToLogic(RECT& rc, IScalable* p = nullptr);
    static void ToPixel(SIZE& sz, IScalable* p = nullptr);
    static void ToLogic(SIZE& sz, IScalable* p = nullptr);
    static void ToPixel(POINT& pt, IScalable* p = nullptr);
    static void ToLogic(POINT& pt, IScalable* p = nullptr);
    // A pixel value at one DPI converted to another DPI.
    static int ConvertPixel(int value, UINT fromDpi, UINT toDpi);
    static void ConvertPixel(RECT& rc, UINT fromDpi, UINT toDpi);

    static UINT GetDpiFromRect(const RECT& rc);
    static UINT GetDpiFromWindow(HWND hWnd);
    static BOOL ClientToScreenHdpi(HWND hWnd, POINT* ppt, IScalable* p = nullptr);
    static BOOL ScreenToClientHdpi(HWND hWnd, POINT* ppt, IScalable* p = nullptr);
    static BOOL GetWindowRectHdpi(HWND hWnd, RECT* prc, IScalable* p = nullptr);
    static BOOL GetClientRectHdpi(HWND hWnd, RECT* prc, IScalable* p = nullptr);
    static BOOL SetWindowPosHdpi(HWND hWnd, HWND hWndInsertAfter, const RECT& rcLogic, UINT flags, IScalable* p = nullptr);
    static BOOL MoveWindowHdpi(HWND hWnd, const RECT& rcLogic, BOOL bRepaint, IScalable* p = nullptr);
    static BOOL AdjustWindowRectExHdpi(RECT* prc, DWORD style, BOOL bMenu, DWORD exStyle, IScalable* p = nullptr);
    static BOOL GetPrimaryScreenRectHdpi(RECT* prc, bool bWorkArea = true, IScalable* p = nullptr);
    static BOOL GetNearScreenRectByRectHdpi(const RECT& rc, RECT* prcScreen, bool bWorkArea = true, IScalable* p = nullptr);
    // Moves a logical rectangle so it lies inside the work area of its monitor.
    static void FitWindowRectHdpi(RECT& rc, IScalable* p = nullptr);
    static HFONT CreateFontIndirectHdpi(const LOGFONT* plf, IScalable* p = nullptr);
    static HICON LoadIconHighDpi(HINSTANCE hInst, UINT id, bool bLarge, UINT dpi);
    // Marks the next SetWindowPos of a window as our own (see IWindowPositionFlag).
    static void SetPositionFlag(IWindowPositionFlag* p, const RECT* prc, UINT flags);
    static void RestorePositionFlag(IWindowPositionFlag* p);
};

} // namespace DuiLib
