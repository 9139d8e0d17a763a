#include "mainframe/firstrun/CLoginFBDlg.h"

#include "host/IHVPTAppAPI.h"
#include "services/MainUIServices.h"

namespace {

IHostWebSignIn* WebSignIn() {
    auto* signIn = dynamic_cast<IHostSignIn*>(GetHostAppAPIFromUI());
    return signIn ? signIn->GetWebSignInHelper() : nullptr;
}

}  // namespace

CLoginFBDlg::~CLoginFBDlg() {
    if (browse_ && browse_->IsWindow()) browse_->DestroyWindow();
    if (IsWindow()) DestroyWindow();
}

LRESULT CLoginFBDlg::OnCreate(UINT, WPARAM, LPARAM, BOOL&) {
    if (!browse_) browse_.reset(new CWebBrowseDlg());
    if (!browse_->IsWindow()) {
        RECT empty = {};
        browse_->Create(m_hWnd, empty, nullptr, CWebBrowseDlg::kStyle, 0);
    }
    if (browse_->IsWindow()) {
        browse_->ShowWindow(SW_SHOW);
        ::SetParent(browse_->m_hWnd, m_hWnd);
    }
    return 0;
}

LRESULT CLoginFBDlg::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
    if (IHostWebSignIn* web = WebSignIn()) web->CloseBrowser();
    if (browse_ && browse_->IsWindow()) browse_->DestroyWindow();
    browse_.reset();
    handled = FALSE;
    return 0;
}

LRESULT CLoginFBDlg::OnClose(UINT, WPARAM, LPARAM, BOOL&) {
    ShowWindow(SW_HIDE);
    return 0;
}

LRESULT CLoginFBDlg::OnSize(UINT, WPARAM, LPARAM, BOOL& handled) {
    FitBrowser();
    handled = FALSE;
    return 0;
}

void CLoginFBDlg::FitBrowser() {
    IHostWebSignIn* web = WebSignIn();
    if (!web || !web->GetBrowserWindow() || !IsWindow() || !browse_ || !browse_->IsWindow()) return;
    RECT client = {};
    GetClientRect(&client);
    browse_->SetWindowPos(nullptr, &client, SWP_NOZORDER | SWP_NOACTIVATE);
    web->LayoutBrowser(browse_->m_hWnd);
}

bool CLoginFBDlg::AttachBrowser() {
    IHostWebSignIn* web = WebSignIn();
    if (!browse_ || !browse_->IsWindow() || !web) return false;
    if (!web->GetBrowserWindow()) web->AttachBrowser(browse_->m_hWnd);
    return web->GetBrowserWindow() && web->StartBrowser();
}

void CLoginFBDlg::ShowBrowser() {
    IHostWebSignIn* web = WebSignIn();
    if (web && web->GetBrowserWindow()) web->ShowBrowser(1);
}

void CLoginFBDlg::RelayoutBrowser() {
    IHostWebSignIn* web = WebSignIn();
    if (!web || !web->GetBrowserWindow() || !browse_ || !browse_->IsWindow()) return;
    RefreshBrowserPosition();
    web->LayoutBrowser(browse_->m_hWnd);
}

void CLoginFBDlg::RefreshBrowserPosition() {
    if (browse_ && browse_->IsWindow())
        browse_->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}
