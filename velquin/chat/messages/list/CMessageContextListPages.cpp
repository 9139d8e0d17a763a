// The context list's pages: the target, the pages around it, more pages at
// either end, the jump into a comment's thread and the selection.
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/CMsgLoadingItem.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/list/CMessageContextList.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "notification/ThreadTimers.h"

namespace {

constexpr int kEdgeLoadingHeight = 25;
constexpr uint64_t kAnswerRepeat = 0x10;
// Set in a page answer's status when the anchor asked for is a comment; the
// answer's anchor id then names the comment's thread.
constexpr int32_t kAnchorInThread = 1;

CMessageItemBase* RowAt(DuiLib::CListUI* list, int index) {
    return dynamic_cast<CMessageItemBase*>(list->GetItemAt(index));
}

}  // namespace

void CMessageContextList::ShowMessage(const ChatMessageItem& target) {
    ++shownCount_;
    target_ = target;
    if (target_.sessionId.IsEmpty()) target_.sessionId = sessionId_;
    targetIsComment_ = target.isThreadReply && !target.threadId.IsEmpty() ? 1 : 0;
    targetId_ = target.messageId;
    targetTime_ = target.serverTimeMs > 0 ? target.serverTimeMs : (target.serverTime > 0 ? target.serverTime * 1000 : 0);
    if (!IsLookingForTarget()) {
        // Nothing names a message: the conversation's own list shows again
        // rather than pages nobody would build.
        repeatAsked_ = 0;
        ShowNewest();
        return;
    }
    if (handler_ && FindEdgeMessageItem(false)) {
        CMessageItemBase* found = nullptr;
        if (!targetIsComment_) {
            found = !targetId_.IsEmpty() ? handler_->FindItem(sessionId_, targetId_, this) : nullptr;
            if (!found && targetTime_) found = handler_->FindItemByKey(sessionId_, targetTime_, this);
        }
        if (found) {
            ClearTarget(found);
            return;
        }
        if (targetIsComment_ && FindThreadRoot()) {
            JumpToComment();
            return;
        }
    }
    ClearItems();
    older_.Cancel();
    newer_.Cancel();
    if (IsMessengerReady()) {
        LoadAround();
    } else {
        ShowLoadingItem(firstLoading_, false, 0);
        ShowLoadFailed(firstLoading_, 0);
    }
}

void CMessageContextList::FillPageParams(ThreadSyncParams& params, const Text& anchor, int direction) {
    params.sessionId = target_.sessionId.IsEmpty() ? sessionId_ : target_.sessionId;
    params.pageSize = kPageSize;
    params.anchorMessageId = anchor;
    params.direction = direction;
}

void CMessageContextList::LoadAround() {
    if (!ThreadData()) return;
    const Text anchor = targetIsComment_ ? target_.threadId : target_.messageId;
    ThreadSyncParams olderParams, newerParams;
    FillPageParams(olderParams, anchor, 1);
    FillPageParams(newerParams, anchor, 2);
    ThreadSyncResult olderAnswer, newerAnswer;
    int olderDone = 0, newerDone = 0;
    const int olderTook = older_.CallSyncThread(olderDone, olderAnswer, L"context-list", olderParams, this);
    const int newerTook = newer_.CallSyncThread(newerDone, newerAnswer, L"context-list", newerParams, this);
    if (olderDone) CollectPageIds(olderAnswer);
    if (newerDone) CollectPageIds(newerAnswer);
    if (!olderTook || !newerTook) {
        // A page the messenger did not take never answers: retry instead.
        older_.Cancel();
        newer_.Cancel();
        repeatAsked_ = 1;
        ShowNewest();
        return;
    }
    if (olderDone && newerDone) {
        if (CheckTargetInThread(olderAnswer) || CheckTargetInThread(newerAnswer)) return;
        OnPagesDone();
        return;
    }
    ShowLoadingItem(firstLoading_, false, 0);
}

void CMessageContextList::LoadMore(bool newer) {
    if (!handler_ || !IsMessengerReady() || !ThreadData() || IsLookingForTarget()) return;
    CMessageItemBase* edge = FindEdgeMessageItem(newer);
    CChatSyncThreadRequest& request = newer ? newer_ : older_;
    if (!edge || !request.IsIdle()) return;
    CMsgLoadingItem*& loading = newer ? newerLoading_ : olderLoading_;
    RemoveLoadingItem(loading);
    ThreadSyncParams params;
    FillPageParams(params, edge->GetMessageId(), newer ? 2 : 1);
    ThreadSyncResult answer;
    int done = 0;
    const int took = request.CallSyncThread(done, answer, L"context-list-more", params, this);
    if (done) {
        CollectPageIds(answer);
        BuildPendingItems();
        return;
    }
    ShowLoadingItem(loading, !newer, kEdgeLoadingHeight);
    if (!took) ShowLoadFailed(loading, kEdgeLoadingHeight);
}

