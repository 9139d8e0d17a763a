// The conversation's message list: rows enter and leave it through the
// add-message handler the panel owns; the list helper finds them.
#include <new>

#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/messages/list/CMessageContextList.h"
#include "chat/messages/list/CMessageRichEditPool.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/ChatTextFormat.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "registry/PTUIAccessors.h"

namespace {

// Pictures and GIFs, counted while they load.
bool IsImageMessageType(int type) {
    return type == kChatMessageImage || type == kChatMessageImageB || type == kChatMessageImageC ||
           type == kChatMessageGiphy;
}

}  // namespace

int CChatMsgPanel::OnMessageAdded(const ChatMessageItem& item) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    CChatMsgController* controller = GetMsgController();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IHostChatSession* session = messenger ? messenger->FindSession(item.sessionId) : nullptr;
    if (!chat || !controller || !session) return 0;
    CChatDataManager* data = GetChatDataManager();
    if (!GetChatSessionService() || !data || !messageList) return 0;
    AddFlaggedMessage(item, session->GetMessageById(item.messageId));
    if (!InsertMessageItem(item)) {
        // A reply whose thread the list does not show: more can be loaded.
        if (item.isThreadReply && data->IsThreadDataEnabled() && controller->QueryThreadState())
            ShowTopLoadMoreLink();
        return 0;
    }
    // A row being brought into view (anchor modes 6 and 7) keeps its place:
    // a message arriving meanwhile does not pull the list to the bottom.
    const unsigned anchorMode = messageList->GetPendingAnchorMode();
    const bool showingRow = anchorMode == 6 || anchorMode == 7;
    const bool follow = (IsListAtBottom() != 0 && !showingRow) || relayoutPending != 0;
    if (item.isFromMe) RestartNewMessageHintTimer();
    const bool onScreen = chat->GetCurrentSessionId().CompareNoCase(sessionId) == 0 && messageList->IsVisible();
    if (onScreen && IsMessageVisible(item.messageId)) controller->MarkMessageRead(item.messageId);
    if (follow && onScreen) {
        InvalidateMessageList(true);
    } else {
        UpdateUnreadJumpButton(true);
    }
    if (sessionKind == 0 || sessionKind == 2) SetTypingState(2);
    return 1;
}

bool CChatMsgPanel::InsertMessageItem(const ChatMessageItem& item) {
    if (!addMessageHandler || !messageList) return false;
    CMessageItemBase* row = addMessageHandler->AddMessage(item, messageList, false);
    if (row) {
        DuiLib::CControlUI* myNote = FindSubControl(L"chat_msg_panel_whole_my_note");
        if (myNote && myNote->IsVisible()) ShowPersonalNotePlaceholder(false);
        if (IsImageMessageType(item.type)) ++imageMessageCount;
        // The user's own reply opens its thread at the new comment.
        if (item.isThreadReply && item.isFromMe)
            addMessageHandler->RepositionThread(messageList, row->GetTopLevelItem(), true, true);
    }
    bool placed = row != nullptr;
    if (item.isThreadReply && IsTemporaryListShown() && temporaryList->AddCommentRecord(item)) placed = true;
    return placed;
}

int CChatMsgPanel::UpdateMessageItem(const WideText& messageId) {
    CChatSessionService* service = GetChatSessionService();
    ChatMessageItem record;
    if (!addMessageHandler || !messageList || !service || !service->GetMessageItem(sessionId, messageId, record))
        return 0;
    int rebuilt = addMessageHandler->ReloadMessage(messageList, record) ? 1 : 0;
    if (IsTemporaryListShown() && temporaryList->GetAddMessageHandler() && !rebuilt)
        rebuilt = temporaryList->GetAddMessageHandler()->ReloadMessage(temporaryList, record) ? 1 : 0;
    if (HasNewMessageHint()) RefreshNewMessageHint(true);
    if (rebuilt) UpdateUnreadJumpButton(true);
    return rebuilt;
}

