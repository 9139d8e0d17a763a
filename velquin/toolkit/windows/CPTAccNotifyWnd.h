#pragma once

// The accessibility announcement window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CPTAccNotifyWnd {
public:
    virtual ~CPTAccNotifyWnd() = default;
};
