// Filling the conversation's list with pages of messages, the late answers
// of page requests, pending jumps, and the user's own notes keeping their
// system lines out of the list.
#include <algorithm>

#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/services/ChatPayloads.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ISessionService.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"

namespace {

const int kMinPage = 20;
const int kMaxPage = 80;
const int kMorePage = 20;

ISessionService* Service() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat ? chat->GetSessionService() : nullptr;
}

int ClampPage(int64_t wanted) { return static_cast<int>(std::min<int64_t>(kMaxPage, std::max<int64_t>(kMinPage, wanted))); }

// Bits 4 and 8: the server still fetches the page.
bool IsPending(const ThreadSyncResult& answer) { return (answer.flags & (4 | 8)) != 0; }

bool NamesServerRequest(const ThreadSyncResult& answer) {
    return !answer.requestId.IsEmpty() || !answer.secondRequestId.IsEmpty();
}

void SendReloaded(const Cmm::CStringT<wchar_t>& sessionId) {
    SendRecord<NotifyCode::SessionReloaded>(sessionId);
}

}  // namespace

ThreadSyncParams CChatMsgController::NewestPageParams(int pageSize) {
    ThreadSyncParams params;
    params.sessionId = sessionId;
    params.pageSize = pageSize;
    params.direction = 1;
    return params;
}

void CChatMsgController::CallSync(ThreadSyncParams& params, ThreadSyncResult& answer, int& complete,
                                  const wchar_t* trace, bool withCallback) {
    threadRequest.CallSyncThread(complete, answer, trace, params, withCallback ? this : nullptr);
}

int CChatMsgController::LoadNewestMessages() {
    ISessionService* service = Service();
    if (!panel || !service) return 0;
    IHostChatSession* session = service->GetSession(sessionId, 0);
    if (!session) {
        panel->ShowEmptyConversationHint(true);
        panel->UpdateGroupIntroHeader();
        return 0;
    }
    ThreadSyncParams params = NewestPageParams(ClampPage(2 * static_cast<int64_t>(session->GetUnreadCount())));
    ThreadSyncResult answer;
    int complete = 0;
    CallSync(params, answer, complete, L"CChatMsgController::LoadNewestMessages", true);
    if (complete && answer.messageIds.empty() && !service->IsKnownGroup(sessionId)) {
        panel->ShowEmptyConversationHint(true);
        panel->UpdateGroupIntroHeader();
        return 0;
    }
    // The newest page holds the user's failed sends too: they show last,
    // each with its failure bar.
    if (complete || !(answer.flags & 4)) AppendOlderMessages(answer, false);
    if (!HasOlderMessages()) {
        panel->RemoveTopLoadMoreLink();
        if (complete) panel->ShowConversationTop();
    } else if (complete) {
        panel->ShowTopLoadMoreLink();
    } else {
        panel->ShowTopLoadingItem();
    }
    SendReloaded(sessionId);
    panel->OnMessagesLoaded(false);
    panel->RefreshLayout(1);
    if (panel->IsVisible()) MarkAsRead();
    return 1;
}

int CChatMsgController::LoadIdleMessages(bool force) {
    if (force) {
        threadRequest.Cancel();
    } else if (IsLoadPending()) {
        return 0;
    }
    CChatDataManager* data = GetChatDataManager();
    if (!data || !data->IsMessengerDataSynced() || !panel) return 0;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IHostChatSession* session = messenger ? messenger->FindSession(sessionId) : nullptr;
    if (!session) return 0;
    // A group's members and marks may have changed while the data was away.
    if (session->IsGroupSession()) messenger->AcknowledgeSession(sessionId);
    ThreadSyncParams params = NewestPageParams(ClampPage(panel->GetMessageCount()));
    ThreadSyncResult answer;
    int complete = 0;
    CallSync(params, answer, complete, L"CChatMsgController::LoadIdleMessages", true);
    if (NamesServerRequest(answer)) {
        threadRequest.idleReload = 1;
        if (!complete) {
            panel->RemoveTopOutdatedTips();
            panel->ShowTopLoadingItem();
        }
    }
    return 1;
}

