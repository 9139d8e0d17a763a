#include "bases/CPTUIViewBase.h"

#include "bases/CPTUIEventHandlerBase.h"

void CPTUIViewBase::NotifyInit() {
    if (!eventHandler_) return;
    BOOL handled = FALSE;
    eventHandler_->OnViewEvent(0, 0, 0, &handled);
}

void CPTUIViewBase::NotifyDestroy() {
    if (!eventHandler_) return;
    BOOL handled = FALSE;
    eventHandler_->OnViewEvent(1, 0, 0, &handled);
}
