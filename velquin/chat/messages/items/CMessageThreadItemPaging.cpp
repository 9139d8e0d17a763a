// The thread row's comment pages: whether the thread has replies, the
// latest page and older pages in normal mode, the pages around an anchor in
// jump mode, and the answers that turn into comment rows.
#include <algorithm>

#include "Cmm/CmmClock.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/items/CChatCommentInputItem.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/page/ISessionHost.h"
#include "chat/page/SessionThreadUnreadCounter.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageActions.h"
#include "chat/services/ChatMessageItem.h"
#include "list/CListUIEx.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const int kMaxPage = 50;
// A waiter whose sink keeps asking for jump pages is told at most this long.
const uint32_t kWaiterLifeMs = 3000;
const int kAreaBottomMargin = 120;

IHostThreadData* ThreadData() {
    CChatSessionService* service = GetChatSessionService();
    return service ? service->GetThreadData() : nullptr;
}

}  // namespace

int CMessageThreadItem::GetLatestPageSize() {
    const int unread = GetUnreadCommentCount();
    return unread > 0 ? unread + 2 : 0;
}

int CMessageThreadItem::GetReplyCount() {
    CChatSessionService* service = GetChatSessionService();
    IHostMessage* root = service ? service->GetMessage(GetSessionId(), GetMessageId()) : nullptr;
    return root ? std::max(0, root->GetReplyCount()) : 0;
}

int CMessageThreadItem::GetUnreadCommentCount() {
    if (IsComment()) return 0;
    CChatUIManager* chat = GetChatUIManagerImpl();
    ISessionHost* host = chat ? chat->GetSessionHost(GetSessionId()) : nullptr;
    SessionThreadUnreadCounter* counter = host ? host->GetThreadUnreadCounter() : nullptr;
    return counter ? std::max(0, counter->GetUnreadCount(GetServerTimeMs())) : 0;
}

// Whether the root message carries replies; its thread state is asked of the
// messenger once when it does not know it yet.
bool CMessageThreadItem::HasThreadReplies() {
    CChatSessionService* service = GetChatSessionService();
    IHostMessage* root = service ? service->GetMessage(GetSessionId(), GetMessageId()) : nullptr;
    IHostThreadData* threads = service ? service->GetThreadData() : nullptr;
    if (!root || !threads || IsBackendMessageUndelivered(root)) return false;
    if (threads->IsThreadStateKnown(root)) {
        threadStateUnasked_ = 0;
        threadStateKnown_ = 1;
    } else if (threadStateUnasked_) {
        FetchThreadState();
    }
    return root->HasThreadReplies() != 0;
}

void CMessageThreadItem::FetchThreadState() {
    threadStateUnasked_ = 0;
    threadState_.autoRetry = 0;
    CommentSyncParams params;
    params.count = 1;
    params.sessionId = GetSessionId();
    params.threadId = GetMessageId();
    params.threadTime = GetServerTimeMs();
    params.direction = 1;
    params.optionA = GetReplyCount() != 0 ? 1 : 0;
    CommentSyncResult answer;
    int complete = 0;
    threadState_.CallSyncComment(answer, params, complete, this);
    if (complete) {
        threadStateKnown_ = 1;
        StartRefreshTimer();
    }
}

bool CMessageThreadItem::HasOlderComments() {
    CMessageItemBase* first = GetCommentItemAt(0);
    IHostThreadData* threads = ThreadData();
    if (!first) return HasThreadReplies();
    return threads && threads->HasOlderComments(GetSessionId(), GetMessageId(), first->GetMessageId());
}

bool CMessageThreadItem::HasNewerComments() {
    CMessageItemBase* last = GetCommentItemAt(GetShownCommentCount() - 1);
    IHostThreadData* threads = ThreadData();
    if (!last) return HasThreadReplies();
    return threads && threads->HasNewerComments(GetSessionId(), GetMessageId(), last->GetMessageId());
}