int CChatMsgController::LocalFastReloadRecentMessages() {
    if (!panel) return 0;
    const ThreadSyncParams& busy = threadRequest.params;
    if (!threadRequest.IsIdle() && busy.anchorMessageId.IsEmpty() && busy.rangeFrom == 0 && busy.rangeTo == 0) {
        return 0;  // a load of the newest page is on its way; leave it be
    }
    ThreadSyncParams params = NewestPageParams(ClampPage(panel->GetMessageCount()));
    params.localOnly = 1;
    params.localReload = 1;
    ThreadSyncResult answer;
    int complete = 0;
    CallSync(params, answer, complete, L"CChatMsgController::LocalFastReloadRecentMessages", false);
    ReplaceWithMessages(answer, 0);
    return 1;
}

int CChatMsgController::LoadMoreMessages() {
    ISessionService* service = Service();
    if (!panel || !service || !service->GetSession(sessionId, 0)) return 0;
    const Text anchor = GetOldestMessageId();
    if (panel->GetMessageCount() == 0 || anchor.IsEmpty()) return LoadNewestMessages();
    ThreadSyncParams params = NewestPageParams(kMorePage + 1);  // the anchor comes back too
    params.anchorMessageId = anchor;
    ThreadSyncResult answer;
    int complete = 0;
    CallSync(params, answer, complete, L"CChatMsgController::LoadMoreMessages", true);
    if (complete) {
        panel->RemoveTopLoadMoreLink();
        AppendOlderMessages(answer);
        if (HasOlderMessages()) {
            panel->ShowTopLoadMoreLink();
        } else {
            panel->RemoveTopLoadMoreLink();
            panel->ShowConversationTop();
        }
    } else if (NamesServerRequest(answer)) {
        panel->ShowTopLoadingItem();
        threadRequest.pendingIds = answer.messageIds;
    }
    return 1;
}

void CChatMsgController::OnSyncThreadResult(const ThreadSyncParams& params, const ThreadSyncResult& answer, int failed,
                                         CChatSyncThreadRequest* request) {
    if (request != &threadRequest) return;
    if (failed) {
        // The list stays as it is; older messages stay one click away.
        threadRequest.Cancel();
        if (panel && HasOlderMessages()) panel->ShowTopLoadMoreLink();
        return;
    }
    const bool newest = params.anchorMessageId.IsEmpty() && !threadRequest.idleReload;
    const bool idle = params.anchorMessageId.IsEmpty() && threadRequest.idleReload;
    const bool complete = !IsPending(answer);
    threadRequest.pendingIds = answer.messageIds;
    ISessionService* service = Service();
    if ((newest || complete) && panel && service && service->GetSession(sessionId, 0)) {
        if (complete) {
            panel->RemoveTopLoadingItem();
            threadRequest.Reset();
            if (answer.messageIds.empty()) {
                if (newest) ClearMessages();
                if (HasOlderMessages()) {
                    panel->ShowTopLoadMoreLink();
                } else if (newest && !service->IsKnownGroup(sessionId)) {
                    panel->ShowEmptyConversationHint(true);
                } else {
                    panel->UpdateGroupIntroHeader();
                    panel->RemoveTopLoadMoreLink();
                    panel->ShowConversationTop();
                }
                panel->UpdatePersonalNotePlaceholder();
            } else {
                ApplyCompletePage(answer, newest, idle);
            }
        } else {
            ReplaceWithMessages(answer, 0);
            panel->OnMessagesLoaded(false);
            panel->RefreshLayout(0);
            if (panel->IsVisible()) MarkAsRead();
        }
    }
    ProcessPendingJump();
}

