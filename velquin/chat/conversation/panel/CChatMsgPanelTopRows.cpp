// The rows at the top of the list (loading row, load-more link, outdated-messages tip), the new-message hint and the
// list's notifications.
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/CLinkActionItem.h"
#include "chat/messages/CMsgLoadingItem.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/items/CNewMessageHintItem.h"
#include "chat/messages/items/COutdatedMessageTipsItemUI.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/messages/list/CMessageRichEditPool.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int kLoadMoreText = 2841;

template <class Row>
Row* TopRow(CListUIEx* list) {
    return list && list->GetCount() > 0 ? dynamic_cast<Row*>(list->GetItemAt(0)) : nullptr;
}

bool IsLoadMoreLink(CLinkActionItem* link) { return link && link->m_linkKind == CLinkActionItem::kLoadMore; }

// A row of a message (not a hint, link, system line or outdated tip).
bool IsMessageRow(CMessageItemBase* row) {
    if (!row) return false;
    const int kind = row->GetItemKind();
    return kind != kMessageItemSystemLine && kind != kMessageItemLinkAction && kind != kMessageItemOutdatedTip &&
           kind != kMessageItemNewMessagesDivider;
}

int FindHintRow(CListUIEx* list) {
    for (int i = 0; list && i < list->GetCount(); ++i) {
        if (dynamic_cast<CNewMessageHintItem*>(list->GetItemAt(i))) return i;
    }
    return -1;
}

bool IsFirstUnreadMode(const Cmm::CStringT<wchar_t>& sessionId) {
    CChatSessionService* service = GetChatSessionService();
    CChatDataManager* data = GetChatDataManager();
    return service && service->GetGroupVariantFlag(sessionId) && !(data && data->IsHostSlot26StateOne());
}

}  // namespace

int CChatMsgPanel::RemoveTopOutdatedTips() {
    if (!TopRow<COutdatedMessageTipsItemUI>(messageList)) return messageList ? messageList->GetCount() : 0;
    return messageList->RemoveAt(0) ? 1 : 0;
}

int CChatMsgPanel::RemoveTopLoadingItem() {
    if (!TopRow<CMsgLoadingItem>(messageList)) return messageList ? messageList->GetCount() : 0;
    return messageList->RemoveAt(0) ? 1 : 0;
}

void CChatMsgPanel::RemoveTopLoadMoreLink() {
    if (IsLoadMoreLink(TopRow<CLinkActionItem>(messageList))) messageList->RemoveAt(0);
}

int CChatMsgPanel::ShowTopLoadingItem() {
    if (!messageList) return 0;
    if (TopRow<CMsgLoadingItem>(messageList)) return 1;
    RemoveTopLoadMoreLink();
    auto* row = new CMsgLoadingItem(nullptr, paintManager);
    if (!messageList->AddAt(row, 0)) {
        delete row;
        return 0;
    }
    row->SetLoadingState(false, true, 25);
    return 1;
}

int CChatMsgPanel::ShowTopLoadMoreLink() {
    if (!messageList) return 0;
    if (IsLoadMoreLink(TopRow<CLinkActionItem>(messageList))) return 1;
    RemoveTopLoadingItem();
    auto* link = new CLinkActionItem(builderCallback, paintManager, this);
    if (!messageList->AddAt(link, 0)) {
        delete link;
        return 1;
    }
    link->SetText(LoadResString(kLoadMoreText));
    link->m_linkKind = CLinkActionItem::kLoadMore;
    return 1;
}

void CChatMsgPanel::ShowOutdatedTipsIfNeeded() {
    CChatDataManager* data = GetChatDataManager();
    int64_t cutoff = 0;
    if (IsOwnConversation() || !data || !data->GetMessengerSlot215Value(cutoff) || cutoff == 0) return;
    if (IsAtRetentionLimit(cutoff)) ShowOutdatedTipsRow();
}

