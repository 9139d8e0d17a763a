#include "menus/CNewMeetingMenuController.h"

#include <algorithm>
#include <new>

#include "UIlib.h"
#include "managers/IMeetingListUIManager.h"
#include "menus/CMeetingOptionDataModel.h"
#include "menus/CNewMeetingMenuWnd.h"
#include "menus/CPMISubMenuController.h"
#include "registry/PTUIAccessors.h"

CNewMeetingMenuController::CNewMeetingMenuController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, kNewMeetingMenuControllerId) {}

CNewMeetingMenuController::~CNewMeetingMenuController() {
    SetPMIHoverTimer(false);
    // The sub-menu's window is owned by ours: it goes first.
    DestroyChildren();
    if (WindowExists()) window_->DestroyWindow();
    delete window_;
}

CPTUIControllerBase* CNewMeetingMenuController::GetOrCreateChildController(int32_t id) {
    if (CPTUIControllerBase* child = FindChild(id)) return child;
    if (id != kPMISubMenuControllerId) return nullptr;
    auto* pmi = new (std::nothrow) CPMISubMenuController(this);
    if (pmi && !AddChild(pmi)) {
        delete pmi;
        return nullptr;
    }
    return pmi;
}

CPMISubMenuController* CNewMeetingMenuController::GetPMIController() {
    return dynamic_cast<CPMISubMenuController*>(GetOrCreateChildController(kPMISubMenuControllerId));
}

void* CNewMeetingMenuController::CreateView(DuiLib::CPaintManagerUI*) {
    if (!window_) window_ = new (std::nothrow) CNewMeetingMenuWnd();
    if (!window_) return nullptr;
    window_->Bind(this, static_cast<INewMeetingMenuEventHandler*>(this),
                  static_cast<INewMeetingMenuWndDataSource*>(this));
    return static_cast<CPTUIViewBase*>(window_);
}

void* CNewMeetingMenuController::GetView() { return window_ ? static_cast<CPTUIViewBase*>(window_) : nullptr; }

bool CNewMeetingMenuController::WindowExists() const { return window_ && window_->IsWindow(); }

int CNewMeetingMenuController::Show(HWND parent, POINT anchor) {
    if (!window_) CreateView(nullptr);
    return OpenMenuWindow(window_, parent, anchor);
}

void CNewMeetingMenuController::Close() {
    if (WindowExists()) window_->Close();
}

void CNewMeetingMenuController::OnViewEvent(int kind, int32_t code, INT_PTR value, BOOL*) {
    CMeetingOptionDataModel* options = GetDataModel3();
    if (kind != kViewEventCommand || !options) return;
    if (code == 0) {
        options->SetStartWithVideo(value ? 1 : 0);
    } else if (code == 1) {
        options->SetUsePMI(value ? 1 : 0);
        // Start with video follows the personal meeting while it is used.
        const int videoOn = options->GetPMIVideoOn();
        if (value && WindowExists() && videoOn != options->GetStartWithVideo()) window_->SetWithVideo(videoOn != 0, true);
    }
}

void CNewMeetingMenuController::ShowPMISubMenu(POINT anchor) {
    CPMISubMenuController* pmi = GetPMIController();
    DuiLib::CPaintManagerUI* pm = window_ ? window_->GetPaintManager() : nullptr;
    if (!pmi || !WindowExists() || !pm) return;
    RECT own = {};
    window_->GetWindowRectHdpi(&own);
    RECT pixels = {};
    ::GetWindowRect(window_->GetHWND(), &pixels);
    MONITORINFO monitor = {sizeof(monitor)};
    ::GetMonitorInfoW(::MonitorFromRect(&pixels, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT screen = monitor.rcMonitor;
    DuiLib::CHighDpi::ToLogic(screen, window_);
    const int width = pmi->GetWindow() ? pmi->GetWindow()->GetMenuWidth() : 0;
    if (anchor.x + width >= screen.right)
        anchor.x = std::max<LONG>(screen.left, anchor.x - (own.right - own.left) - width + 10);
    pmi->Show(pm->GetPaintWindow(), anchor, static_cast<ISubMenuMsgHandler*>(this));
}

void CNewMeetingMenuController::ClosePMISubMenu() {
    if (auto* pmi = dynamic_cast<CSubMenuController*>(FindChild(kPMISubMenuControllerId))) pmi->Close();
}

bool CNewMeetingMenuController::IsPMISubMenuVisible() {
    auto* pmi = dynamic_cast<CSubMenuController*>(FindChild(kPMISubMenuControllerId));
    return pmi && pmi->IsMenuVisible();
}

HWND CNewMeetingMenuController::GetPMISubMenuHwnd() {
    auto* pmi = dynamic_cast<CSubMenuController*>(FindChild(kPMISubMenuControllerId));
    return pmi ? pmi->GetMenuHwnd() : nullptr;
}

void CNewMeetingMenuController::SetPMIHoverTimer(bool on) {
    if (hoverTimer_) Cmm::KillThreadTimer(hoverTimer_);
    hoverTimer_ = on ? Cmm::SetThreadTimer(kHoverMs, this) : 0;
}

void CNewMeetingMenuController::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId != hoverTimer_) return;
    SetPMIHoverTimer(false);
    POINT anchor = {};
    if (WindowExists() && window_->GetCurSel() == kPMIRow && !IsPMISubMenuVisible() && window_->GetPMIRowAnchor(anchor))
        ShowPMISubMenu(anchor);
}

