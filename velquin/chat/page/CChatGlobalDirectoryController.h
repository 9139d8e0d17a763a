#pragma once

#include "chat/page/CChatPageChildView.h"
#include "chat/page/CPageSessionHost.h"

// The page of one global-directory contact (a chat page child in
// 10420..10820). Its content comes with the global-directory page; until
// then it is an empty view that knows its session. Its times start at 0.
class CChatGlobalDirectoryController : public CChatPageChildView, public CPageSessionHost {
public:
    CChatGlobalDirectoryController(CPTUIControllerBase* parent, int32_t id)
        : CChatPageChildView(parent, id), CPageSessionHost(0) {}

protected:
    DuiLib::CPaintManagerUI* GetHostPaintManager() override { return paintManager; }
};
