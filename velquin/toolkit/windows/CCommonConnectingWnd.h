#pragma once

// The common connecting window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CCommonConnectingWnd {
public:
    virtual ~CCommonConnectingWnd() = default;
};