int CMessageThreadItem::LoadOlderPage(int count) {
    IHostThreadData* threads = ThreadData();
    if (!threads) return 0;
    CommentSyncParams params;
    params.count = count >= 1 && count < kMaxPage ? count : kMaxPage;
    params.sessionId = GetSessionId();
    params.threadId = GetMessageId();
    params.threadTime = GetServerTimeMs();
    params.direction = 1;
    if (CMessageItemBase* first = GetCommentItemAt(0)) {
        params.anchorId = first->GetMessageId();
        if (!threads->FindMessage(params.sessionId, params.anchorId)) params.anchorTime = first->GetServerTimeMs();
        ++params.count;
    }
    CommentSyncResult answer;
    int complete = 0;
    latestPage_.CallSyncComment(answer, params, complete, this);
    if (!complete || answer.commentIds.empty()) return 0;
    AddCommentItems(answer.commentIds, false);
    return static_cast<int>(answer.commentIds.size());
}

void CMessageThreadItem::LoadLatestPage(int option, int count) {
    if (jumpMode_ || !HasThreadReplies()) return;
    if (option && latestPage_.IsUnanchoredPagePending()) return;
    if (count == 0) count = GetLatestPageSize();
    if (count > kMaxPage - 1) count = kMaxPage;
    if (count <= 0) return;
    CommentSyncParams params;
    params.count = count;
    params.sessionId = GetSessionId();
    params.threadId = GetMessageId();
    params.threadTime = GetServerTimeMs();
    params.direction = 1;
    params.optionA = params.optionB = option;
    CommentSyncResult answer;
    int complete = 0;
    latestPage_.CallSyncComment(answer, params, complete, this);
    if (option || (complete && !answer.commentIds.empty())) {
        AddCommentItems(answer.commentIds, false);
        RecalcHeight();
    }
}

void CMessageThreadItem::ReloadLatestPage() {
    const int shown = GetShownCommentCount();
    if (jumpMode_ || !latestPage_.IsIdle() || shown == 0) return;
    CommentSyncParams params;
    params.count = std::min(shown, kMaxPage);
    params.sessionId = GetSessionId();
    params.threadId = GetMessageId();
    params.threadTime = GetServerTimeMs();
    params.direction = 1;
    CommentSyncResult answer;
    int complete = 0;
    latestPage_.CallSyncComment(answer, params, complete, this);
    if (complete) ShowLatestPage(answer);
    else latestPage_.idleReload |= 1;
}

void CMessageThreadItem::ShowLatestPage(const CommentSyncResult& answer) {
    if (handler_ && commentList_) {
        handler_->SyncWithIds(commentList_, answer.commentIds, GetSessionId(), false);
        for (int i = 0, n = GetShownCommentCount(); i < n; ++i) {
            if (CMessageItemBase* comment = GetCommentItemAt(i)) comment->SetTopLevelItem(this);
        }
        SetInputVisible(CanComment());
        commentList_->SetVisible(true);
        StartRefreshTimer();
        if (GetShownCommentCount() == 0) CloseIfUnused();
    }
    RecalcHeight();
}

int CMessageThreadItem::AddCommentItems(const std::vector<Text>& ids, bool skipFlagged) {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return 0;
    int added = 0;
    for (const Text& id : ids) {
        IHostMessage* message = service->GetMessage(GetSessionId(), id);
        if (!message) continue;
        ChatMessageItem record;
        FillChatMessageItem(service, record, message);
        if (skipFlagged && message->GetMessageFlag()) continue;
        if (AddCommentRecord(record)) ++added;
    }
    return added;
}

CMessageItemBase* CMessageThreadItem::AddCommentRecord(const ChatMessageItem& record) {
    OpenComments();
    if (record.trailing[2] && jumpMode_) {
        StartRefreshTimer();
        return nullptr;
    }
    if (!handler_ || !commentList_ || !commentsArea_) return nullptr;
    commentList_->SetVisible(true);
    commentsArea_->SetVisible(true);
    CMessageItemBase* comment = handler_->AddMessage(record, commentList_, false);
    if (!comment) return nullptr;
    StartRefreshTimer();
    SetInputVisible(CanComment());
    comment->SetTopLevelItem(this);
    if (!IsComment()) {
        CMessageItemBase* last = GetCommentItemAt(GetShownCommentCount() - 1);
        if (last && !last->IsSufficientlyVisible()) markReadPending_ = 0;
    }
    if (GetShownCommentCount() <= 1 && HasOlderComments()) LoadLatestPage(0, GetLatestPageSize());
    return comment;
}

