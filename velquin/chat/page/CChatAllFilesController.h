#pragma once

#include <cstdint>

// The all-files view of the chat page (child 10016 of the chat page
// controller). Its lists come with the chat page; until then it shows
// nothing.
class CChatAllFilesController {
public:
    virtual ~CChatAllFilesController() = default;
    // Refreshes both file lists from `time` (0: the stored time).
    virtual void RefreshSince(int64_t /*time*/) {}
    // Its 60-second refresh timer.
    virtual bool IsTimerRunning() { return false; }
    virtual void StartTimer(unsigned /*elapseMs*/) {}
};
