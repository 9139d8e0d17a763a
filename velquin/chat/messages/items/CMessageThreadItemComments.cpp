// The thread row's comments seen from outside: finding and rebuilding one,
// refreshing their senders and times, and what the comment input is handed.
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/items/CChatCommentInputItem.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/list/CMessageHoverOptionSession.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatUIManager.h"
#include "list/CListUIEx.h"

CMessageItemBase* CMessageThreadItem::FindCommentItemByTime(int64_t serverTime) {
    if (!handler_ || !commentList_) return nullptr;
    return handler_->FindItemByKey(GetSessionId(), serverTime, commentList_);
}

CMessageItemBase* CMessageThreadItem::ReplaceCommentItem(const ChatMessageItem& record) {
    if (!handler_ || !commentList_) return nullptr;
    CMessageItemBase* comment = handler_->ReloadMessage(commentList_, record);
    if (comment) comment->SetTopLevelItem(this);
    StartRefreshTimer();
    return comment;
}

void CMessageThreadItem::UpdateCommentSender(const Text& senderId) {
    for (int i = 0, n = GetShownCommentCount(); i < n; ++i) {
        CMessageItemBase* comment = GetCommentItemAt(i);
        if (comment && comment->GetSenderId().CompareNoCase(senderId) == 0) RefreshSenderOfRow(comment, senderId);
    }
}

void CMessageThreadItem::RefreshCommentTimes() {
    for (int i = 0, n = GetShownCommentCount(); i < n; ++i) {
        if (auto* comment = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(GetCommentItemAt(i))) comment->RefreshTimeText();
    }
}

void CMessageThreadItem::RefreshCommentHeaders() {
    for (int i = 0, n = GetShownCommentCount(); i < n; ++i) {
        if (auto* comment = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(GetCommentItemAt(i)))
            comment->RefreshReactionsRow(1);
    }
}

bool CMessageThreadItem::IsLastInList() {
    auto* list = dynamic_cast<DuiLib::CListUI*>(GetOwner());
    return list && GetIndex() >= 0 && GetIndex() + 1 == list->GetCount();
}

void CMessageThreadItem::PassToCommentInput(const ChatMessageItem& record) {
    if (commentInput_) commentInput_->InsertSenderMention(record);
}

bool CMessageThreadItem::IsCommentAvatarFocused() {
    for (int i = 0, n = GetShownCommentCount(); i < n; ++i) {
        auto* comment = dynamic_cast<CMessageThreadItem*>(GetCommentItemAt(i));
        if (comment && comment->IsAvatarFocused()) return true;
    }
    return false;
}

void CMessageThreadItem::InsertIntoCommentInput(const Text& text) {
    SetInputVisible(CanComment());
    UpdateAreaHeight();
    if (IsCommentInputVisible()) commentInput_->InsertText(text);
}

// The input gets its place with the row's next layout: a row never painted
// has the window painted at once first, so that the list scrolls by where
// the input really is.
void CMessageThreadItem::ScrollInputIntoView() {
    if (!IsCommentInputVisible()) return;
    CListUIEx* list = GetMainList();
    if (!list) return;
    HWND window = GetManager() ? GetManager()->GetPaintWindow() : nullptr;
    if (!HasBeenPainted() && window) ::UpdateWindow(window);
    list->ScrollControlIntoView(commentInput_, 6, true, 1);
}

void CMessageThreadItem::ShowLastReplyableOptions() {
    CChatDataManager* data = GetChatDataManager();
    if (!data || (data->IsThreadReplyDisabled() && data->IsEmojiReactionDisabled())) return;
    CChatUIManager* chat = GetChatUIManagerImpl();
    ISessionHost* host = chat ? chat->GetSessionHost(GetSessionId()) : nullptr;
    CMessageLastReplyableItemOptions* options = host ? host->GetLastReplyableOptions() : nullptr;
    if (options) options->ShowForItem(this);
}

void CMessageThreadItem::SelectContent(const DuiLib::tagContentSelect& select) {
    CMessageItemBase::SelectContent(select);
    auto* comments = dynamic_cast<CListUIEx*>(commentList_);
    if (!comments || !comments->IsVisible()) return;
    CListUIEx::ContentRequest request;
    request.clear = select.bClear;
    request.whole = select.bWhole;
    request.doubleClick = select.bDoubleClick;
    request.start = select.ptStart;
    request.end = select.ptEnd;
    if (request.clear) comments->UnselectAllItems();
    else if (request.whole) comments->SelectAllItems();
    else comments->SelectContentByPoints(request);
}

void CMessageThreadItem::GetSelectedContent(DuiLib::tagSelectedContent& content) {
    CMessageItemBase::GetSelectedContent(content);
    if (auto* comments = dynamic_cast<CListUIEx*>(commentList_)) comments->GetSelectedContent(content);
}
