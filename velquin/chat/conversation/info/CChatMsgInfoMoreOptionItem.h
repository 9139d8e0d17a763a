#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"

// A row of the more-options section.
class CChatMsgInfoMoreOptionItem : public CChatMsgInfoItemBase {
public:
    using CChatMsgInfoItemBase::CChatMsgInfoItemBase;
    void SetSinks(IChatMsgInfoMoreOptionItemSink* sink, IChatMsgInfoAccEventSink* acc) {
        optionSink = sink;
        accSink = acc;
    }
    void SetCode(int value) { code = value; }
    int GetCode() const { return code; }
    void SetLabelColor(DWORD value) { color = value; }
    void SetGroupFlag(bool value) { groupFlag = value; }
    // Sets the row's text from its code and group flag.
    void UpdateText() { ++textUpdates; }

    IChatMsgInfoMoreOptionItemSink* optionSink = nullptr;
    IChatMsgInfoAccEventSink* accSink = nullptr;
    int code = 0;
    DWORD color = 0;
    bool groupFlag = false;
    int textUpdates = 0;
};
