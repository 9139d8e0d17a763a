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
