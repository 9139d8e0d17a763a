#pragma once

#include <windows.h>

#include "UIlib.h"

// Private messages a window posts to itself after a control notification.
constexpr UINT WM_PTUI_CONTROL_CLICK = 0xB6B0;
constexpr UINT WM_PTUI_CONTROL_LINK = 0xB6B1;

// Base of every DuiLib top-level window of the module. It owns the window's
// paint manager (created on WM_CREATE, deleted on the final message), keeps
// DPI and scale factor before the manager exists, turns notifications into
// OnDialogOK / OnDialogCancel / OnNotify and posted click/link messages,
// loads the window icons at the window's DPI, and wraps window-handle
// operations. The window object outlives its window: the creator deletes
// it. Its destructor drops the deferred calls still queued for it.
class CQUIWindowBaseImpl : public DuiLib::CWindowWnd,
                           public DuiLib::INotifyUI,
                           public DuiLib::IDialogBuilderCallback {
public:
    CQUIWindowBaseImpl();
    ~CQUIWindowBaseImpl() override;
    CQUIWindowBaseImpl(const CQUIWindowBaseImpl&) = delete;
    CQUIWindowBaseImpl& operator=(const CQUIWindowBaseImpl&) = delete;

    // IScalable: the paint manager's values once it exists, else the stored ones.
    UINT GetScaleFactor() override;
    UINT GetDpi() override;
    // 0 and -1 (none) leave the factor as it is.
    void SetScaleFactor(UINT factor) override;
    void SetDpi(UINT dpi) override;
    // IWindowPositionFlag, likewise.
    bool GetRepositionFlag() override;
    void SetRepositionFlag(bool value) override;
    // CHighDpiWnd: the paint manager first, then the base.
    void OnParentDpiChanged(UINT dpi) override;

    // Number of the window's "xml" layout resource.
    virtual UINT GetSkinResId() = 0;
    // Looks the named controls up after the layout is built.
    virtual void InitControls() {}

    // INotifyUI: dialog OK/cancel, then OnNotify and the posted click/link.
    void Notify(DuiLib::TNotifyUI& msg) override;
    virtual void OnNotify(DuiLib::TNotifyUI& msg) { (void)msg; }
    virtual void OnDialogOK() {}
    virtual void OnDialogCancel() {}

    // IDialogBuilderCallback: no custom controls by default; applies the
    // skin overrides registered for a built layout's key.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    void OnCreateControlDone(DuiLib::CControlUI* control, LPCTSTR key, bool& handled) override;

    DuiLib::CPaintManagerUI* GetPaintManager() const { return paintManager_; }

    // Takes the module's icons for the window's DPI; the window shows them
    // from right after its first paint on (the title bar and task bar
    // button need no icon to show the window).
    void LoadWindowIcons();
    void DestroyWindowIcons();
    void ApplyUIFonts();
    HICON GetSmallIcon() const { return smallIcon_; }
    HICON GetBigIcon() const { return bigIcon_; }

    // Thin wrappers over the Windows functions of the same names.
    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    BOOL ShowWindowCmd(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL DestroyWindow() { return ::DestroyWindow(m_hWnd); }
    BOOL SetWindowText(LPCWSTR text) { return ::SetWindowTextW(m_hWnd, text); }
    LONG GetWindowLong(int index) const { return ::GetWindowLongW(m_hWnd, index); }
    LONG SetWindowLong(int index, LONG value) { return ::SetWindowLongW(m_hWnd, index, value); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr) { return ::SetTimer(m_hWnd, id, elapse, proc); }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
    BOOL GetWindowRect(RECT* rect) const { return ::GetWindowRect(m_hWnd, rect); }
    BOOL GetClientRect(RECT* rect) const { return ::GetClientRect(m_hWnd, rect); }
    BOOL ClientToScreen(POINT* point) const { return ::ClientToScreen(m_hWnd, point); }
    BOOL ClientToScreenRect(RECT* rect) const;
    BOOL ScreenToClientRect(RECT* rect) const;
    BOOL GetWindowRectHdpi(RECT* rect) { return CScalable::GetWindowRectHdpi(m_hWnd, rect); }
    BOOL GetClientRectHdpi(RECT* rect) { return CScalable::GetClientRectHdpi(m_hWnd, rect); }
    BOOL ClientToScreenRectHdpi(RECT* rect);
    // Position changes bracketed by DuiLib's "our own move" flag.
    BOOL SetWindowRect(const RECT* rect);
    BOOL SetWindowPos(int x, int y, int cx, int cy, UINT flags);
    BOOL SetWindowPosHdpi(const RECT& rect, HWND insertAfter, UINT flags);
    BOOL SetWindowPosEx(HWND insertAfter, int x, int y, int cx, int cy, UINT flags, DuiLib::IScalable* reference);
    BOOL MoveWindowHdpi(const RECT& rect);
    // Adds WS_EX_LAYERED (fully opaque); 0 when it was already layered.
    BOOL MakeLayered();
    // Writes the style only when it changes; true when it did.
    bool ModifyExStyle(DWORD remove, DWORD add);
    void SetAccessibleTitle(LPCWSTR text);
    // Centres on `reference` (null: parent or owner) inside the work area.
    BOOL CenterWindow(HWND reference = nullptr);
    // Centred on `parent` (as CenterWindowFromParent) with the window's size
    // set to `logical` in the same move.
    void CenterWindowWithSize(HWND parent, SIZE logical);
    void ReLayoutForDpi(UINT oldDpi, UINT newDpi);
    void AdoptDpiFrom(DuiLib::IScalable* source);
    // Logical width / height a label's text needs (0 without a manager or for
    // another window's label).
    int GetLabelTextWidth(DuiLib::CLabelUI* label);
    int GetLabelTextHeight(DuiLib::CLabelUI* label, int width);
    // Widens (never narrows) the window to its layout's content.
    void FitWidthToContent();
    // Sizes the window so that its client area has the layout's size (a
    // captioned window's frame comes around it); the position stays.
    void FitClientToLayoutSize();

protected:
    // The creation sequence and message routing every derived window uses.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Builds the paint manager and layout on WM_CREATE; 0.
    LRESULT OnCreateWindow();
    // Deletes the paint manager; the window object stays.
    void OnFinalMessage(HWND window) override;
    // Set before creation: the window takes the big icon only (a window
    // without a taskbar button or caption, made by the dozen).
    void SetBigIconOnly() { bigIconOnly_ = true; }

private:
    static UINT AfterFirstPaintMessage();
    void ShowWindowIcons();

    HICON smallIcon_ = nullptr;
    HICON bigIcon_ = nullptr;
    // The first WM_PAINT posted AfterFirstPaintMessage; the icons are shown.
    bool firstPaintSeen_ = false;
    bool iconsShown_ = false;
    bool bigIconOnly_ = false;
    UINT scaleFactor_;
    UINT dpi_;
    DuiLib::CPaintManagerUI* paintManager_ = nullptr;
};