void CMessageThreadItem::TrimToLatestPage(bool markRead) {
    if (!areaBuilt_ || CloseIfUnused()) return;
    if (markRead) MarkThreadRead();
    const int latest = GetLatestPageSize();
    if (GetShownCommentCount() <= latest) return;
    ClearComments();
    LoadLatestPage(1, latest);
}

int CMessageThreadItem::CloseIfUnused() {
    if (areaBuilt_ && HasThreadReplies()) return 0;
    if (areaBuilt_ && IsCommentAreaActive(collapsing_ != 0)) {
        if (!IsInputInUse(collapsing_ != 0)) SetInputVisible(false);
        return 0;
    }
    CloseComments();
    return 1;
}

// Jump mode.

void CMessageThreadItem::EnterJumpMode() {
    if (!jumpMode_) {
        latestPage_.Cancel();
        jumpMode_ = 1;
    }
    olderJump_.Cancel();
    newerJump_.Cancel();
    ClearComments();
    clearBeforeNextPage_ = false;
}

void CMessageThreadItem::LeaveJumpMode(int count) {
    if (!jumpMode_) return;
    olderJump_.Cancel();
    newerJump_.Cancel();
    ClearComments();
    jumpMode_ = 0;
    LoadLatestPage(0, count);
    StartRefreshTimer();
    clearBeforeNextPage_ = false;
}

int CMessageThreadItem::LoadAroundComment(int64_t anchorTimeMs, int olderCount, int newerCount, const Text& anchorId) {
    IHostThreadData* threads = ThreadData();
    if (!threads) return 0;
    if (clearBeforeNextPage_) {
        clearBeforeNextPage_ = false;
        ClearComments();
    }
    const bool anchorKnown = threads->FindMessage(GetSessionId(), anchorId) != nullptr;
    auto params = [&](int count, int direction, int flag) {
        CommentSyncParams p;
        p.count = count;
        p.sessionId = GetSessionId();
        p.threadId = GetMessageId();
        p.threadTime = GetServerTimeMs();
        p.anchorId = anchorId;
        if (!anchorKnown) p.anchorTime = anchorTimeMs;
        p.direction = direction;
        p.flag = flag;
        return p;
    };
    bool replaces = false;
    std::vector<Text> olderIds, newerIds;
    CommentSyncParams older = params(olderCount + 1, 1, 1);
    if (older.count > 1) {
        CommentSyncResult answer;
        int complete = 0;
        olderJump_.CallSyncComment(answer, older, complete, this);
        if (complete) {
            olderIds = answer.commentIds;
            replaces = (answer.flags & kPageReplaces) != 0;
        }
    } else if (!anchorId.IsEmpty()) {
        olderIds.push_back(anchorId);
    }
    const bool olderAdded = !olderIds.empty() && AddCommentItems(olderIds, false) > 0;
    CommentSyncParams newer = params(newerCount + 1, 2, 0);
    if (newerCount != 0 && newerCount != -1) {
        CommentSyncResult answer;
        int complete = 0;
        newerJump_.CallSyncComment(answer, newer, complete, this);
        if (complete) {
            newerIds = answer.commentIds;
            replaces = replaces || (answer.flags & kPageReplaces) != 0;
        }
    } else if (!anchorId.IsEmpty()) {
        newerIds.push_back(anchorId);
    }
    if (!newerIds.empty()) {
        std::vector<Text> shown = newerIds;
        if (olderAdded) {
            auto it = std::find_if(shown.begin(), shown.end(), [&](const Text& id) { return id.CompareNoCase(anchorId) == 0; });
            if (it != shown.end()) shown.erase(it);
        }
        AddCommentItems(shown, false);
    }
    if (!olderIds.empty() || !newerIds.empty()) StartRefreshTimer();
    clearBeforeNextPage_ = clearBeforeNextPage_ || replaces;
    return static_cast<int>(olderIds.size() + newerIds.size());
}