void CNewMeetingMenuController::OpenPMISubMenuAndSelectFirst() {
    POINT anchor = {};
    if (!WindowExists() || !window_->GetPMIRowAnchor(anchor)) return;
    ShowPMISubMenu(anchor);
    if (CPMISubMenuController* pmi = GetPMIController()) pmi->SelectItem(true);
}

bool CNewMeetingMenuController::OnMenuKey(int type, UINT key, int row) {
    if (type == 4) {
        if ((key == VK_RETURN || key == VK_SPACE) && WindowExists()) {
            if (row == 0) window_->SetWithVideo(!IsStartWithVideo(), true);
            else if (row == 1 && CanUsePMI()) window_->SetUsePMI(!IsUsePMI(), true);
        }
        return true;
    }
    if (type != 3) return true;
    const bool visible = IsPMISubMenuVisible();
    switch (key) {
    case VK_RETURN:
    case VK_SPACE:
        if (row == kPMIRow) {
            if (visible) {
                if (CPMISubMenuController* pmi = GetPMIController()) pmi->ActivateSelectedItem();
            } else {
                OpenPMISubMenuAndSelectFirst();
            }
        }
        return true;
    case VK_ESCAPE:
        if (visible) ClosePMISubMenu();
        else Close();
        return true;
    case VK_LEFT: ClosePMISubMenu(); return true;
    case VK_UP:
    case VK_DOWN:
        if (window_) window_->ClearItemHover();
        if (visible && row == kPMIRow) {
            if (CPMISubMenuController* pmi = GetPMIController()) pmi->SelectItem(key == VK_DOWN);
            return false;
        }
        return true;
    case VK_RIGHT:
        if (row == kPMIRow && !visible) OpenPMISubMenuAndSelectFirst();
        return false;
    default: return true;
    }
}

LRESULT CNewMeetingMenuController::PreHandleMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
    if (message == WM_KILLFOCUS) {
        handled = TRUE;
        const HWND to = reinterpret_cast<HWND>(wParam);
        if (!to || !WindowExists() || to != window_->GetHWND()) Close();
    } else if (message == WM_KEYDOWN) {
        handled = TRUE;
        OnMenuKey(3, static_cast<UINT>(wParam), WindowExists() ? window_->GetCurSel() : -1);
    }
    return 0;
}

int CNewMeetingMenuController::IsStartWithVideo() {
    CMeetingOptionDataModel* options = GetDataModel3();
    return options ? options->GetStartWithVideo() : 1;
}

int CNewMeetingMenuController::IsUsePMI() {
    CMeetingOptionDataModel* options = GetDataModel3();
    return options ? options->GetPersonalMeetingFlag() : 0;
}

int CNewMeetingMenuController::CanUsePMI() {
    CMeetingOptionDataModel* options = GetDataModel3();
    return options ? options->CanUsePMI() : 0;
}

int64_t CNewMeetingMenuController::GetPMINumber() {
    CMeetingOptionDataModel* options = GetDataModel3();
    return options ? options->GetPersonalMeetingNumber() : 0;
}

int CNewMeetingMenuController::IsPersonalMeetingIdHidden() {
    IMeetingListUIManager* list = GetMeetingListUIManager();
    return list ? list->IsPersonalMeetingHidden() : 0;
}
