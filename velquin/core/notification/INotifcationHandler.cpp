#include "notification/INotifcationHandler.h"

#include "notification/CNotificationCenter.h"

int INotifcationHandler::OnQueryNotification(NotifyCode, UINT_PTR, INT_PTR) {
    return 0;
}

INotifcationHandler::~INotifcationHandler() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
}
