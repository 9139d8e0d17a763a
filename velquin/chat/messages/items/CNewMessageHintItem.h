#pragma once

#include <cstdint>

#include "UIlib.h"

// The divider row above the first message the user has not read. Its own
// layout comes with the message list; until then it is a plain container
// that keeps the time it stands for.
class CNewMessageHintItem : public DuiLib::CContainerUI {
public:
    // `callback` (may be null) and `manager` are borrowed.
    CNewMessageHintItem(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager)
        : callback_(callback), manager_(manager) {}

    // The time of the first unread message, in milliseconds.
    void SetHintTime(int64_t timeMs) { timeMs_ = timeMs; }
    int64_t GetHintTime() const { return timeMs_; }

private:
    DuiLib::IDialogBuilderCallback* callback_;
    DuiLib::CPaintManagerUI* manager_;
    int64_t timeMs_ = 0;
};
