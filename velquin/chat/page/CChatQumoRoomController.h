#pragma once

#include "chat/page/CChatPageChildView.h"
#include "chat/page/ISessionHost.h"

// The page of one room-system session (a chat page child in 10019..10419).
// Its content comes with the room-system page; until then it is an empty
// view that knows its session.
class CChatQumoRoomController : public CChatPageChildView, public ISessionHost {
public:
    CChatQumoRoomController(CPTUIControllerBase* parent, int32_t id) : CChatPageChildView(parent, id) {}
    void SetSessionId(const Cmm::CStringT<wchar_t>& id) override { sessionId = id; }
    Cmm::CStringT<wchar_t> GetSessionId() override { return sessionId; }

private:
    Cmm::CStringT<wchar_t> sessionId;
};
