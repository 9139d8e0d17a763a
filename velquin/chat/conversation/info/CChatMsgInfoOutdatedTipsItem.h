#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"

// Older shared images or files are past the history the server keeps.
class CChatMsgInfoOutdatedTipsItem : public CChatMsgInfoItemBase {
public:
    using CChatMsgInfoItemBase::CChatMsgInfoItemBase;
    void LayoutRow() {}
};