bool CChatMsgPanel::IsAtRetentionLimit(int64_t cutoffTime) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IHostChatSession* session = messenger ? messenger->FindSession(sessionId) : nullptr;
    if (!messageList || !session) return false;
    for (int i = 0; i < messageList->GetCount(); ++i) {
        auto* row = dynamic_cast<CMessageItemBase*>(messageList->GetItemAt(i));
        if (!row || row->GetMessageId().IsEmpty()) continue;
        // The oldest shown message is still kept and not older than the cutoff.
        return session->GetMessageById(row->GetMessageId()) != nullptr && row->GetThreadValue() >= cutoffTime;
    }
    return true;
}

int CChatMsgPanel::ShowOutdatedTipsRow() {
    if (!messageList) return 0;
    if (TopRow<COutdatedMessageTipsItemUI>(messageList)) return 0;
    auto* tips = new COutdatedMessageTipsItemUI(builderCallback, paintManager);
    if (!messageList->AddAt(tips, 0)) {
        delete tips;
        return 0;
    }
    tips->SetMode(COutdatedMessageTipsItemUI::kConversationMessages);
    tips->BuildOutdatedMessagesTipText();
    return 0;
}

void CChatMsgPanel::ReadSessionReadTime() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IHostChatSession* session = messenger ? messenger->FindSession(sessionId) : nullptr;
    if (session) readTime = session->GetOwnTimeMs();
}

int CChatMsgPanel::FindNewMessageHintIndex() {
    CChatSessionService* service = GetChatSessionService();
    if (!messageList || !service || readTime <= 0) return -1;
    WideText me;
    service->GetMyJid(me);
    for (int i = 0; i < messageList->GetCount(); ++i) {
        auto* row = dynamic_cast<CMessageItemBase*>(messageList->GetItemAt(i));
        if (!IsMessageRow(row)) continue;
        const bool own = !me.IsEmpty() && row->GetSenderId().CompareNoCase(me) == 0;
        auto* thread = dynamic_cast<CMessageThreadItem*>(row);
        if (own && !(thread && thread->IsThreadStateKnown())) continue;
        const int64_t time = row->GetThreadValue();
        if (time > readTime) {
            hintTime = time - 1;
            return i;
        }
    }
    return -1;
}

int CChatMsgPanel::InsertNewMessageHint(int index) {
    if (!messageList || index < 0 || index >= messageList->GetCount()) return 0;
    auto* hint = new CNewMessageHintItem(builderCallback, paintManager);
    hintFlags[kHintPresent] = 1;
    // The first new message is marked by the hint, not by a highlight.
    if (auto* text = dynamic_cast<CTextMsgItemUI*>(messageList->GetItemAt(index))) text->ClearHighlight();
    if (!messageList->AddAt(hint, index)) {
        delete hint;
        return 0;
    }
    hintFlags[kHintShown] = 1;
    UpdateUnreadJumpButton(true);
    return 1;
}

void CChatMsgPanel::RemoveNewMessageHint() {
    const int index = FindHintRow(messageList);
    if (index >= 0) {
        messageList->RemoveAt(index);
        hintFlags[kHintShown] = 0;
    }
    hintFlags[kHintPresent] = 0;
}

void CChatMsgPanel::RefreshNewMessageHint(bool keepShown) {
    if (IsOwnConversation()) return;
    const uint8_t shown = hintFlags[kHintShown];
    RemoveNewMessageHint();
    const int index = FindNewMessageHintIndex();
    if (index >= 0) InsertNewMessageHint(index);
    if (keepShown) hintFlags[kHintShown] = shown;
    UpdateUnreadJumpButton(false);
}

bool CChatMsgPanel::HasNewMessageHint() {
    if (!hintFlags[kHintPresent]) return false;
    if (FindHintRow(messageList) >= 0) return true;
    hintFlags[kHintPresent] = 0;
    return false;
}

void CChatMsgPanel::RequestScrollToNewMessageHint(bool withReadMark) {
    hintFlags[kHintScrollPending] = 1;
    if (withReadMark) hintFlags[kHintScrollWithRead] = 1;
    if (messageList) messageList->NeedUpdate();
}

void CChatMsgPanel::ScrollToNewMessageHint() {
    hintFlags[kHintScrollPending] = 0;
    const int index = FindHintRow(messageList);
    if (index < 0) return;
    messageList->ScrollItemIntoView(index, 4, true, 0);
    if (hintFlags[kHintScrollWithRead]) {
        MarkSessionReadIfOnScreen();
        hintFlags[kHintScrollWithRead] = 0;
    }
    if (selectOnHintFlag) {
        messageList->SelectItemEx(index, true, true, false);
        selectOnHintFlag = 0;
    }
}

