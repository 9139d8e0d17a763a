#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"

// The description row of a group.
class CChannelDescriptionUI : public CChatMsgInfoItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    using CChatMsgInfoItemBase::CChatMsgInfoItemBase;
    // Whether the description is being edited in place.
    bool IsEditing() const { return false; }
    void SetSessionId(const Text& id) { sessionId = id; }
    void LoadText() { loaded = true; }
    void LayoutRow() {}
    Text sessionId;
    bool loaded = false;
};
