#include "chat/messages/CChatSyncCommentRequest.h"

#include "chat/services/ChatPayloads.h"
#include "chat/services/CChatSessionService.h"
#include "notification/CNotificationCenter.h"

namespace {

IHostThreadData* ThreadData() {
    CChatSessionService* service = GetChatSessionService();
    return service ? service->GetThreadData() : nullptr;
}

}  // namespace

CChatSyncCommentRequest::~CChatSyncCommentRequest() {
    StopListening();
    CChatSyncCommentRequest::Reset();
}

void CChatSyncCommentRequest::RegisterNotifications() {
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::CommentPageAnswer, this);
}

void CChatSyncCommentRequest::Reset() {
    CChatSyncMessageRequestBase::Reset();
    callback = nullptr;
    trim = false;
}

int CChatSyncCommentRequest::CallSyncComment(CommentSyncResult& answer, CommentSyncParams& asked, int& complete,
                                             IChatSyncCommentCallback* cb) {
    Cancel();
    IHostThreadData* data = ThreadData();
    if (!data) return 0;
    ++asked.count;
    trim = true;
    const int result = data->SyncComments(asked, answer);
    if (result == 0 || IsPagePending(answer.flags)) {
        complete = 0;
        requestId = answer.requestId;
        secondRequestId = answer.secondRequestId;
        callback = cb;
        params = asked;
        ArmFirstRetry();
        EnsureSubscribed();
    } else {
        TrimAnswer(answer, asked);
        complete = 1;
    }
    return result;
}

bool CChatSyncCommentRequest::IsUnanchoredPagePending() const {
    return !IsIdle() && params.anchorId.IsEmpty() && params.anchorTime == 0;
}

void CChatSyncCommentRequest::TakeOverFrom(const CChatSyncCommentRequest& source) {
    if (!IsIdle()) {
        StopListening();
        Cancel();
    }
    CopyStateFrom(source);
    if (source.IsIdle()) return;
    trim = source.trim;
    // A retry asks again with the stored question: it must be the page the
    // source is waiting for.
    params = source.params;
    ArmFirstRetry();
    EnsureSubscribed();
}

void CChatSyncCommentRequest::TrimAnswer(CommentSyncResult& answer, const CommentSyncParams& asked) const {
    if (!trim) return;
    std::vector<Text>& ids = answer.commentIds;
    const size_t wanted = asked.count > 0 ? static_cast<size_t>(asked.count) : 0;
    if (asked.direction == 1) {
        while (!ids.empty() && ids.size() >= wanted) ids.erase(ids.begin());
    } else if (asked.direction == 2) {
        while (!ids.empty() && ids.size() >= wanted) ids.pop_back();
    }
}

void CChatSyncCommentRequest::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (code != NotifyCode::CommentPageAnswer) return;
    OnCommentSyncAnswer(ReadData<NotifyCode::CommentPageAnswer>(data), ReadValue<NotifyCode::CommentPageAnswer>(value));
}

// The comment answer names the part flagged 8 first, the one flagged 4 second.
void CChatSyncCommentRequest::OnCommentSyncAnswer(const CommentSyncParams* asked, const CommentSyncResult* answer) {
    if (!asked || !answer || !MatchesAnswer(answer->secondRequestId, answer->requestId)) return;
    AdoptPendingParts(answer->flags, answer->secondRequestId, answer->requestId);
    if (HandleRepeat(answer->flags)) return;
    if (!IsPagePending(answer->flags)) OnComplete();
    if (!callback) return;
    CommentSyncResult trimmed = *answer;
    TrimAnswer(trimmed, *asked);
    callback->OnSyncCommentResult(*asked, trimmed, 0, this);
}

int CChatSyncCommentRequest::Retry() {
    IHostThreadData* data = ThreadData();
    if (!data) return 0;
    CommentSyncResult answer;
    const int result = data->SyncComments(params, answer);
    if (result != 0 && !IsPagePending(answer.flags)) {
        OnComplete();
        if (callback) {
            TrimAnswer(answer, params);
            const CommentSyncParams asked = params;
            callback->OnSyncCommentResult(asked, answer, 0, this);
        }
    } else {
        requestId = answer.requestId;
        secondRequestId = answer.secondRequestId;
        ArmBackoffRetry();
        EnsureSubscribed();
    }
    return result;
}

void CChatSyncCommentRequest::GiveUp() {
    if (callback) {
        const CommentSyncParams asked = params;
        callback->OnSyncCommentResult(asked, CommentSyncResult(), 1, this);
    }
    Cancel();
}
