#pragma once

// The message panel of a conversation (message list, input area, header).
// It comes with the conversation view; until then it holds nothing.
class CChatMsgPanel {
public:
    virtual ~CChatMsgPanel() = default;
    // Whether the compose box holds text or attachments not sent yet.
    virtual bool HasPendingContent() { return false; }
    // Refreshes the panel (1: everything).
    virtual void Refresh(int /*what*/) {}
};

// Whether the panel's compose box holds something not sent yet; false for
// null.
inline bool HasPendingContent(CChatMsgPanel* panel) { return panel && panel->HasPendingContent(); }