void CChatMsgPanel::OnMessagesLoaded(bool withReadMark) {
    // The rows far from the view are measured right after the page's first
    // paint: it shows sooner.
    if (messageList) CMessageRichEditPool::ForList(messageList)->SetMeasureFarRowsAfterPaint(true);
    if (!GetChatDataManager()) return;
    if (!HasNewMessageHint() || IsFirstUnreadMode(sessionId)) {
        InvalidateMessageList(false);
    } else {
        RequestScrollToNewMessageHint(withReadMark);
    }
}

void CChatMsgPanel::UpdateHintAboveView() {
    if (!messageList || messageList->GetCount() < 1) return;
    const int index = hintFlags[kHintPresent] ? FindHintRow(messageList) : -1;
    if (index < 0) {
        hintFlags[kHintAboveView] = 0;
        return;
    }
    int first = 0, last = 0;
    messageList->GetVisibleRange(first, last);
    hintFlags[kHintAboveView] = index < first ? 1 : 0;
    UpdateUnreadJumpButton(false);
}

void CChatMsgPanel::UpdateJumpButtons() {
    if (!jumpToLatestButton || !jumpToFirstUnreadButton) return;
    if (jumpToRecentButton && jumpToRecentButton->IsVisible()) {
        jumpToLatestButton->SetVisible(false);
        jumpToFirstUnreadButton->SetVisible(false);
        return;
    }
    bool anyOther = false;
    for (DuiLib::CControlUI* other : {unreadUpButton, unreadDownButton, jumpToRecentButton, markUnreadButton})
        anyOther = anyOther || (other && other->IsVisible());
    CChatDataManager* data = GetChatDataManager();
    // The data manager keeps no switch for these buttons: they are on.
    if (!data) return;
    if (!IsFirstUnreadMode(sessionId)) {
        if (IsListAtBottom()) {
            jumpToLatestButton->SetVisible(false);
            hintFlags[kHintShown] = 0;
        } else {
            jumpToLatestButton->SetVisible(!anyOther);
        }
        return;
    }
    if (!hintFlags[kHintAboveView]) {
        jumpToFirstUnreadButton->SetVisible(false);
        hintFlags[kHintShown] = 0;
    } else {
        jumpToFirstUnreadButton->SetVisible(!anyOther);
    }
}

bool CChatMsgPanel::OnMessageListNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !messageList) return false;
    if (msg->sType == L"listupdated") {
        if (relayoutPending) ScrollToLatestMessage();
        if (hintFlags[kHintScrollPending]) ScrollToNewMessageHint();
        if (unreadButtonPending) {
            unreadButtonPending = 0;
            UpdateUnreadJumpButton(false);
        }
        if (scrollToLatestPending) {
            scrollToLatestPending = 0;
            ScrollToLatestMessage();
        }
        if (messageList->GetCount() > 0) {
            ShowWelcomeText(false);
            PlaceStartChatIndicator();
        }
    } else if (msg->sType == L"ExtendedListScrollWheel") {
        if (msg->wParam != 0) return true;
        if (messageList->GetScrollPos().cy == 0) ActivateLeadingLinkAction();
    } else if (msg->sType == L"listscroll") {
        if (msg->wParam == 2) {
            MarkSessionReadIfOnScreen();
            UpdateUnreadJumpButton(false);
        } else if (msg->wParam == 3) {
            MarkVisibleMessagesRead(messageList);
            if (!jumpTimers[3]) SetTimerOn(jumpTimers[3], 500, this);
        } else if (msg->wParam == 1) {
            const bool onBar = paintManager && paintManager->GetFocus() == messageList->GetVerticalScrollBar();
            if (onBar && messageList->GetScrollPos().cy == 0) ActivateLeadingLinkAction();
        }
    } else if (msg->sType == L"ExtendedListVisibleRangeChanged") {
        SetPanelTimer(kTimerListVisible, 500);
    }
    return true;
}
