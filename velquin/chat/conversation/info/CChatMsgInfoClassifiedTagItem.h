#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"

// A section header: title, collapsed flag, accessible name.
class CChatMsgInfoClassifiedTagItem : public CChatMsgInfoItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    using CChatMsgInfoItemBase::CChatMsgInfoItemBase;
    void SetTagSink(IChatMsgInfoClassifiedTagItemSink* sink) { tagSink = sink; }
    void SetAccSink(IChatMsgInfoAccEventSink* sink) { accSink = sink; }
    void SetTitle(const Text& text) { title = text; }
    const Text& GetTitle() const { return title; }
    void SetCollapsed(bool value) { collapsed = value; }
    bool IsCollapsed() const { return collapsed; }
    // A click flips the flag (and repaints).
    void ToggleCollapsed() { collapsed = !collapsed; }
    void Repaint() {}
    void SetAccName(const Text& text) { accName = text; }
    const Text& GetAccName() const { return accName; }

    IChatMsgInfoClassifiedTagItemSink* tagSink = nullptr;
    IChatMsgInfoAccEventSink* accSink = nullptr;

private:
    Text title;
    Text accName;
    bool collapsed = true;
};