void CMessageContextList::CollectPageIds(const ThreadSyncResult& answer) {
    for (const Text& id : answer.messageIds) pendingIds_.insert(id);
    if (answer.flags & kAnswerRepeat) repeatAsked_ = 1;
}

CMessageItemBase* CMessageContextList::BuildPendingItems() {
    RemoveLoadingItem(firstLoading_);
    CChatSessionService* service = GetChatSessionService();
    if (!handler_ || !service) return nullptr;
    const Text& session = target_.sessionId.IsEmpty() ? sessionId_ : target_.sessionId;
    for (const Text& id : pendingIds_) {
        IHostMessage* message = service->GetMessage(session, id);
        if (!message) continue;
        ChatMessageItem record;
        FillChatMessageItem(service, record, message);
        if (!record.isThreadReply) handler_->AddMessage(record, this, false);
    }
    pendingIds_.clear();
    if (!IsLookingForTarget()) return nullptr;
    // A comment is found through its thread's row.
    const Text& id = targetIsComment_ ? target_.threadId : targetId_;
    const int64_t time = targetIsComment_ ? target_.threadSortTime : targetTime_;
    CMessageItemBase* found = !id.IsEmpty() ? handler_->FindItem(session, id, this) : nullptr;
    if (!found && time) found = handler_->FindItemByKey(session, time, this);
    if (!found && targetTime_ && !target_.sessionId.IsEmpty() && !targetIsComment_) {
        IHostChatSession* chat = service->GetSession(session, 0);
        if (IHostMessage* message = chat ? chat->GetMessageByServerTime(targetTime_, 0) : nullptr) {
            ChatMessageItem record;
            FillChatMessageItem(service, record, message);
            found = handler_->AddMessage(record, this, false);
        }
    }
    return found;
}

void CMessageContextList::OnSyncThreadResult(const ThreadSyncParams&, const ThreadSyncResult& answer, int failed,
                                             CChatSyncThreadRequest* request) {
    if (request != &older_ && request != &newer_) return;
    const bool isOlder = request == &older_;
    if (failed) {
        repeatAsked_ = 1;
        if (IsLookingForTarget()) {
            ShowNewest();
        } else {
            ShowLoadFailed(isOlder ? olderLoading_ : newerLoading_, kEdgeLoadingHeight);
        }
        return;
    }
    if ((answer.flags & 4) || IsThreadSyncResultPartial(answer)) return;
    request->Reset();
    CollectPageIds(answer);
    if (!IsLookingForTarget()) {
        RemoveLoadingItem(isOlder ? olderLoading_ : newerLoading_);
        BuildPendingItems();
        return;
    }
    if (!CheckTargetInThread(answer)) OnPagesDone();
}

bool CMessageContextList::CheckTargetInThread(const ThreadSyncResult& answer) {
    if (targetIsComment_ || !(answer.status & kAnchorInThread) || answer.anchorId.IsEmpty()) return false;
    targetIsComment_ = 1;
    target_.isThreadReply = 1;
    target_.threadId = answer.anchorId;
    IHostThreadData* threads = ThreadData();
    IHostMessage* root = threads ? threads->FindMessage(target_.sessionId, answer.anchorId) : nullptr;
    target_.threadSortTime = root ? root->GetServerTimeMs() : 0;
    // The pages asked so far were around the comment: ask again around its
    // thread.
    older_.Cancel();
    newer_.Cancel();
    pendingIds_.clear();
    LoadAround();
    return true;
}

void CMessageContextList::OnPagesDone() {
    if (!IsLookingForTarget() || !older_.IsIdle() || !newer_.IsIdle()) return;
    if (BuildPendingItems()) {
        SetTimerOn(selectionTimer_, kSelectDelayMs, this);
        if (targetIsComment_) JumpToComment();
        return;
    }
    ShowNewest();
}

CMessageThreadItem* CMessageContextList::FindThreadRoot() {
    if (!targetIsComment_) return nullptr;
    return dynamic_cast<CMessageThreadItem*>(helper_.FindMessageItem(target_.threadId));
}

