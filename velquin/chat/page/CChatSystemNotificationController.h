#pragma once

#include "chat/page/CChatPageChildView.h"

// The system-notification (contact requests) view of the chat page (child
// 10015). Its list comes with the system-notification page; until then it
// shows nothing.
class CChatSystemNotificationController : public CChatPageChildView {
public:
    explicit CChatSystemNotificationController(CPTUIControllerBase* parent = nullptr)
        : CChatPageChildView(parent, 10015) {}
    // Rebuilds the list before the view is shown when `needsRebuild` is set.
    virtual void RebuildList() {}
    int needsRebuild = 0;
};
