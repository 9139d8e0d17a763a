#include "menus/CMainMenuController.h"

#include "menus/CMainMenuWnd.h"
#include "notification/CNotificationCenter.h"

CMainMenuController::CMainMenuController(CPTUIControllerBase* parent) : CPTUIControllerBase(parent, 10823) {
    RegisterNotifications();
}

void* CMainMenuController::GetView() {
    return GetMenuView();
}

CPTUIViewBase* CMainMenuController::GetMenuView() {
    return menuWindow_ ? static_cast<CPTUIViewBase*>(menuWindow_) : nullptr;
}

void CMainMenuController::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (int code : {278, 26, 103, 102}) centre.Subscribe(code, this);
}

void CMainMenuController::OnNotification(int code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case 26:
    case 103: RefreshMenu(); break;
    case 102: RefreshState(); break;
    case 278: {
        const auto* text = reinterpret_cast<const Cmm::CStringT<wchar_t>*>(data);
        if (!text || pendingText.IsEmpty() || pendingText.CompareNoCase(text->GetString()) != 0) break;
        pendingText = Cmm::CStringT<wchar_t>();
        if (value != 0) itemText = Cmm::CStringT<wchar_t>();
        break;
    }
    default: break;
    }
}
