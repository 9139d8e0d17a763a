#include "menus/CMainMenuController.h"

#include "menus/CMainMenuWnd.h"
#include "notification/SinkPayloads.h"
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
    for (NotifyCode code : {NotifyCode::PersonalNoteAnswer, NotifyCode::AccountInfoChanged,
             NotifyCode::MyPresenceChanged, NotifyCode::MessengerConnectionChanged}) centre.Subscribe(code, this);
}

void CMainMenuController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::AccountInfoChanged:
    case NotifyCode::MyPresenceChanged: RefreshMenu(); break;
    case NotifyCode::MessengerConnectionChanged: RefreshState(); break;
    case NotifyCode::PersonalNoteAnswer: {
        const auto* text = ReadRecord<NotifyCode::PersonalNoteAnswer>(data, value);
        if (!text || pendingText.IsEmpty() || pendingText.CompareNoCase(text->GetString()) != 0) break;
        pendingText = Cmm::CStringT<wchar_t>();
        if (ReadNumber<NotifyCode::PersonalNoteAnswer>(data, value) != 0) itemText = Cmm::CStringT<wchar_t>();
        break;
    }
    default: break;
    }
}
