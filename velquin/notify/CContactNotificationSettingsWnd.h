#pragma once

// The contact notification settings. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CContactNotificationSettingsWnd {
public:
    virtual ~CContactNotificationSettingsWnd() = default;
};
