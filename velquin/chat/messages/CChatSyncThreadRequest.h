#pragma once

#include "chat/messages/CChatSyncMessageRequestBase.h"
#include "chat/services/ChatMessageItem.h"

class CChatSyncThreadRequest;

// Told the late answer of a thread page request: the rest of a partial
// answer (notification 347; the flags tell whether more is coming), or the
// request giving up (`failed` 1, an empty answer). An owner of several
// requests tells them apart by `request`.
class IChatSyncThreadCallback {
public:
    virtual ~IChatSyncThreadCallback() = default;
    virtual void OnSyncThreadResult(const ThreadSyncParams& params, const ThreadSyncResult& answer, int failed,
                                    CChatSyncThreadRequest* request) = 0;
};

// A page of a conversation's messages from the messenger's thread data.
// A whole answer comes back at once; a partial one is completed through
// notification 347 or by retrying. UI thread only.
class CChatSyncThreadRequest : public CChatSyncMessageRequestBase {
public:
    CChatSyncThreadRequest() = default;
    // Stops listening at once: no later answer reaches a destroyed request.
    ~CChatSyncThreadRequest() override;

    // Cancels what the request waited for, then asks for the page of
    // `params`. `complete` is 1 when `answer` holds the whole page; 0 when
    // the rest comes later to `callback` (null allowed). `trace` names the
    // caller. Answers the messenger's result (0 also without the session
    // service or its thread data, `complete` then untouched).
    int CallSyncThread(int& complete, ThreadSyncResult& answer, const wchar_t* trace, const ThreadSyncParams& params,
                       IChatSyncThreadCallback* callback);
    // Asks the messenger for the messages of a whole page whose times it
    // does not hold yet (one question for all of them).
    static void ForwardUnknownMessageTimes(const ThreadSyncParams& params, const ThreadSyncResult& answer);

    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void Reset() override;
    int Retry() override;
    void GiveUp() override;

    // The parameters of the last call and the callback of a pending one.
    ThreadSyncParams params;
    IChatSyncThreadCallback* callback = nullptr;
    // Set while a call answered in part: the whole page's times are
    // forwarded when it completes.
    int32_t forwardTimes = 0;

private:
    void OnThreadSyncAnswer(const ThreadSyncParams* params, const ThreadSyncResult* answer);
    void RememberPendingParts(const ThreadSyncResult& answer);
};

// Notification 347: a thread page completed (data: the parameters, value:
// the answer).