void CChatMsgController::ApplyCompletePage(const ThreadSyncResult& answer, bool newest, bool idle) {
    if (newest) {
        ReplaceWithMessages(answer, 1);
        panel->RereadListState();
        panel->OnMessagesLoaded(false);
        panel->RefreshLayout(1);
        if (panel->IsVisible()) MarkAsRead();
        SendReloaded(sessionId);
    } else if (idle) {
        const bool atEnd = IsAtBottom() != 0;
        ReplaceWithMessages(answer, 1);
        if (atEnd) panel->RefreshLayout(0);
    } else {
        AppendOlderMessages(answer);
    }
    if (HasOlderMessages()) {
        panel->ShowTopLoadMoreLink();
    } else {
        panel->RemoveTopLoadingItem();
        panel->RemoveTopLoadMoreLink();
        panel->ShowConversationTop();
    }
    panel->UpdateUnreadJumpButton(false);
}

void CChatMsgController::AppendOlderMessages(const ThreadSyncResult& answer, bool skipUndelivered) {
    std::vector<Text> ids = answer.messageIds;
    FilterNoteToSelfLines(ids);
    AddMessagesById(ids, skipUndelivered);
}

void CChatMsgController::ReplaceWithMessages(const ThreadSyncResult& answer, int flag) {
    std::vector<Text> ids = answer.messageIds;
    FilterNoteToSelfLines(ids);
    if (panel) panel->ShowExactlyMessages(ids, flag);
}

void CChatMsgController::AddMessagesById(const std::vector<Text>& ids, bool skipUndelivered) {
    ISessionService* service = Service();
    if (!service) return;
    for (const Text& id : ids) {
        ChatMessageItem item;
        if (!service->GetMessageItem(sessionId, id, item)) continue;
        if (skipUndelivered && item.IsUndelivered()) continue;
        AddMessage(item);
    }
}

void CChatMsgController::FilterNoteToSelfLines(std::vector<Text>& ids) {
    if (!IsNoteToSelf()) return;
    ISessionService* service = Service();
    heldBackSystemLineId.Empty();
    std::vector<Text> kept;
    for (const Text& id : ids) {
        ChatMessageItem item;
        if (service && service->GetMessageItem(sessionId, id, item) && item.isSystemLine == 1 &&
            item.isNotice == 1) {
            if (heldBackSystemLineId.IsEmpty()) heldBackSystemLineId = id;
            continue;
        }
        kept.push_back(id);
    }
    ids.swap(kept);
}

bool CChatMsgController::HasOlderMessages() {
    ISessionService* service = Service();
    IHostThreadData* threads = service ? service->GetThreadData() : nullptr;
    if (!threads) return false;
    return threads->HasOlderMessages(sessionId, GetOldestMessageId()) != 0;
}

Cmm::CStringT<wchar_t> CChatMsgController::GetOldestMessageId() {
    if (!panel) return Text();
    Text oldest = panel->GetOldestShownMessageId();
    if (heldBackSystemLineId.IsEmpty() || !IsNoteToSelf()) return oldest;
    ISessionService* service = Service();
    ChatMessageItem held, shown;
    if (!service || !service->GetMessageItem(sessionId, heldBackSystemLineId, held)) return oldest;
    if (oldest.IsEmpty() || !service->GetMessageItem(sessionId, oldest, shown)) return heldBackSystemLineId;
    const bool older = held.serverTime < shown.serverTime ||
                       (held.serverTime == shown.serverTime && held.serverTimeMs < shown.serverTimeMs);
    return older ? heldBackSystemLineId : oldest;
}

void CChatMsgController::ForgetJumpTarget() {
    jumpTarget.messageId.Empty();
    jumpTarget.serverTimeMs = 0;
}

int CChatMsgController::ProcessPendingJump() {
    if (jumpTarget.messageId.IsEmpty() && jumpTarget.serverTimeMs == 0) return 0;
    if (!panel) {
        ForgetJumpTarget();
        return 0;
    }
    panel->CloseTemporaryMessageList();
    if (!jumpTarget.messageId.IsEmpty() && panel->JumpToMessage(jumpTarget)) {
        if (!IsLoadPending()) ForgetJumpTarget();
    } else if (!firstLoadTimer) {
        panel->OpenTemporaryMessageList({jumpTarget});
        ForgetJumpTarget();
    }
    return 1;
}

bool CChatMsgController::IsLoadPending() { return !threadRequest.IsIdle() || firstLoadTimer != 0; }