// Page answers.

void CMessageThreadItem::OnSyncCommentResult(const CommentSyncParams& params, const CommentSyncResult& answer,
                                             int failed, CChatSyncCommentRequest* request) {
    if (request == &olderJump_ || request == &newerJump_) {
        OnJumpPageAnswer(answer, failed, request);
        return;
    }
    if (request == &latestPage_) {
        if (jumpMode_) return;
        OnLatestPageAnswer(params, answer);
    } else if (request == &threadState_) {
        threadStateKnown_ = 1;
    } else {
        return;
    }
    StartRefreshTimer();
    RecalcHeight();
}

void CMessageThreadItem::OnLatestPageAnswer(const CommentSyncParams& params, const CommentSyncResult& answer) {
    const bool reload = (latestPage_.idleReload & 1) != 0;
    const bool unanchored = params.anchorId.IsEmpty() && !reload;
    const bool complete = !IsPagePending(answer.flags);
    if (!complete && !unanchored) return;
    if (complete) latestPage_.Reset();
    if (reload || unanchored) {
        ShowLatestPage(answer);
    } else {
        if (CMessageItemBase* first = GetCommentItemAt(0)) first->ScrollIntoView(3, false, 0);
        AddCommentItems(answer.commentIds, false);
    }
    if (complete && scrollToUnreadPending_) {
        scrollToUnreadPending_ = 0;
        ScrollToFirstUnread();
    }
}

void CMessageThreadItem::OnJumpPageAnswer(const CommentSyncResult& answer, int failed, CChatSyncCommentRequest* request) {
    if (failed) {
        request->Reset();
        StartRefreshTimer();
        waiters_.clear();
        return;
    }
    if (!IsPagePending(answer.flags)) {
        request->Reset();
        if (olderJump_.IsIdle() != newerJump_.IsIdle() && clearBeforeNextPage_) {
            clearBeforeNextPage_ = false;
            ClearComments();
        }
        AddCommentItems(answer.commentIds, false);
        clearBeforeNextPage_ = clearBeforeNextPage_ || (answer.flags & kPageReplaces) != 0;
        StartRefreshTimer();
    }
    if (olderJump_.IsIdle() && newerJump_.IsIdle()) TellWaiters();
}

// Each waiter is told; it stays while its sink started new jump pages, at
// most three seconds after it registered.
void CMessageThreadItem::TellWaiters() {
    for (auto it = waiters_.begin(); it != waiters_.end();) {
        const GotNewCommentsWaiter waiter = *it;
        if (waiter.sink) waiter.sink->OnThreadItemGotNewComments(this, waiter.anchorId, waiter.anchorTimeMs);
        const bool idle = olderJump_.IsIdle() && newerJump_.IsIdle();
        const uint32_t age = Cmm::GetTickCount32() - waiter.registeredTick;
        if ((waiter.done && idle) || age > kWaiterLifeMs) it = waiters_.erase(it);
        else ++it;
    }
}

void CMessageThreadItem::ScrollToFirstUnread() {
    const int shown = GetShownCommentCount();
    const int unread = GetUnreadCommentCount();
    if (unread <= 0 || shown < unread) return;
    if (CMessageItemBase* comment = GetCommentItemAt(shown - unread)) comment->ScrollIntoView(6, false, 0);
}

void CMessageThreadItem::ScrollToAreaBottom() {
    DuiLib::CControlUI* container = GetMessageContainer();
    if (!container) return;
    const int margin = std::max(0, static_cast<int>(container->GetPos().bottom - GetPos().top) - Scale(kAreaBottomMargin));
    // The top may rise `margin` above the view, so the area's end shows.
    ScrollIntoView(6, true, static_cast<int>(static_cast<uint32_t>(-margin) << 16));
}
