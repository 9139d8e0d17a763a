// Moving through the list: the newest row, the visible rows' read marks, the up and down buttons and the jump target's
// highlight.
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/list/CMessageContextList.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/SessionThreadUnreadCounter.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"

namespace {

constexpr UINT kButtonTextDelayMs = 200;
constexpr UINT kHighlightDelayMs = 100;
constexpr int kNewestMarginPx = 10;
// A thread with more comments than a page is searched for a target in a
// few rounds at most.
constexpr int kCommentPage = 50;
constexpr int kCommentSearchRounds = 3;

// DuiLib's key-down event and the two keys that press a button.
bool IsButtonKey(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    return event && event->Type == DuiLib::UIEVENT_KEYDOWN && (event->chKey == VK_SPACE || event->chKey == VK_RETURN);
}

CMessageItemBase* NewestMessageRow(CListUIEx* list, CAddMessageHandler* handler) {
    if (!list || !handler) return nullptr;
    const int index = handler->GetLastDeliveredIndex(list);
    if (index < 0 || index >= list->GetCount()) return nullptr;
    return dynamic_cast<CMessageItemBase*>(list->GetItemAt(index));
}

// A comment of `thread`: by id when there is one, else by its time.
CMessageItemBase* FindComment(CMessageThreadItem* thread, const Cmm::CStringT<wchar_t>& id, int64_t timeMs) {
    return !id.IsEmpty() ? thread->FindCommentItem(id) : thread->FindCommentItemByTime(timeMs);
}

// The arrows' common start: flagged messages come first (true: jumped to
// one), else the unread counts outside the view.
bool PrepareArrowJump(CChatMsgPanel& panel, int& above, int& below) {
    panel.PrepareListForJump();
    if (!panel.flaggedMessages.empty()) {
        panel.JumpToFlaggedMessage();
        return true;
    }
    panel.CountUnreadOutsideView(above, below);
    return false;
}

}  // namespace

void CChatMsgPanel::KeepNewestInView() {
    CloseTemporaryMessageList();
    CMessageItemBase* newest = NewestMessageRow(messageList, addMessageHandler.get());
    if (!newest) return;
    // At the bottom with rows below the newest message (a failed send), the
    // newest keeps its distance from the top; otherwise it is kept in view.
    const int index = messageList->GetItemIndex(newest);
    auto* next = index + 1 < messageList->GetCount() ? dynamic_cast<CMessageItemBase*>(messageList->GetItemAt(index + 1))
                                                      : nullptr;
    const int offset = next ? next->GetPos().top - messageList->GetPos().top : 0;
    if (IsListAtBottom() && next && offset > 0) {
        newest->RequestEnsureVisible(offset);
    } else {
        newest->SetEnsureVisiblePending(true);
    }
    scrollToLatestPending = 1;
    messageList->NeedUpdate();
}

void CChatMsgPanel::ScrollNewestIntoView() {
    CloseTemporaryMessageList();
    CMessageItemBase* row = NewestMessageRow(messageList, addMessageHandler.get());
    if (!row) return;
    const UINT dpi = paintManager && paintManager->GetDPI() ? paintManager->GetDPI() : 96;
    row->ScrollIntoView(3, true, MulDiv(kNewestMarginPx, static_cast<int>(dpi), 96));
}

bool CChatMsgPanel::IsMessageVisible(const WideText& messageId) {
    if (messageId.IsEmpty() || !messageList || messageList->GetCount() < 1) return false;
    int first = -1, last = -1;
    messageList->GetVisibleRange(first, last);
    if (first < 0 || last < 0 || last < first) return false;
    for (int i = (std::min)(last, messageList->GetCount() - 1); i >= first; --i) {
        auto* row = dynamic_cast<CMessageItemBase*>(messageList->GetItemAt(i));
        if (row && row->GetMessageId().CompareNoCase(messageId) == 0) return true;
    }
    return false;
}

void* CChatMsgPanel::RefreshMessageItem(const WideText& messageId) {
    CChatSessionService* service = GetChatSessionService();
    if (!messageList || messageId.IsEmpty() || !addMessageHandler || !service) return nullptr;
    if (!FindMessageItem(nullptr, messageId)) return nullptr;
    ChatMessageItem record;
    if (!service->GetMessageItem(sessionId, messageId, record)) return nullptr;
    CMessageItemBase* row = addMessageHandler->ReloadMessage(messageList, record);
    if (row) row->SetEnsureVisiblePending(true);
    return static_cast<DuiLib::CControlUI*>(row);
}

