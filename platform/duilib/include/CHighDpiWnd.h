#pragma once
#include <windows.h>
#include <vector>
#include "CScalable.h"

namespace DuiLib {

// DPI-change handling of a window and its DPI children (windows that follow
// their parent's DPI rather than their monitor's).
class CHighDpiWnd {
public:
    virtual ~CHighDpiWnd();
    // The parent's DPI changed: children follow.
    virtual void OnParentDpiChanged(UINT dpi);
    virtual void SetDpiParentWnd(CHighDpiWnd* pParent);
    virtual void ChangeDpiParent(CHighDpiWnd* pNewParent);
    virtual void AddDpiChildWnd(CHighDpiWnd* pChild);
    virtual void RemoveDpiChildWnd(CHighDpiWnd* pChild);
    virtual HWND GetHwnd() = 0;
    // Handles WM_DPICHANGED: applies the suggested rectangle and tells the
    // children; true (with lResult) when it took the message.
    bool ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult, DWORD dwMsgMapID = 0);
    CHighDpiWnd* GetDpiParentWnd() const { return m_pDpiParent; }
protected:
    // Where a window learns its new DPI (the base does nothing).
    virtual void OnDpiChanged(UINT dpi) { (void)dpi; }
private:
    CHighDpiWnd* m_pDpiParent = nullptr;
    std::vector<CHighDpiWnd*> m_children;
};

// DPI awareness for a window class built on another window template
// (an ATL-style window implementation or our CWindowWnd).
template <class T, class TBase>
class CWindowImplHdpi : public TBase, public CWindowScalable, public CHighDpiWnd {
public:
    HWND GetHwnd() override { return static_cast<T*>(this)->m_hWnd; }
protected:
    void OnDpiChanged(UINT dpi) override { SetDpi(dpi); SetScaleFactor(MulDiv(static_cast<int>(dpi), 100, 96)); }
};

} // namespace DuiLib
