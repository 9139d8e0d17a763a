#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "chat/services/ChatMessageItem.h"

class CChatSyncThreadRequest;

// Told the late answer of a page request (the server's pages arrive with
// notification 347, or the request gives up: `failed` 1).
class IChatSyncThreadCallback {
public:
    virtual ~IChatSyncThreadCallback() = default;
    virtual void OnGetThreadData(const ThreadSyncParams& params, const ThreadSyncResult& answer, int failed,
                                 CChatSyncThreadRequest* request) = 0;
};

// What one outstanding request for messages remembers while the server
// fetches them: the request ids of the answer, the message ids still
// awaited, and whether it is an idle reload.
class CChatSyncMessageRequestBase {
public:
    virtual ~CChatSyncMessageRequestBase() = default;
    // Forgets what the request waits for; it is idle afterwards.
    virtual void Reset();
    // Reset; answers 1.
    int Cancel();
    bool IsIdle() const { return requestId.IsEmpty() && secondRequestId.IsEmpty(); }

    Cmm::CStringT<wchar_t> requestId;
    Cmm::CStringT<wchar_t> secondRequestId;
    std::vector<Cmm::CStringT<wchar_t>> pendingIds;
    int32_t idleReload = 0;
};

// The one page request of a conversation. Until the message list's loading
// road lands it asks nobody: every call answers at once with an empty,
// complete page, and nothing is fetched from the server.
class CChatSyncThreadRequest : public CChatSyncMessageRequestBase {
public:
    // Cancels what the request waited for, then asks for the page of
    // `params`. `complete` is 1 when `answer` holds the page, 0 when the
    // callback (null allowed) will be told later. `trace` names the caller.
    void CallSyncThread(int& complete, ThreadSyncResult& answer, const wchar_t* trace, const ThreadSyncParams& params,
                        IChatSyncThreadCallback* callback);
    void Reset() override;

    // The parameters of the last call and its callback.
    ThreadSyncParams params;
    IChatSyncThreadCallback* callback = nullptr;
};
