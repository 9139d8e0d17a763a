#pragma once

// The keyword notification settings. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CKeywordNotificationSessingWnd {
public:
    virtual ~CKeywordNotificationSessingWnd() = default;
};
