#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/services/ChatMessageItem.h"

class CListUIEx;

// The list of the session's starred messages, newest first as added. The
// records are shared with the controller, which keeps them between builds;
// nobody changes a record once filled.
class CChatMsgInfoStarredMessagesList : public CChatMsgInfoItemBase {
public:
    using Record = std::shared_ptr<const ChatMessageItem>;
    using CChatMsgInfoItemBase::CChatMsgInfoItemBase;
    // Whether the keyboard focus is in the message list, or on one of its
    // messages.
    bool HasFocusInList() const { return false; }
    bool IsFocusInMessages() const { return false; }
    // An up or down key for the message list; whether it was handled.
    bool OnArrowKey(wchar_t key) {
        (void)key;
        return false;
    }
    // Closes the list's open message menu.
    void CloseMenu() {}
    // The message list (null before the row built it): the panel copies
    // its selected content.
    CListUIEx* GetMessageList() const { return nullptr; }
    // Room for `count` messages (a conversation may hold hundreds).
    void Reserve(size_t count) { messages.reserve(count); }
    void AddMessage(Record item) {
        if (item) messages.push_back(std::move(item));
    }
    // Removes the message of that server time; whether one was there.
    bool RemoveMessageOfTime(int64_t serverTime) {
        for (auto it = messages.begin(); it != messages.end(); ++it) {
            if ((*it)->serverTimeMs != serverTime) continue;
            messages.erase(it);
            return true;
        }
        return false;
    }
    void HideHoverState() { ++hoverHides; }
    void Relayout() { ++relayouts; }
    std::vector<Record> messages;
    int hoverHides = 0, relayouts = 0;
};
