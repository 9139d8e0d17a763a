// The conversation's message list: rows enter and leave it through the
// add-message handler the panel owns; the list helper finds them.
#include <new>

#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageItem.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "registry/PTUIAccessors.h"

int CChatMsgPanel::OnMessageAdded(const ChatMessageItem& item) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    CChatMsgController* controller = GetMsgController();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!chat || !controller || !messenger || !messenger->FindSession(item.sessionId)) return 0;
    if (!GetChatSessionService() || !GetChatDataManager() || !messageList) return 0;
    if (!InsertMessageItem(item)) return 0;
    const bool follow = IsListAtBottom() != 0 || relayoutPending != 0;
    const bool onScreen = chat->GetCurrentSessionId().CompareNoCase(sessionId) == 0 && messageList->IsVisible();
    if (follow && onScreen) {
        InvalidateMessageList(true);
    } else {
        UpdateUnreadJumpButton(true);
    }
    return 1;
}

bool CChatMsgPanel::InsertMessageItem(const ChatMessageItem& item) {
    if (!addMessageHandler || !messageList) return false;
    return addMessageHandler->AddMessage(item, messageList, false) != nullptr;
}

int CChatMsgPanel::UpdateMessageItem(const WideText& messageId) {
    CChatSessionService* service = GetChatSessionService();
    ChatMessageItem record;
    if (!addMessageHandler || !messageList || !service || !service->GetMessageItem(sessionId, messageId, record))
        return 0;
    if (!addMessageHandler->ReloadMessage(messageList, record)) return 0;
    UpdateUnreadJumpButton(true);
    return 1;
}

bool CChatMsgPanel::RemoveMessage(const WideText& messageId) {
    if (!addMessageHandler || !messageList) return false;
    ChatMessageItem record;
    record.sessionId = sessionId;
    return addMessageHandler->RemoveMessage(messageList, messageId, record);
}

void CChatMsgPanel::ClearMessageList() {
    if (addMessageHandler && messageList) addMessageHandler->Clear(messageList);
}

void CChatMsgPanel::InvalidateMessageList(bool closeTemporary) {
    if (!messageList) return;
    relayoutPending = 1;
    messageList->NeedUpdate();
    if (closeTemporary) CloseTemporaryMessageList();
    // The list follows its newest row once it is laid out again.
    ScrollToLatestMessage();
}

void CChatMsgPanel::ScrollToLatestMessage() {
    relayoutPending = 0;
    if (messageList && messageList->GetCount() > 0)
        messageList->ScrollItemIntoView(messageList->GetCount() - 1, 3, true, 0);
}

void CChatMsgPanel::OnMessagesLoaded(bool /*withReadMark*/) {
    // No new-message hint is placed yet: the list shows its newest rows.
    if (GetChatDataManager()) InvalidateMessageList(false);
}

int CChatMsgPanel::GetMessageCount() { return messageList ? messageList->GetCount() : 0; }

int CChatMsgPanel::IsListAtBottom() {
    if (!messageList) return 1;
    const SIZE pos = messageList->GetScrollPos(), range = messageList->GetScrollRange();
    return pos.cy == range.cy ? 1 : 0;
}

void* CChatMsgPanel::FindMessageItem(void* list, const WideText& messageId) {
    if (list && list != static_cast<void*>(messageList)) return nullptr;
    return static_cast<DuiLib::CControlUI*>(listHelper.FindMessageItem(messageId));
}

CChatMsgPanel::WideText CChatMsgPanel::GetLastMessageId() {
    for (int i = messageList ? messageList->GetCount() - 1 : -1; i >= 0; --i) {
        auto* row = dynamic_cast<CMessageItemBase*>(messageList->GetItemAt(i));
        if (row && !row->GetMessageId().IsEmpty()) return row->GetMessageId();
    }
    return WideText();
}

CChatMsgPanel::WideText CChatMsgPanel::GetOldestShownMessageId() {
    WideText id;
    if (addMessageHandler) addMessageHandler->GetEdgeMessageId(id, messageList);
    return id;
}

void CChatMsgPanel::ShowExactlyMessages(const std::vector<WideText>& ids, int flag) {
    if (addMessageHandler && messageList) addMessageHandler->SyncWithIds(messageList, ids, sessionId, flag != 0);
}

IMessageContextMenuSink* CChatMsgPanel::GetMessageContextMenuSink() {
    return static_cast<IMessageContextMenuSink*>(static_cast<IVoiceMessageItemSink*>(&listHelper));
}

bool CChatMsgPanel::InsertDateDivider(int64_t localMidnight, DuiLib::CListUI* list) {
    if (!addMessageHandler || !list) return false;
    // A system line of the day; its row comes with the system lines, so
    // until then no divider shows. Only a row really placed moves the new
    // message down.
    ChatMessageItem divider;
    divider.sessionId = sessionId;
    divider.isSystemLine = 1;
    divider.serverTime = localMidnight;
    divider.serverTimeMs = localMidnight * 1000;
    return addMessageHandler->AddMessage(divider, list, true) != nullptr;
}
