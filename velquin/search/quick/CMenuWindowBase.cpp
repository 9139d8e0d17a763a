#include "search/quick/CMenuWindowBase.h"

#include "CAccProxy.h"
#include "CRichEditUI.h"
#include "UIlib.h"
#include "windows/CNewTipXWndMgr.h"

namespace {

constexpr DWORD kMenuPopupStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kMenuPopupExStyle = WS_EX_NOACTIVATE | WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW;

void RaiseMenuAccEvent(CMenuWindowBase* popup, DWORD event) {
    DuiLib::CPaintManagerUI* pm = popup->GetPaintManager();
    DuiLib::CAccProxy::AccNotifyEvent(event, popup->GetHWND(), pm ? pm->GetRoot() : nullptr, CHILDID_SELF);
}

}  // namespace

bool CMenuWindowBase::CreateBelowEdit(DuiLib::CRichEditUI* edit, CMenuWindowBase* popup, HWND parent) {
    if (!edit || !popup) return false;
    if (!popup->IsWindow()) {
        if (DuiLib::CPaintManagerUI* pm = edit->GetManager()) popup->SetScaleFactor(pm->GetScaleFactor());
        auto* reference = static_cast<DuiLib::CHighDpiWnd*>(DuiLib::CWindowWnd::FromHandle(parent));
        popup->Create(parent, L"", kMenuPopupStyle, kMenuPopupExStyle, 0, 0, 0, 0, nullptr, -1, reference, false);
    }
    if (!popup->IsWindow()) return false;
    if (popup->edit_ == edit) return true;
    popup->DetachEdit();
    popup->edit_ = edit;
    edit->SetEventMask(edit->GetEventMask() | ENM_CHANGE);
    edit->SetKeyboardEnabled(true);
    edit->OnNotify += DuiLib::MakeDelegate(popup, &CMenuWindowBase::OnEditNotify);
    edit->OnDestroy += DuiLib::MakeDelegate(popup, &CMenuWindowBase::OnEditDestroyed);
    return true;
}

void CMenuWindowBase::DetachEdit() {
    if (!edit_) return;
    edit_->OnNotify -= DuiLib::MakeDelegate(this, &CMenuWindowBase::OnEditNotify);
    edit_->OnDestroy -= DuiLib::MakeDelegate(this, &CMenuWindowBase::OnEditDestroyed);
    edit_ = nullptr;
}

bool CMenuWindowBase::OnEditDestroyed(void*) {
    // The main window went: its edit with it.
    edit_ = nullptr;
    return true;
}

bool CMenuWindowBase::EditAnchor(POINT& anchor) {
    DuiLib::CPaintManagerUI* pm = edit_ ? edit_->GetManager() : nullptr;
    if (!pm || !::IsWindow(pm->GetPaintWindow())) return false;
    const RECT pos = edit_->GetPos();
    anchor = POINT{pos.left - MulDiv(kLeftOffset, static_cast<int>(pm->GetScaleFactor()), 100), pos.bottom};
    return ::ClientToScreen(pm->GetPaintWindow(), &anchor) != FALSE;
}

void CMenuWindowBase::ShowBelowEdit() {
    POINT anchor = {};
    if (!IsWindow() || !EditAnchor(anchor)) return;
    ::SetWindowPos(m_hWnd, nullptr, anchor.x, anchor.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::UpdateWindow(m_hWnd);
    OnShownChanged(true);
}

void CMenuWindowBase::ShowForText(const Text& text) { ShowForTextNow(text); }

void CMenuWindowBase::ShowForTextNow(const Text& text) {
    if (IsShown() && text == text_) return;
    if (PrepareForText(text)) {
        RaiseMenuAccEvent(this, EVENT_SYSTEM_MENUPOPUPSTART);
        ShowBelowEdit();
    } else {
        Hide();
    }
}

void CMenuWindowBase::ShowForEditText() {
    const Text text = edit_ ? Text(edit_->GetText().GetData()) : Text();
    ShowForTextNow(text);
    CNewTipXWndMgr::GetInstance().RelayoutTips(true);
}

void CMenuWindowBase::Hide() {
    if (!IsShown()) return;
    RaiseMenuAccEvent(this, EVENT_SYSTEM_MENUPOPUPEND);
    ::ShowWindow(m_hWnd, SW_HIDE);
    OnShownChanged(false);
}

bool CMenuWindowBase::IsShown() { return IsWindow() && IsWindowVisible(); }

bool CMenuWindowBase::IsCursorInside() {
    RECT rect = {};
    POINT cursor = {};
    return IsWindow() && GetWindowRect(&rect) && ::GetCursorPos(&cursor) && ::PtInRect(&rect, cursor);
}

void CMenuWindowBase::DismissUnlessCursorInside() {
    if (IsShown() && !IsCursorInside() && edit_) Dismiss();
}

void CMenuWindowBase::Dismiss() {
    if (edit_) {
        if (DuiLib::CPaintManagerUI* pm = edit_->GetManager())
            if (pm->GetFocus() == edit_) pm->SetFocus(nullptr, false);
    }
    Hide();
}

bool CMenuWindowBase::OnEditNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !edit_ || msg->pSender != edit_) return true;
    if (msg->sType == DUI_MSGTYPE_SETFOCUS) {
        if (msg->wParam == 0 && tracking_) ShowForText(Text(edit_->GetText().GetData()));
    } else if (msg->sType == DUI_MSGTYPE_KILLFOCUS) {
        // Our paint manager names no successor here: any loss of the focus
        // closes the popup.
        Hide();
    } else if (msg->sType == L"ClickableRichEditKeydown") {
        OnKeyDown(static_cast<UINT>(msg->wParam));
    }
    return true;
}

LRESULT CMenuWindowBase::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_DESTROY: DetachEdit(); break;
    default: break;
    }
    return CPTUIWinPopupBase::HandleMessage(message, wParam, lParam);
}
