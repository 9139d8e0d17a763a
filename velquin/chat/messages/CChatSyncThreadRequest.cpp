#include "chat/messages/CChatSyncThreadRequest.h"

void CChatSyncMessageRequestBase::Reset() {
    requestId.Empty();
    secondRequestId.Empty();
    pendingIds.clear();
    idleReload = 0;
}

int CChatSyncMessageRequestBase::Cancel() {
    Reset();
    return 1;
}

void CChatSyncThreadRequest::Reset() {
    CChatSyncMessageRequestBase::Reset();
    callback = nullptr;
}

void CChatSyncThreadRequest::CallSyncThread(int& complete, ThreadSyncResult& answer, const wchar_t* /*trace*/,
                                            const ThreadSyncParams& request, IChatSyncThreadCallback* cb) {
    Cancel();
    params = request;
    callback = cb;
    answer = ThreadSyncResult();
    complete = 1;
}
