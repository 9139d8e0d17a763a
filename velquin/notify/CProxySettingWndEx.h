#pragma once

// The proxy settings window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CProxySettingWndEx {
public:
    virtual ~CProxySettingWndEx() = default;
};
