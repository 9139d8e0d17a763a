#pragma once

#include <cstdint>

#include "chat/page/CChatPageChildView.h"

// The all-files view of the chat page (child 10016 of the chat page
// controller). Its lists come with the all-files page; until then it shows
// nothing.
class CChatAllFilesController : public CChatPageChildView {
public:
    explicit CChatAllFilesController(CPTUIControllerBase* parent = nullptr) : CChatPageChildView(parent, 10016) {}
    // Starts the first load of both file lists when the view is shown.
    virtual void StartInitialLoad() {}
    // Refreshes both file lists from `time` (0: the stored time).
    virtual void RefreshSince(int64_t /*time*/) {}
    // Its 60-second refresh timer.
    virtual bool IsTimerRunning() { return false; }
    virtual void StartTimer(unsigned /*elapseMs*/) {}
};
