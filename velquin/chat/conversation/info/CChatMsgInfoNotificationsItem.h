#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"

// The notification-settings row: three options and a check box.
class CChatMsgInfoNotificationsItem : public CChatMsgInfoItemBase {
public:
    using CChatMsgInfoItemBase::CChatMsgInfoItemBase;
    // Until the row has its options and box, the row's own focus stands
    // for theirs.
    bool IsFocusInside() const override { return IsItemFocused(); }
    void SetSinks(IChatMsgInfoNotificationsItemSink* sink, IChatMsgInfoAccEventSink* acc) {
        notificationsSink = sink;
        accSink = acc;
    }
    // 1-3 selects an option, 0 none.
    void SelectChoice(int value) { choice = value; }
    void SetCheckedQuietly(bool value) { checked = value; }

    IChatMsgInfoNotificationsItemSink* notificationsSink = nullptr;
    IChatMsgInfoAccEventSink* accSink = nullptr;
    int choice = 0;
    bool checked = false;
};
