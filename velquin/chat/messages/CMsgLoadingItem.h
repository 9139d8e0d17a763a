#pragma once

#include "UIlib.h"

class CPTUIControllerBase;

// The loading row of message and result lists: a hint text and a waiting
// animation. The row's own layout comes with the message list; until then
// it is a plain container that keeps the state it is given and its height.
class CMsgLoadingItem : public DuiLib::CContainerUI {
public:
    // `controller` (may be null) and `manager` are borrowed.
    CMsgLoadingItem(CPTUIControllerBase* controller, DuiLib::CPaintManagerUI* manager)
        : controller_(controller), manager_(manager) {}

    // Shows or hides the hint and the waiting animation, and sets the row's
    // height.
    void SetLoadingState(bool showHint, bool showWaiting, int height) {
        showHint_ = showHint;
        showWaiting_ = showWaiting;
        SetFixedHeight(height);
    }
    bool IsHintShown() const { return showHint_; }
    bool IsWaitingShown() const { return showWaiting_; }

private:
    CPTUIControllerBase* controller_;
    DuiLib::CPaintManagerUI* manager_;
    bool showHint_ = false;
    bool showWaiting_ = false;
};
