#pragma once

#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/MessageItemKind.h"

// A one-line centred notice of a message list ("SystemMsgItem"): a member
// change, a date divider. Layouts name it, so the builders of the chat pages
// make it by class name. Its own layout and measuring come with the message
// list's renderers; until then it keeps its text, which is what it reports
// to accessibility.
class CSystemMsgItemUI : public CMessageItemBase {
public:
    int GetItemKind() override { return kMessageItemSystemLine; }
    Text GetAccessibleText() override { return text_; }
    // The notice's text.
    virtual void SetText(const Text& text) { text_ = text; }
    const Text& GetNoticeText() const { return text_; }
    // Drops the label's background image (a divider drawn without one).
    virtual void ClearLabelBackground() {}

private:
    Text text_;
};