int CChatMsgPanel::MarkVisibleMessagesRead(DuiLib::CControlUI* list) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!list || !list->IsVisible() || !chat || chat->GetCurrentSessionId().CompareNoCase(sessionId) != 0) return 0;
    // What arrived for the threads while the list was away joins the counts.
    CChatMsgController* controller = GetMsgController();
    SessionThreadUnreadCounter* tracker = controller ? controller->GetThreadUnreadCounter() : nullptr;
    if (tracker && tracker->dirty) {
        tracker->Merge(true);
        tracker->dirty = 0;
    }
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IHostChatSession* session = messenger ? messenger->FindSession(sessionId) : nullptr;
    CChatDataManager* data = GetChatDataManager();
    if (!session || !data) return 0;
    const bool threadData = data->IsThreadDataEnabled();
    std::vector<CMessageItemBase*> rows;
    listHelper.CollectMessageItems(rows);
    for (CMessageItemBase* row : rows) {
        if (row->GetMessageId().IsEmpty()) continue;
        IHostMessage* message = session->GetMessageById(row->GetMessageId());
        // Comments are read in their thread while thread data is on.
        if (!message || (threadData && message->IsThreadReply()) || !message->IsUnread()) continue;
        message->SetRead(1);
        unreadMarkFlag = 1;
    }
    return 0;
}

CChatMsgPanel::WideText CChatMsgPanel::QueryListMessageId() {
    WideText id;
    if (addMessageHandler) addMessageHandler->GetEdgeMessageId(id, messageList);
    return id;
}

void CChatMsgPanel::PrepareListForJump() {
    if (!addMessageHandler || !messageList) return;
    // Thread rows out of view go back to their latest page, so the jump
    // lands among rows of their usual height.
    addMessageHandler->TrimHiddenThreads(messageList);
}

CChatMessageListHelper* CChatMsgPanel::GetListHelperFor(DuiLib::CListUI* list) {
    if (temporaryList && list == static_cast<DuiLib::CListUI*>(temporaryList) &&
        list != static_cast<DuiLib::CListUI*>(messageList))
        return &temporaryList->GetListHelper();
    return &listHelper;
}

void CChatMsgPanel::OnDownButton() {
    int above = 0, below = 0;
    if (PrepareArrowJump(*this, above, below)) return;
    if (below != 0) {
        JumpToUnreadMessage(false);
        return;
    }
    ScrollNewestIntoView();
    MarkSessionReadIfOnScreen();
}

void CChatMsgPanel::OnUpButton() {
    int above = 0, below = 0;
    if (PrepareArrowJump(*this, above, below)) return;
    JumpToUnreadMessage(true);
}

bool CChatMsgPanel::OnUpButtonKey(void* param) {
    if (!IsButtonKey(param)) return true;
    selectOnHintFlag = 1;
    OnUpButton();
    return true;
}

bool CChatMsgPanel::OnDownButtonKey(void* param) {
    if (!IsButtonKey(param)) return true;
    selectOnHintFlag = 1;
    OnDownButton();
    return false;
}

bool CChatMsgPanel::OnFirstUnreadButtonKey(void* param) {
    if (!IsButtonKey(param)) return true;
    hintFlags[kHintAboveView] = 0;
    selectOnHintFlag = 1;
    RequestScrollToNewMessageHint(false);
    UpdateUnreadJumpButton(true);
    return true;
}

bool CChatMsgPanel::OnLatestButtonKey(void* param) {
    if (!IsButtonKey(param)) return true;
    hintFlags[kHintAboveView] = 0;
    selectOnHintFlag = 1;
    ScrollNewestIntoView();
    UpdateUnreadJumpButton(true);
    SelectLastRowAfterKeyJump();
    return true;
}

bool CChatMsgPanel::OnRecentButtonKey(void* param) {
    if (!IsButtonKey(param)) return true;
    selectOnHintFlag = 1;
    InvalidateMessageList(true);
    SelectLastRowAfterKeyJump();
    return true;
}

void CChatMsgPanel::SelectLastRowAfterKeyJump() {
    if (!selectOnHintFlag) return;
    selectOnHintFlag = 0;
    if (messageList && messageList->IsVisible() && messageList->GetCount() > 0)
        messageList->SelectItemEx(messageList->GetCount() - 1, true, true, false);
}

void CChatMsgPanel::SetJumpTarget(const ChatMessageItem& target) { commentTarget = target; }

void CChatMsgPanel::StoreJumpTarget(CMessageItemBase* item, const WideText& threadId, int64_t time) {
    ChatMessageItem target;
    if (item) {
        target.sessionId = item->GetSessionId();
        target.messageId = item->GetMessageId();
        target.serverTimeMs = item->GetServerTimeMs();
        target.localTimeMs = target.serverTimeMs;
        target.isThreadReply = item->IsComment() ? 1 : 0;
        target.threadId = threadId;
        target.threadSortTime = time;
    }
    commentTarget = target;
}

