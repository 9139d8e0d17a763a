#pragma once

#include "chat/page/CChatPageChildView.h"
#include "chat/page/CPageSessionHost.h"

// The page of one room-system session (a chat page child in 10019..10419).
// Its content comes with the room-system page; until then it is an empty
// view that knows its session. Nobody chats with a room system: a message
// handed to it is taken and dropped, and its list never needs trimming. Its
// times start at -1.
class CChatQumoRoomController : public CChatPageChildView, public CPageSessionHost {
public:
    CChatQumoRoomController(CPTUIControllerBase* parent, int32_t id)
        : CChatPageChildView(parent, id), CPageSessionHost(-1) {}

    int AddMessage(const ChatMessageItem& /*item*/) override { return 1; }
    int CompactIfLong() override { return 1; }
    // Kinds 1 and 2 (and any kind while the session service is missing) are
    // taken once the page has its view; nothing changes.
    int OnSessionUpdated(int kind) override;

protected:
    DuiLib::CPaintManagerUI* GetHostPaintManager() override { return paintManager; }
};
