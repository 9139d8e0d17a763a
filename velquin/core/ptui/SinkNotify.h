#pragma once

#include <windows.h>

#include <memory>

#include "notification/CNotificationCenter.h"

// Shorthands the sink operations use to raise notifications.
namespace sinknotify {

inline void Send(NotifyCode code, UINT_PTR data = 0, INT_PTR value = 0) {
    CNotificationCenter::GetInstance().Send(code, data, value);
}

inline void Post(NotifyCode code, UINT_PTR data = 0, INT_PTR value = 0) {
    CNotificationCenter::GetInstance().Post(code, data, value);
}

// Posts a heap record the receiver frees; when it cannot be queued (the
// centre is gone) the record is freed here instead of leaking.
template <class T>
void PostRecord(NotifyCode code, std::unique_ptr<T> record) {
    if (CNotificationCenter::GetInstance().Post(code, reinterpret_cast<UINT_PTR>(record.get()), 0)) {
        record.release();
    }
}

template <class T>
UINT_PTR Addr(const T& value) {
    return reinterpret_cast<UINT_PTR>(&value);
}

// The same address as a notification's value.
template <class T>
INT_PTR Val(const T& value) {
    return reinterpret_cast<INT_PTR>(&value);
}

}  // namespace sinknotify
