#pragma once

#include "Cmm/CmmString.h"
#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/services/ChatMessageItem.h"
#include "list/CListUIEx.h"

class CAddMessageHandler;
class CChatMsgPanel;
class CMessageItemBase;

// The list a conversation shows around one message that its normal list
// does not hold (a search result, a starred message, a link to an older
// message): it pages the messages around the target and selects it. Until
// that list comes it keeps the target it was given and builds no row: it
// finds nothing, takes no key and places no comment, so its panel behaves as
// if it showed its normal list. UI thread only.
class CMessageContextList : public CListUIEx {
public:
    using Text = Cmm::CStringT<wchar_t>;

    explicit CMessageContextList(const Text& sessionId, DuiLib::IDialogBuilderCallback* callback = nullptr)
        : sessionId_(sessionId), callback_(callback) {}

    LPCTSTR GetClass() const override { return L"MessageContextList"; }
    // The panel that shows the list (borrowed).
    void SetOwnerPanel(CChatMsgPanel* panel) { owner_ = panel; }
    CChatMsgPanel* GetOwnerPanel() const { return owner_; }
    // The message to show in its context.
    void ShowMessage(const ChatMessageItem& target) { target_ = target; }
    const ChatMessageItem& GetTarget() const { return target_; }
    // Up and Down through the list; `handled` tells whether it took the key.
    void HandleKey(UINT /*key*/, bool& handled) { handled = false; }
    // A comment of the conversation for a thread the list shows; its row, or
    // null.
    CMessageItemBase* AddCommentRecord(const ChatMessageItem& /*record*/) { return nullptr; }
    // Whether a listed thread got new comments since it was shown.
    bool HasUpdatedThread() const { return false; }

    const Text& GetSessionId() const { return sessionId_; }
    CChatMessageListHelper& GetListHelper() { return helper_; }
    // The list's own add-message handler; null while it builds no rows.
    CAddMessageHandler* GetAddMessageHandler() const { return nullptr; }

private:
    Text sessionId_;
    DuiLib::IDialogBuilderCallback* callback_;
    CChatMsgPanel* owner_ = nullptr;
    ChatMessageItem target_;
    CChatMessageListHelper helper_;
};
