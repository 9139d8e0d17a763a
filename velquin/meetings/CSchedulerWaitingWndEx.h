#pragma once

// The schedule waiting window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CSchedulerWaitingWndEx {
public:
    virtual ~CSchedulerWaitingWndEx() = default;
};
