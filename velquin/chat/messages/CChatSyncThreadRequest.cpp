#include "chat/messages/CChatSyncThreadRequest.h"

#include "chat/services/ChatPayloads.h"
#include "chat/services/CChatSessionService.h"
#include "notification/CNotificationCenter.h"

namespace {

IHostThreadData* ThreadData() {
    CChatSessionService* service = GetChatSessionService();
    return service ? service->GetThreadData() : nullptr;
}

}  // namespace

CChatSyncThreadRequest::~CChatSyncThreadRequest() {
    StopListening();
    CChatSyncThreadRequest::Reset();
}

void CChatSyncThreadRequest::RegisterNotifications() {
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::ThreadPageAnswer, this);
}

void CChatSyncThreadRequest::Reset() {
    CChatSyncMessageRequestBase::Reset();
    callback = nullptr;
    forwardTimes = 0;
}

// The thread answer names the part flagged 4 first, the one flagged 8 second.
void CChatSyncThreadRequest::RememberPendingParts(const ThreadSyncResult& answer) {
    requestId = answer.secondRequestId;
    secondRequestId = answer.requestId;
}

int CChatSyncThreadRequest::CallSyncThread(int& complete, ThreadSyncResult& answer, const wchar_t* /*trace*/,
                                           const ThreadSyncParams& request, IChatSyncThreadCallback* cb) {
    Cancel();
    IHostThreadData* data = ThreadData();
    if (!data) return 0;
    // Kept for every call: owners read what was asked last.
    params = request;
    const int result = data->SyncThreads(request, answer);
    if (result == 0 || IsPagePending(answer.flags)) {
        complete = 0;
        forwardTimes = 1;
        RememberPendingParts(answer);
        callback = cb;
        ArmFirstRetry();
        EnsureSubscribed();
    } else {
        complete = 1;
        ForwardUnknownMessageTimes(request, answer);
    }
    return result;
}

void CChatSyncThreadRequest::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (code != NotifyCode::ThreadPageAnswer) return;
    OnThreadSyncAnswer(ReadData<NotifyCode::ThreadPageAnswer>(data), ReadValue<NotifyCode::ThreadPageAnswer>(value));
}

void CChatSyncThreadRequest::OnThreadSyncAnswer(const ThreadSyncParams* asked, const ThreadSyncResult* answer) {
    if (!asked || !answer || !MatchesAnswer(answer->requestId, answer->secondRequestId)) return;
    AdoptPendingParts(answer->flags, answer->requestId, answer->secondRequestId);
    if (HandleRepeat(answer->flags)) return;
    if (!IsPagePending(answer->flags)) {
        OnComplete();
        if (forwardTimes) ForwardUnknownMessageTimes(params, *answer);
    }
    if (callback) callback->OnSyncThreadResult(*asked, *answer, 0, this);
}

int CChatSyncThreadRequest::Retry() {
    IHostThreadData* data = ThreadData();
    if (!data) return 0;
    ThreadSyncResult answer;
    const int result = data->SyncThreads(params, answer);
    if (result != 0 && !IsPagePending(answer.flags)) {
        // The callback may cancel or reuse the request: the timer stops first.
        OnComplete();
        if (callback) callback->OnSyncThreadResult(params, answer, 0, this);
    } else {
        RememberPendingParts(answer);
        ArmBackoffRetry();
        EnsureSubscribed();
    }
    return result;
}

void CChatSyncThreadRequest::GiveUp() {
    if (callback) {
        const ThreadSyncParams asked = params;
        callback->OnSyncThreadResult(asked, ThreadSyncResult(), 1, this);
    }
    Cancel();
}

void CChatSyncThreadRequest::ForwardUnknownMessageTimes(const ThreadSyncParams& params,
                                                        const ThreadSyncResult& answer) {
    CChatSessionService* service = GetChatSessionService();
    IHostThreadData* data = service ? service->GetThreadData() : nullptr;
    if (!data) return;
    std::vector<int64_t> unknown;
    for (const Cmm::CStringT<wchar_t>& id : answer.messageIds) {
        IHostMessage* message = service->GetMessage(params.sessionId, id);
        if (!message) continue;
        const int64_t timeMs = message->GetServerTimeMs();
        if (!data->IsMessageTimeKnown(params.sessionId, timeMs)) unknown.push_back(timeMs);
    }
    if (unknown.empty()) return;
    Cmm::CStringT<wchar_t> ignored;
    data->RequestMessagesAtTimes(params.sessionId, unknown, ignored);
}
