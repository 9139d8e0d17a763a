#pragma once

#include "chat/page/CChatPageChildView.h"

// The starred-messages view of the chat page (child 10014). Its list comes
// with the starred-messages page; until then it shows nothing.
class CChatStarredMsgController : public CChatPageChildView {
public:
    explicit CChatStarredMsgController(CPTUIControllerBase* parent = nullptr) : CChatPageChildView(parent, 10014) {}
    // Before the view is shown: the chat text scale, a reload when one is
    // due (`reloadPending`), the visibility of the rows.
    virtual void ApplyChatScale() {}
    virtual void ReloadStarredMessages() {}
    virtual void RefreshItemVisibility() {}
    int reloadPending = 1;
};
