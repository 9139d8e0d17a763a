#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"

// Records the notifications of the codes it subscribed to, in order.
class HeardNotifications : public INotifcationHandler {
public:
    explicit HeardNotifications(std::initializer_list<NotifyCode> codes) {
        for (NotifyCode code : codes) CNotificationCenter::GetInstance().Subscribe(code, this);
    }
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR) override { seen.push_back({code, data}); }
    int Count(NotifyCode code) const {
        int n = 0;
        for (const auto& s : seen) n += s.first == code;
        return n;
    }
    std::vector<std::pair<NotifyCode, UINT_PTR>> seen;
};
