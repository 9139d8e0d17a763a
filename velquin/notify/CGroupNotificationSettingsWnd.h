#pragma once

// The group notification settings. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CGroupNotificationSettingsWnd {
public:
    virtual ~CGroupNotificationSettingsWnd() = default;
};