void CChatMsgPanel::OnHighlightTimer() {
    if (!addMessageHandler) return;
    const ChatMessageItem& target = commentTarget;
    CListUIEx* list = IsTemporaryListShown() ? static_cast<CListUIEx*>(temporaryList) : messageList;
    CMessageItemBase* row = nullptr;
    if (target.isThreadReply) {
        auto* thread = dynamic_cast<CMessageThreadItem*>(addMessageHandler->FindItem(target.sessionId, target.threadId, list));
        if (!thread) return;
        row = FindComment(thread, target.messageId, target.localTimeMs);
    } else if (!target.messageId.IsEmpty()) {
        row = addMessageHandler->FindItem(target.sessionId, target.messageId, list);
    } else {
        row = addMessageHandler->FindItemByKey(target.sessionId, target.localTimeMs, list);
    }
    if (row) HighlightJumpTarget(row);
}

void CChatMsgPanel::HighlightJumpTarget(CMessageItemBase* row) {
    if (!row) return;
    row->ScrollIntoView(7, false, 0);
    if (auto* text = dynamic_cast<CTextMsgItemUI*>(row)) {
        std::vector<std::pair<int, int>> ranges;
        for (const ChatSearchRange& range : commentTarget.searchInfo.ranges)
            ranges.emplace_back(range.start, range.start + range.length);
        text->HighlightRanges(ranges);
    }
    StoreJumpTarget(nullptr, WideText(), 0);
    CChatMsgController* controller = GetMsgController();
    const int mode = controller ? controller->jumpMode : 0;
    auto* thread = dynamic_cast<CMessageThreadItem*>(row);
    if (mode == 1 && thread) {
        if (HWND window = GetPaintWindow()) UpdateWindow(window);
        thread->EnsureCommentsOpen();
        thread->SetCommentsExpanded(true);
    } else if (mode == 2) {
        if (auto* list = dynamic_cast<CListUIEx*>(row->GetOwner()))
            list->SelectItemEx(list->GetItemIndex(row), true, true, false);
    }
}

void CChatMsgPanel::OnThreadItemGotNewComments(CMessageThreadItem* item, WideText anchorId, int64_t anchorTimeMs) {
    if (!item) return;
    const int total = item->GetReplyCount();
    CMessageItemBase* comment = FindComment(item, anchorId, anchorTimeMs);
    for (int rounds = kCommentSearchRounds; !comment && rounds > 0; --rounds) {
        // A page still on its way calls again when it comes.
        if (!item->LatestPageRequest().IsIdle() || !item->ThreadStateRequest().IsIdle()) return;
        item->EnterJumpMode();
        const int loaded = item->LoadAroundComment(anchorTimeMs, 3, 2, anchorId);
        if (loaded > 0 && (comment = FindComment(item, anchorId, anchorTimeMs)) != nullptr) break;
        // Only a long thread not yet loaded whole is worth another round.
        if (total <= kCommentPage || item->GetShownCommentCount() >= total || loaded == 0) break;
    }
    if (!comment) {
        // The thread tells when more comments came.
        item->AddGotNewCommentsWaiter(this, anchorTimeMs, anchorId);
        return;
    }
    StoreJumpTarget(comment, item->GetMessageId(), item->GetServerTimeMs());
    SetTimerOn(highlightTimer, kHighlightDelayMs, this);
}

void CChatMsgPanel::LoadFlaggedMessages() {
    CChatDataManager* data = GetChatDataManager();
    CChatSessionService* service = GetChatSessionService();
    IHostChatSession* session = service ? service->GetSession(sessionId, 0) : nullptr;
    if (!data || !session) return;
    HostTextList ids;
    session->GetFlaggedMessageIds(ids);
    const bool threadData = data->IsThreadDataEnabled();
    for (const HostText& id : ids) {
        ChatMessageItem record;
        if (service->GetMessageItem(sessionId, id, record))
            flaggedMessages.insert(FlaggedMessageEntry::FromRecord(record, threadData));
    }
}

void CChatMsgPanel::RestartUpTextTimer() { SetTimerOn(upTextTimer, kButtonTextDelayMs, this); }

void CChatMsgPanel::RestartDownTextTimer() { SetTimerOn(downTextTimer, kButtonTextDelayMs, this); }

void CChatMsgPanel::RestartNewMessageHintTimer() { SetTimerOn(jumpTimers[2], 50, this); }
