#pragma once

#include "chat/messages/CChatSyncMessageRequestBase.h"
#include "chat/services/ChatMessageItem.h"

class CChatSyncCommentRequest;

// Told the late answer of a comment page request: the rest of a partial
// answer (notification 348), or the request giving up (`failed` 1, an empty
// answer). An owner of several requests tells them apart by `request`.
class IChatSyncCommentCallback {
public:
    virtual ~IChatSyncCommentCallback() = default;
    virtual void OnSyncCommentResult(const CommentSyncParams& params, const CommentSyncResult& answer, int failed,
                                     CChatSyncCommentRequest* request) = 0;
};

// A page of one thread's comments from the messenger's thread data. The
// messenger is asked for one comment more than the caller wants, and a full
// answer is cut back to the caller's count by dropping the comment farthest
// from the anchor. A whole answer comes back at once; a partial one is
// completed through notification 348 or by retrying. UI thread only.
class CChatSyncCommentRequest : public CChatSyncMessageRequestBase {
public:
    CChatSyncCommentRequest() = default;
    // Stops listening at once: no later answer reaches a destroyed request.
    ~CChatSyncCommentRequest() override;

    // Cancels what the request waited for, then asks for the page of
    // `params`, whose count grows by one. `complete` is 1 when `answer`
    // holds the whole (trimmed) page; 0 when the rest comes later to
    // `callback` (null allowed). Answers the messenger's result (0 also
    // without the session service or its thread data).
    int CallSyncComment(CommentSyncResult& answer, CommentSyncParams& params, int& complete,
                        IChatSyncCommentCallback* callback);
    // A page without anchor (the newest comments) is still awaited.
    bool IsUnanchoredPagePending() const;
    // Carries `source`'s waiting state, and the question it waits on, into
    // this request (a rebuilt row taking over its predecessor's pages); the
    // new owner sets the callback.
    void TakeOverFrom(const CChatSyncCommentRequest& source);
    // Cuts a full answer back to the count `asked` wanted (only after a call
    // of this request asked for one more).
    void TrimAnswer(CommentSyncResult& answer, const CommentSyncParams& asked) const;

    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void Reset() override;
    int Retry() override;
    void GiveUp() override;

    CommentSyncParams params;
    IChatSyncCommentCallback* callback = nullptr;
    bool trim = false;

private:
    void OnCommentSyncAnswer(const CommentSyncParams* params, const CommentSyncResult* answer);
};

// Notification 348: a comment page completed (data: the parameters, value:
// the answer).
