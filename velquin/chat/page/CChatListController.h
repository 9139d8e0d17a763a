#pragma once

// The chat list of the chat page (child 12 of the chat page controller).
// Its list comes with the chat page; until then it adds nothing.
class CChatListController {
public:
    virtual ~CChatListController() = default;
    // Adds the conversation with the edition's special contact, once.
    virtual void AddSpecialConversationItem() {}
};
