#pragma once
#include <windows.h>
#include "CDuiString.h"
#include "CScalable.h"
#include "CHighDpiWnd.h"

namespace DuiLib {

#define UI_WNDSTYLE_CONTAINER  (0)
#define UI_WNDSTYLE_FRAME      (WS_VISIBLE | WS_OVERLAPPEDWINDOW)
#define UI_WNDSTYLE_CHILD      (WS_VISIBLE | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)
#define UI_WNDSTYLE_DIALOG     (WS_VISIBLE | WS_POPUPWINDOW | WS_CAPTION | WS_DLGFRAME | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)
#define UI_WNDSTYLE_EX_FRAME   (WS_EX_WINDOWEDGE)
#define UI_WNDSTYLE_EX_DIALOG  (WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME)
#define UI_CLASSSTYLE_CONTAINER (0)
#define UI_CLASSSTYLE_FRAME     (CS_VREDRAW | CS_HREDRAW)
#define UI_CLASSSTYLE_CHILD     (CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS)
#define UI_CLASSSTYLE_DIALOG    (CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS)

// A native window owned by a C++ object: registers its class (or superclasses
// an existing one), routes messages to HandleMessage and calls OnFinalMessage
// after WM_NCDESTROY. The object outlives its window unless OnFinalMessage
// deletes it.
class CWindowWnd : public CWindowScalable, public CHighDpiWnd {
public:
    CWindowWnd() = default;
    ~CWindowWnd() override;
    HWND GetHWND() const { return m_hWnd; }
    // The object of a window of this process made by one of our classes or
    // subclassed by one; null for any other window.
    static CWindowWnd* FromHandle(HWND hWnd);
    operator HWND() const { return m_hWnd; }
    HWND GetHwnd() override { return m_hWnd; }

    bool RegisterWindowClass();
    bool RegisterSuperclass();
    // The trailing three: a DPI for the new window (-1: the initial one), a
    // DPI parent (may be null) and whether to follow that parent's DPI.
    virtual HWND Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle,
                        int x = CW_USEDEFAULT, int y = CW_USEDEFAULT, int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT,
                        HMENU hMenu = nullptr, int iDpi = -1, CHighDpiWnd* pDpiParent = nullptr, bool bFollowParent = false);
    virtual HWND Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, const RECT rc,
                        HMENU hMenu = nullptr, int iDpi = -1, CHighDpiWnd* pDpiParent = nullptr, bool bFollowParent = false);
    virtual HWND CreateDuiWindow(HWND hwndParent, LPCTSTR pstrWindowName, DWORD dwStyle = 0, DWORD dwExStyle = 0);
    // Attaches to an existing window by replacing its window procedure.
    HWND Subclass(HWND hWnd);
    void Unsubclass();
    void ShowWindow(bool bShow = true, bool bTakeFocus = true);
    // Runs a modal loop until the window closes; returns the Close code.
    UINT ShowModal();
    void Close(UINT nRet = IDOK);
    void CenterWindow();
    void CenterWindowFromParent(HWND hParent);
    // Centred as a window of `size` pixels and given that size in the same
    // move (an empty size keeps the window's own).
    void CenterWindowFromParent(HWND hParent, SIZE size);
    void SetIcon(UINT nRes);
    LRESULT SendMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT PostMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);
    void ResizeClient(int cx = -1, int cy = -1);

protected:
    virtual LPCTSTR GetWindowClassName() const = 0;
    virtual LPCTSTR GetSuperClassName() const { return nullptr; }
    virtual UINT GetClassStyle() const { return 0; }
    virtual LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    virtual void OnFinalMessage(HWND hWnd) { (void)hWnd; }
    // A DPI change reached this window: its stored DPI and scale follow.
    void OnDpiChanged(UINT dpi) override;
    static LRESULT CALLBACK __WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK __ControlProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    static LRESULT Route(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, bool inProp);

    HWND m_hWnd = nullptr;
    WNDPROC m_OldWndProc = ::DefWindowProc;
    bool m_bSubclassed = false;
    UINT* m_pModalResult = nullptr;   // ShowModal's local while it runs
};

} // namespace DuiLib
