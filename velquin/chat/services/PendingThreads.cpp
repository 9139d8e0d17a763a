// Messages waiting for their thread's context: tracking them, asking the
// host to synchronise the thread, and showing them when its data arrives.
#include <vector>

#include "chat/page/ISessionHost.h"
#include "chat/services/CChatCallbackManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/UnsupportedMessages.h"
#include "sinks/MessengerRecords.h"

using Text = Cmm::CStringT<wchar_t>;

PendingThread* PendingThreadTable::Find(const Text& sessionId, const Text& threadId) {
    const auto session = sessions.find(sessionId);
    if (session == sessions.end()) return nullptr;
    const auto thread = session->second.find(threadId);
    return thread == session->second.end() ? nullptr : &thread->second;
}

void PendingThreadTable::Remove(const Text& sessionId, const Text& threadId) {
    const auto session = sessions.find(sessionId);
    if (session == sessions.end()) return;
    session->second.erase(threadId);
    if (session->second.empty()) sessions.erase(session);
}

namespace {

IHostThreadData* ThreadData(CChatSessionService* service) { return service ? service->GetThreadData() : nullptr; }

// Shows one message again: in its open conversation (flags 0, marked so the
// list does not track it a second time) or through the new-message handling.
void ShowMessage(CChatSessionService* service, IHostMessage* message, int32_t flags) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (flags == 0) {
        ISessionHost* host = chat ? chat->GetSessionHost(message->GetSessionId()) : nullptr;
        if (!host) return;
        ChatMessageItem item;
        FillChatMessageItem(service, item, message);
        item.trailing[2] = 1;
        host->AddMessage(item);
        return;
    }
    if (CChatCallbackManager* callbacks = GetChatCallbackManager()) {
        const TextTripleRecord record{message->GetSessionId(), message->GetMessageId(), message->GetAltMessageId()};
        callbacks->HandleIncomingMessage(record);
    }
}

}  // namespace

bool TrackMessage(const Text& messageId, const Text& sessionId, PendingThreadTable* table, int32_t flags) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessage* message = service ? service->GetMessage(sessionId, messageId) : nullptr;
    if (!message) return false;
    Text threadId = message->GetThreadParentId();
    // A thread is known by its root: a root without a thread id of its own
    // stands for its thread (else its data, sent for the root's id, would
    // never find the entry).
    if (threadId.IsEmpty() && !message->IsThreadReply()) threadId = messageId;
    if (message->IsThreadReply())
        return TrackThread(table, sessionId, threadId, message->GetThreadServerTimeMs(), messageId, flags, false);
    return TrackThread(table, sessionId, threadId, message->GetServerTimeMs(), Text(), flags, false);
}

bool TrackThread(PendingThreadTable* table, const Text& sessionId, const Text& threadId, int64_t serverTime,
                 const Text& messageId, int32_t flags, bool alreadySynced) {
    CChatSessionService* service = GetChatSessionService();
    IHostThreadData* threads = ThreadData(service);
    if (!table || !threads) return false;
    const bool existed = table->Find(sessionId, threadId) != nullptr;
    PendingThread& entry = table->sessions[sessionId][threadId];
    entry.serverTime = serverTime;
    entry.flags |= flags;
    if (!messageId.IsEmpty()) entry.messageIds.insert(messageId);
    if (existed) return true;
    if (alreadySynced) entry.synced = true;
    if (entry.requested) return true;
    int32_t first = 0, second = 0;
    Text known;
    threads->QueryThreadInfo(sessionId, threadId, first, second, known);
    if (second != 0 && !known.IsEmpty()) return true;
    entry.requested = true;
    if (!entry.synced) RequestThreadSync(threadId, sessionId, table);
    // The entry may be gone after the sync request's answer; look it up again.
    const PendingThread* now = table->Find(sessionId, threadId);
    if (now && now->synced) OnThreadData(table, sessionId, threadId, false);
    return true;
}

bool RequestThreadSync(const Text& threadId, const Text& sessionId, PendingThreadTable* table) {
    CChatSessionService* service = GetChatSessionService();
    IHostThreadData* threads = ThreadData(service);
    if (!table || !threads) return false;
    PendingThread& entry = table->sessions[sessionId][threadId];
    if (threads->CanRequestThreadSync(sessionId, threadId)) {
        Text requestId;
        threads->RequestThreadSync(sessionId, threadId, entry.serverTime, requestId);
        // The host may answer during the request; the entry is found again.
        PendingThread* now = table->Find(sessionId, threadId);
        if (now && requestId.IsEmpty()) now->synced = true;
    }
    return true;
}

void OnThreadData(PendingThreadTable* table, const Text& sessionId, const Text& threadId, bool finished) {
    CChatSessionService* service = GetChatSessionService();
    PendingThread* entry = table && service ? table->Find(sessionId, threadId) : nullptr;
    if (!entry) return;
    if (finished) {
        entry->synced = true;
    } else {
        entry->requested = true;
        if (!entry->synced) {
            RequestThreadSync(threadId, sessionId, table);
            entry = table->Find(sessionId, threadId);
            if (!entry || !entry->synced) return;
        }
    }
    if (!entry->requested) return;
    // Taken out before anything is shown: showing may track messages again.
    const PendingThread waiting = *entry;
    table->Remove(sessionId, threadId);
    // Replies need their root; a root waiting by itself needs its replies.
    IHostMessage* root = service->GetMessage(sessionId, threadId);
    if (!root || (waiting.messageIds.empty() && IsThreadContextMissing(root, service))) return;
    std::vector<IHostMessage*> shown;
    for (const Text& id : waiting.messageIds)
        if (IHostMessage* message = service->GetMessage(sessionId, id)) shown.push_back(message);
    if (waiting.messageIds.empty()) shown.push_back(root);
    for (IHostMessage* message : shown) ShowMessage(service, message, waiting.flags);
}
