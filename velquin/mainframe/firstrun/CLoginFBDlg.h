#pragma once

#include <memory>

#include "mainframe/firstrun/SignInControls.h"

// The external-account dialog: a child window of the first-run window in
// which the host's embedded browser shows a provider's sign-in page. The
// browser belongs to the host (its web sign-in object); this window gives it
// a place, keeps it sized and attaches, starts, shows and closes it.
// WM_CLOSE only hides the dialog.
class CLoginFBDlg
    : public DuiLib::CWindowImplHdpi<CLoginFBDlg, ATL::CWindowImpl<CLoginFBDlg, ATL::CWindow, ATL::CNullTraits>> {
public:
    DECLARE_WND_CLASS_EX(L"QPLoginFBDlgClass", 0, 0)
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

    CLoginFBDlg() = default;
    ~CLoginFBDlg() override;
    CLoginFBDlg(const CLoginFBDlg&) = delete;
    CLoginFBDlg& operator=(const CLoginFBDlg&) = delete;

    // Attaches the host's browser to the browse window and starts it; false
    // without the browse window or the host's object, or when it fails.
    bool AttachBrowser();
    // Shows the browser when it exists.
    void ShowBrowser();
    // After the first-run window changed page or size.
    void RelayoutBrowser();
    void RefreshBrowserPosition();
    HWND BrowseWindow() const { return browse_ ? browse_->m_hWnd : nullptr; }

    BEGIN_MSG_MAP(CLoginFBDlg)
        if (DuiLib::CHighDpiWnd::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) return TRUE;
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_CLOSE, OnClose)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
    END_MSG_MAP()

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnClose(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL& handled);
    void FitBrowser();

    std::unique_ptr<CWebBrowseDlg> browse_;
};
