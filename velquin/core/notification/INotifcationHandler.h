#pragma once

#include <windows.h>

#include "notification/NotifyCodes.h"

// A subscriber of the notification centre. Classes subscribe in their
// constructors (usually from RegisterNotifications); the destructor removes
// the object from every code, so a handler never outlives its subscriptions.
//
// `data` and `value` are both pointer-sized: several codes carry the address
// of a record or an object in either of them.
class INotifcationHandler {
public:
    // Subscribes the object to its codes; does nothing by default.
    virtual void RegisterNotifications() {}
    // Called on the UI thread for every code the object subscribed to.
    virtual void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) = 0;
    // Answer to a query (only NotifyCode::ExitQuery is queried); 0 by default.
    virtual int OnQueryNotification(NotifyCode code, UINT_PTR data, INT_PTR value);
    virtual ~INotifcationHandler();
};