CMessageItemBase* CMessageContextList::FindCommentOf(CMessageThreadItem* thread) {
    if (!thread) return nullptr;
    return !targetId_.IsEmpty() ? thread->FindCommentItem(targetId_) : thread->FindCommentItemByTime(targetTime_);
}

void CMessageContextList::JumpToComment() {
    CMessageThreadItem* thread = FindThreadRoot();
    if (!thread) return;
    thread->EnterJumpMode();
    thread->LoadAroundComment(targetTime_, 3, 2, targetId_);
    thread->AddGotNewCommentsWaiter(this, targetTime_, targetId_);
    if (FindCommentOf(thread)) SetTimerOn(selectionTimer_, kSelectDelayMs, this);
}

void CMessageContextList::OnThreadItemGotNewComments(CMessageThreadItem* item, Text, int64_t) {
    if (!IsLookingForTarget() || !targetIsComment_ || !item) return;
    if (FindCommentOf(item)) {
        SetTimerOn(selectionTimer_, kSelectDelayMs, this);
    } else {
        ShowNewest();
    }
}

void CMessageContextList::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (!timerId || timerId != selectionTimer_) return;
    KillTimerOf(selectionTimer_);
    SelectTarget();
}

void CMessageContextList::SelectTarget() {
    if (!handler_ || !IsLookingForTarget()) return;
    CMessageItemBase* found = nullptr;
    if (targetIsComment_) {
        CMessageThreadItem* thread = FindThreadRoot();
        if (!thread) return;
        thread->ScrollIntoView(7, false, 0);
        found = FindCommentOf(thread);
    } else {
        found = !targetId_.IsEmpty() ? handler_->FindItem(target_.sessionId, targetId_, this) : nullptr;
        if (!found && targetTime_) found = handler_->FindItemByKey(target_.sessionId, targetTime_, this);
    }
    if (found) ClearTarget(found);
}

void CMessageContextList::ClearTarget(CMessageItemBase* found) {
    targetId_.Empty();
    targetTime_ = 0;
    if (!found) return;
    if (auto* list = dynamic_cast<CListUIEx*>(found->GetOwner()))
        list->SelectItemEx(list->GetItemIndex(found), false, false, false);
    if (owner_) {
        owner_->SetJumpTarget(target_);
        owner_->HighlightJumpTarget(found);
    }
}

void CMessageContextList::ShowNewest() {
    ClearItems();
    older_.Cancel();
    newer_.Cancel();
    pendingIds_.clear();
    if (repeatAsked_) {
        // The target stays: the retry link asks for it again.
        repeatAsked_ = 0;
        ShowLoadingItem(firstLoading_, false, 0);
        ShowLoadFailed(firstLoading_, 0);
        return;
    }
    targetId_.Empty();
    targetTime_ = 0;
    // The panel goes back to its own list a message turn later: this may
    // run inside the panel's own call that shows the list, or inside this
    // list's requests, which the hand-over destroys.
    if (owner_ && m_pManager) m_pManager->SendNotify(this, kHandOverNotice, shownCount_, 0, true);
}

void CMessageContextList::ClearItems() {
    KillTimerOf(selectionTimer_);
    RemoveLoadingItem(firstLoading_);
    RemoveLoadingItem(olderLoading_);
    RemoveLoadingItem(newerLoading_);
    if (handler_) handler_->Clear(this);
}

CMessageItemBase* CMessageContextList::FindEdgeMessageItem(bool last) {
    const int count = GetCount();
    for (int k = 0; k < count; ++k) {
        CMessageItemBase* row = RowAt(this, last ? count - 1 - k : k);
        if (row && !row->GetMessageId().IsEmpty()) return row;
    }
    return nullptr;
}

bool CMessageContextList::IsAtNewestMessage() {
    // The panel's own list holds the conversation's newest messages.
    CListUIEx* main = owner_ ? owner_->GetMessageList() : nullptr;
    if (!main || !handler_) return false;
    for (int i = main->GetCount() - 1; i >= 0; --i) {
        CMessageItemBase* row = RowAt(main, i);
        if (row && !row->GetMessageId().IsEmpty()) return handler_->FindItem(sessionId_, row->GetMessageId(), this);
    }
    return false;
}

IHostThreadData* CMessageContextList::ThreadData() {
    CChatSessionService* service = GetChatSessionService();
    return service ? service->GetThreadData() : nullptr;
}

bool CMessageContextList::IsMessengerReady() {
    CChatUIManager* chat = GetChatUIManagerImpl();
    return handler_ && ThreadData() && (!chat || !chat->IsChatUnavailable());
}
