#include "menus/CShareMenuController.h"

#include <new>

#include "UIlib.h"
#include "controls/CSmallLayoutControls.h"
#include "controls/ControlUtils.h"
#include "menus/CNewMeetingMenuWnd.h"
#include "menus/CShareOptionDataModel.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

// ---- CShareMenuWnd ---------------------------------------------------------

DuiLib::CControlUI* CShareMenuWnd::CreateControl(LPCTSTR className) {
    if (_wcsicmp(className, L"UpTailVerticalLayout") == 0) return new CUpTailVertiaclLayoutUI();
    return CMenuWndBase::CreateControl(className);
}

void CShareMenuWnd::OnInitWindow() {
    handler_ = dynamic_cast<CShareMenuWndEventHandler*>(GetEventHandler());
    source_ = dynamic_cast<IShareMenuWndDataSource*>(GetDataSource());
    if (handler_) handler_->OnViewEvent(kViewEventInit, 0, 0, nullptr);
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!pm) return;
    auto* list = dynamic_cast<DuiLib::CListUI*>(pm->FindControl(L"list_menu"));
    box_ = dynamic_cast<DuiLib::CCheckBoxUI*>(pm->FindControl(L"chk_share_sounds"));
    if (!list || !box_) {
        ::OutputDebugStringW(L"Attach UI fails. Check XML please!!!\n");
        return;
    }
    box_->SetText(LoadResString(64120).c_str());
    RegisterAccList(list);
    const int text = MeasureLabelTextWidth(Cmm::CStringT<wchar_t>(box_->GetText().GetData()), box_, false);
    int width = DuiLib::CHighDpi::ToLogicByFactor(text, pm->GetScaleFactor()) + 2;
    for (const wchar_t* name : {L"ele_share_sounds", L"menu_layout"}) {
        const RECT inset = MenuInsetOf(pm->FindControl(name));
        width += static_cast<int>(inset.left + inset.right);
    }
    RECT client = {};
    GetClientRectHdpi(&client);
    SetMenuSize(width, client.bottom - client.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyHomeMenuBackground(dynamic_cast<CUpTailVertiaclLayoutUI*>(pm->FindControl(L"menu_layout")));
    bool locked = false;
    const int state = source_ ? source_->GetShareSoundState(locked) : 1;
    box_->SetCheck(state != 0, false);
    box_->SetEnabled(!locked);
}

void CShareMenuWnd::ShowAt(POINT point) {
    RECT rc = {};
    GetWindowRectHdpi(&rc);
    SetWindowPosEx(nullptr, point.x - (rc.right - rc.left) / 2, point.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOOWNERZORDER | SWP_NOACTIVATE, nullptr);
    if (menuList_) menuList_->SetFocus();
}

void CShareMenuWnd::SetShareSound(bool checked, bool notify) {
    if (box_) box_->SetCheck(checked, notify);
}

void CShareMenuWnd::BuildAccItems() {
    DeleteAccItems();
    auto* item = new CListMenuItem(box_ ? Cmm::CStringT<wchar_t>(box_->GetText().GetData()) : Cmm::CStringT<wchar_t>());
    item->checkRole = 1;
    item->checkState = box_ && box_->GetCheck() ? 1 : 0;
    item->focused = GetCurSel() == 0 ? 1 : 0;
    accItems_.push_back(item);
}

void CShareMenuWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == DUI_MSGTYPE_SELECTCHANGED && msg.pSender == box_) {
        if (handler_) handler_->OnViewEvent(kViewEventCommand, kShareSound, box_->GetCheck() ? 1 : 0, nullptr);
        if (!accItems_.empty()) accItems_[0]->checkState = box_->GetCheck() ? 1 : 0;
        SetAccFocusItem(0, 0);
    } else if (msg.sType == DUI_MSGTYPE_ITEMSELECT && msg.pSender == menuList_ && GetCurSel() >= 0) {
        SetAccFocusItem(GetCurSel(), 0);
    }
}

LRESULT CShareMenuWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KILLFOCUS:
        if (IsWindow()) ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_DPICHANGED: return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (handler_) handler_->OnMenuKey(message == WM_KEYDOWN ? 3 : 4, static_cast<UINT>(wParam), GetCurSel());
        break;
    case WM_DESTROY: box_ = nullptr; break;
    default: break;
    }
    return CMenuWndBase::HandleMessage(message, wParam, lParam);
}

// ---- CShareMenuController --------------------------------------------------

CShareMenuController::~CShareMenuController() {
    if (window_ && window_->IsWindow()) window_->DestroyWindow();
    delete window_;
}

void* CShareMenuController::CreateView(DuiLib::CPaintManagerUI*) {
    if (!window_) window_ = new (std::nothrow) CShareMenuWnd();
    if (!window_) return nullptr;
    window_->Bind(this, static_cast<CShareMenuWndEventHandler*>(this), static_cast<IShareMenuWndDataSource*>(this));
    return static_cast<CPTUIViewBase*>(window_);
}

void* CShareMenuController::GetView() { return window_ ? static_cast<CPTUIViewBase*>(window_) : nullptr; }

int CShareMenuController::Show(HWND parent, POINT anchor) {
    if (!window_) CreateView(nullptr);
    return OpenMenuWindow(window_, parent, anchor);
}

void CShareMenuController::Close() {
    if (window_ && window_->IsWindow()) window_->Close();
}

void CShareMenuController::OnViewEvent(int kind, int32_t code, INT_PTR value, BOOL*) {
    if (kind != kViewEventCommand || code != CShareMenuWnd::kShareSound) return;
    if (CShareOptionDataModel* share = GetDataModel5()) share->SetShareSound(value ? 1 : 0);
}

bool CShareMenuController::OnMenuKey(int type, UINT key, int row) {
    if (type == 4 && (key == VK_RETURN || key == VK_SPACE) && row == 0 && window_ && window_->IsWindow()) {
        bool locked = false;
        const int state = GetShareSoundState(locked);
        // A locked option keeps its box as the host has it.
        if (!locked) window_->SetShareSound(state == 0, true);
    }
    return true;
}

int CShareMenuController::GetShareSoundState(bool& locked) {
    locked = false;
    CShareOptionDataModel* share = GetDataModel5();
    return share ? share->GetShareSound(locked) : 1;
}