bool CChatMsgPanel::RemoveMessage(const WideText& messageId) {
    if (!addMessageHandler || !messageList) return false;
    ChatMessageItem record;
    record.sessionId = sessionId;
    return addMessageHandler->RemoveMessage(messageList, messageId, record);
}

void CChatMsgPanel::ClearMessageList() {
    if (addMessageHandler && messageList) addMessageHandler->Clear(messageList);
    yesterdaySeparator = nullptr;
    todaySeparator = nullptr;
    imageMessageCount = 0;
}

void CChatMsgPanel::ShowPersonalNotePlaceholder(bool shown) {
    if (DuiLib::CControlUI* context = FindSubControl(L"chat_msg_panel_context")) context->SetVisible(!shown);
    if (DuiLib::CControlUI* myNote = FindSubControl(L"chat_msg_panel_whole_my_note")) myNote->SetVisible(shown);
}

bool CChatMsgPanel::IsTemporaryListShown() const { return temporaryList && temporaryList->IsVisible(); }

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
    MarkSessionReadIfOnScreen();
    HideEmojiDownloadPrompt(false);
}

int CChatMsgPanel::GetMessageCount() { return messageList ? messageList->GetCount() : 0; }

int CChatMsgPanel::IsListAtBottom() {
    if (!messageList) return 1;
    const SIZE pos = messageList->GetScrollPos(), range = messageList->GetScrollRange();
    // A temporary list stands in for the main one: its end is not the newest.
    return pos.cy == range.cy && !temporaryList ? 1 : 0;
}

void* CChatMsgPanel::FindMessageItem(void* list, const WideText& messageId) {
    // Without a list: the temporary list while it shows, else the main one.
    if (!list) list = IsTemporaryListShown() ? static_cast<void*>(temporaryList) : static_cast<void*>(messageList);
    CChatMessageListHelper* helper = nullptr;
    if (list == static_cast<void*>(messageList)) helper = &listHelper;
    if (temporaryList && list == static_cast<void*>(temporaryList)) helper = &temporaryList->GetListHelper();
    return helper ? static_cast<DuiLib::CControlUI*>(helper->FindMessageItem(messageId)) : nullptr;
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

void CChatMsgPanel::OnDateDividerRemoved(CMessageItemBase* row, DuiLib::CListUI* list) {
    // A divider the panel keeps for relabelling must not outlive its row.
    if (list != messageList || !row) return;
    if (row == yesterdaySeparator) {
        yesterdaySeparator = nullptr;
    } else if (row == todaySeparator) {
        todaySeparator = nullptr;
    }
}

bool CChatMsgPanel::InsertDateDivider(int64_t localMidnight, DuiLib::CListUI* list) {
    if (!addMessageHandler || !list) return false;
    // A system line of the day, labelled today, yesterday or with its date;
    // its row comes with the system lines, so until then no divider shows.
    // Only a row really placed moves the new message down.
    ChatMessageItem divider;
    divider.sessionId = sessionId;
    divider.isSystemLine = 1;
    divider.systemKind = 4;
    int today = 0, yesterday = 0;
    FormatRelativeDate(divider.body, Cmm::CTime(localMidnight), &today, &yesterday);
    divider.serverTime = localMidnight;
    divider.serverTimeMs = localMidnight * 1000;
    divider.sortTimeMs = divider.serverTimeMs;
    CMessageItemBase* row = addMessageHandler->AddMessage(divider, list, true);
    if (!row) return false;
    // The main list's today and yesterday dividers are relabelled when the
    // day changes: a new today turns the old ones into yesterday and a date.
    if (list == messageList && row->GetItemKind() == kMessageItemSystemLine) {
        if (today) {
            RelabelDateSeparators();
            addMessageHandler->RefreshRecentTimes(list);
            todaySeparator = row;
        } else if (yesterday) {
            yesterdaySeparator = row;
        }
    }
    return true;
}
