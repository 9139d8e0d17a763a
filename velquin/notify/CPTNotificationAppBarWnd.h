#pragma once

// The notification app-bar window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CPTNotificationAppBarWnd {
public:
    virtual ~CPTNotificationAppBarWnd() = default;
};
