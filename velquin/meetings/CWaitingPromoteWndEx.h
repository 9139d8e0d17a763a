#pragma once

// The waiting-for-promotion window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CWaitingPromoteWndEx {
public:
    virtual ~CWaitingPromoteWndEx() = default;
};
