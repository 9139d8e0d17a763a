// A thread row rebuilt for a changed record: the old row hands its marks,
// the comment pages still coming and its comments area to a saved-state
// record, and the row that replaces it takes them back, so an open thread
// stays open with its comments, its input and its draft.
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/items/CChatCommentInputItem.h"
#include "chat/messages/items/CMessageThreadItem.h"

namespace {

const int kNoMaxHeight = 99999999;

// A part taken out of its row belongs to no parent until a row adds it.
void Orphan(DuiLib::CControlUI* part) {
    if (part) part->SetManager(part->GetManager(), nullptr, false);
}

}  // namespace

ThreadItemSavedState::ThreadItemSavedState() = default;

ThreadItemSavedState::~ThreadItemSavedState() {
    // The rows of an area nobody took back must not reach a thread row.
    handler.reset();
    delete commentsArea;
    delete repliesBar;
}

void CMessageThreadItem::SaveThreadState(ThreadItemSavedState& saved) {
    DockRepliesBar(false);
    DisconnectAreaEvents();
    saved.updated = threadUpdated_;
    saved.jumpMode = jumpMode_;
    saved.latestPage.TakeOverFrom(latestPage_);
    saved.olderJump.TakeOverFrom(olderJump_);
    saved.newerJump.TakeOverFrom(newerJump_);
    // The record answers now; this row must not hear the pages any more.
    for (CChatSyncCommentRequest* request : {&latestPage_, &olderJump_, &newerJump_}) request->Cancel();
    saved.threadTimeMs = rememberedThreadTimeMs_;
    saved.handler = std::move(handler_);
    saved.repliesBar = repliesBar_;
    saved.commentsArea = commentsArea_;
    saved.threadUiFlags = GetThreadUiFlags();
    for (int i = 0, n = GetShownCommentCount(); i < n; ++i) {
        if (CMessageItemBase* comment = GetCommentItemAt(i)) comment->SetTopLevelItem(nullptr);
    }
    if (commentInput_) commentInput_->SetOwner(nullptr);
    DetachThreadArea(false);
    Orphan(repliesBar_);
    Orphan(commentsArea_);
    ForgetArea();
    areaBuilt_ = false;
}

void CMessageThreadItem::RestoreThreadState(ThreadItemSavedState& saved) {
    threadUpdated_ = saved.updated;
    jumpMode_ = saved.jumpMode;
    const std::pair<CChatSyncCommentRequest*, CChatSyncCommentRequest*> carried[] = {
        {&latestPage_, &saved.latestPage}, {&olderJump_, &saved.olderJump}, {&newerJump_, &saved.newerJump}};
    for (const auto& pair : carried) {
        pair.first->TakeOverFrom(*pair.second);
        if (!pair.first->IsIdle()) pair.first->callback = this;
        pair.second->Cancel();
    }
    SetThreadUiFlags(saved.threadUiFlags);
    if (IsComment() || areaBuilt_ || !saved.repliesBar || !saved.commentsArea) return;
    handler_ = std::move(saved.handler);
    if (handler_ && GetManager()) handler_->paintManager = GetManager();
    repliesBar_ = saved.repliesBar;
    saved.repliesBar = nullptr;
    repliesButton_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamed(repliesBar_, L"btn_x_replies"));
    commentsArea_ = saved.commentsArea;
    saved.commentsArea = nullptr;
    olderButton_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamed(commentsArea_, L"btn_historic_more_comments"));
    commentList_ = dynamic_cast<DuiLib::CListUI*>(FindNamed(commentsArea_, L"thread_comments_list"));
    newerButton_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamed(commentsArea_, L"btn_recent_more_comments"));
    commentInput_ = dynamic_cast<CChatCommentInputItem*>(FindNamed(commentsArea_, L"comment_input_item"));
    AttachThreadArea();
    for (int i = 0, n = GetShownCommentCount(); i < n; ++i) {
        if (CMessageItemBase* comment = GetCommentItemAt(i)) comment->SetTopLevelItem(this);
    }
    if (commentInput_) commentInput_->SetOwner(this);
    ConnectAreaEvents();
    RecalcHeight();
    SetMaxHeight(kNoMaxHeight);
    areaBuilt_ = commentsArea_ && commentList_ && commentInput_;
    StartRefreshTimer();
    DockRepliesBar(true);
    LoadCommentDraft();
}
