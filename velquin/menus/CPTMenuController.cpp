#include "menus/CPTMenuController.h"

#include "menus/CBarUpComingMeetingMenuController.h"
#include "menus/CMainMenuController.h"
#include "menus/CMenuWndBase.h"
#include "menus/CNewMeetingMenuController.h"
#include "menus/CShareMenuController.h"
#include "registry/PTUIAccessors.h"

CPTUIControllerBase* CPTMenuController::GetOrCreateChildController(int32_t id) {
    if (CPTUIControllerBase* child = FindChild(id)) return child;
    CPTUIControllerBase* child = nullptr;
    switch (id) {
    case kNewMeetingMenuControllerId: child = new CNewMeetingMenuController(this); break;
    case kMainMenuControllerId: child = new CMainMenuController(this); break;
    case kUpcomingBarMenuControllerId: child = new CBarUpComingMeetingMenuController(this); break;
    case kShareMenuControllerId: child = new CShareMenuController(this); break;
    default: return nullptr;
    }
    if (!AddChild(child)) {
        delete child;
        return nullptr;
    }
    return child;
}

int OpenMenuWindow(CMenuWndBase* window, HWND parent, POINT anchor) {
    if (!window) return 0;
    if (window->IsWindow() && window->IsWindowVisible()) return 1;
    const int scaleFactor = GetMainFrameScaleFactor();
    // A kept window is filled and shown again; any other hidden one (a
    // menu hidden while it closes) is made anew.
    if (window->IsWindow() && !window->Reopen(parent, scaleFactor)) window->DestroyWindow();
    if (!window->IsWindow()) window->Create(parent, scaleFactor);
    if (window->IsWindow()) window->ShowAt(anchor);
    return 1;
}

// ---- CSubMenuController ----------------------------------------------------

CSubMenuController::~CSubMenuController() {
    // The derived controller deletes its window object; nothing to do here
    // but forget it.
    window_ = nullptr;
}

void* CSubMenuController::GetView() { return window_ ? static_cast<CMenuWndBase*>(window_) : nullptr; }

HWND CSubMenuController::GetMenuHwnd() { return window_ ? window_->GetHWND() : nullptr; }

int CSubMenuController::Show(HWND parent, POINT anchor, ISubMenuMsgHandler* owner) {
    if (!window_) CreateView(nullptr);
    if (!window_) return 0;
    window_->SetOwner(owner);
    return OpenMenuWindow(window_, parent, anchor);
}

void CSubMenuController::Close() {
    if (window_ && window_->IsWindow()) window_->Close();
}

void CSubMenuController::ClearItemHover() {
    if (window_) window_->ClearItemHover();
}

void CSubMenuController::SelectItem(bool forward) {
    if (window_) window_->SelectItem(forward);
}

void CSubMenuController::ActivateSelectedItem() {
    if (window_) window_->ActivateSelectedItem();
}

bool CSubMenuController::IsMenuVisible() { return window_ && window_->IsWindow() && window_->IsWindowVisible(); }

// ---- Show operations -------------------------------------------------------

int ShowMainMenu(CPTUIControllerBase* root, HWND parent, POINT anchor, int selectionMode) {
    auto* menu = root ? dynamic_cast<CMainMenuController*>(root->GetOrCreateChildController(kMainMenuControllerId))
                      : nullptr;
    return menu ? menu->Show(parent, anchor, selectionMode) : 0;
}

void CloseMainMenu(CPTUIControllerBase* root) {
    auto* menu = root ? dynamic_cast<CMainMenuController*>(root->FindChild(kMainMenuControllerId)) : nullptr;
    if (menu) menu->Close();
}

int ShowNewMeetingMenu(CPTUIControllerBase* root, HWND parent, POINT anchor) {
    auto* menu = root ? dynamic_cast<CNewMeetingMenuController*>(
                            root->GetOrCreateChildController(kNewMeetingMenuControllerId))
                      : nullptr;
    return menu ? menu->Show(parent, anchor) : 0;
}

int ShowShareMenu(CPTUIControllerBase* root, HWND parent, POINT anchor) {
    auto* menu = root ? dynamic_cast<CShareMenuController*>(root->GetOrCreateChildController(kShareMenuControllerId))
                      : nullptr;
    return menu ? menu->Show(parent, anchor) : 0;
}

int ShowUpcomingBarMenu(CPTUIControllerBase* root, HWND parent, POINT anchor) {
    auto* menu = root ? dynamic_cast<CBarUpComingMeetingMenuController*>(
                            root->GetOrCreateChildController(kUpcomingBarMenuControllerId))
                      : nullptr;
    return menu ? menu->Show(parent, anchor) : 0;
}
