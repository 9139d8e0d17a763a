#pragma once

#include "chat/page/CChatPageChildView.h"
#include "chat/page/ISessionHost.h"

// The page of one global-directory contact (a chat page child in
// 10420..10820). Its content comes with the global-directory page; until
// then it is an empty view that knows its session.
class CChatGlobalDirectoryController : public CChatPageChildView, public ISessionHost {
public:
    CChatGlobalDirectoryController(CPTUIControllerBase* parent, int32_t id) : CChatPageChildView(parent, id) {}
    void SetSessionId(const Cmm::CStringT<wchar_t>& id) override { sessionId = id; }
    Cmm::CStringT<wchar_t> GetSessionId() override { return sessionId; }

private:
    Cmm::CStringT<wchar_t> sessionId;
};
