// The conversation as the session host of its session: what the chat page
// and the chat services ask of it.
#include "chat/page/CChatMsgController.h"
#include "chat/services/ChatPayloads.h"

#include "Cmm/CmmTime.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/PendingEmojiRainMap.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ISessionService.h"
#include "host/IHostChat.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"

namespace {

int64_t NowSeconds() { return Cmm::Time::MM_Now() / 1000; }

ISessionService* Service() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat ? chat->GetSessionService() : nullptr;
}

const int kLongListItems = 160;

}  // namespace

void CChatMsgController::PlayPendingEmojiRain() {
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (chat && !sessionId.IsEmpty()) FlushPendingEmojiRain(chat->emojiRainTable, sessionId);
}

bool CChatMsgController::IsCurrentSession() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat && !sessionId.IsEmpty() && chat->GetCurrentSessionId().CompareNoCase(sessionId) == 0;
}

bool CChatMsgController::IsNoteToSelf() {
    ISessionService* service = Service();
    if (!service || sessionId.IsEmpty()) return false;
    Text me;
    service->GetMyJid(me);
    return !me.IsEmpty() && me.CompareNoCase(sessionId) == 0;
}

void CChatMsgController::SetSessionId(const Text& id) {
    sessionId = id;
    if (!id.IsEmpty()) isNewChat = 0;
    if (panel) panel->AttachSession(id);
    threadUnread.sessionId = id;
}

void CChatMsgController::OnActivate() {
    CChatDataManager* data = GetChatDataManager();
    if (!panel || !data) return;
    panel->ReadSessionReadTime();
    const bool scaleChanged = ApplyChatTextScale();
    if (data->GetSessionFlag(sessionId, 4)) {
        if (!scaleChanged) panel->RefreshThreadItemDecorations();
        data->ClearSessionFlag(sessionId, 4);
    }
    if (sessionId.IsEmpty()) {
        if (isNewChat == 1) panel->RefreshHeader();
    } else {
        if (firstActivation) {
            firstActivation = 0;
            if (!firstLoadTimer) SetTimerOn(firstLoadTimer, 100, this);
            panel->RefreshHeader();
            panel->LoadFlaggedMessages();
            panel->BuildThreadUnreadDisplay();
            UpdateComposeRestriction();
            RefreshPeerBanners();
            RestoreDraftFromSession();
            panel->SetThreadMode(data->IsThreadDataEnabled());
        } else {
            panel->RereadListState();
            panel->OnMessagesLoaded(false);
            if (wasAtBottom == 1) panel->RefreshLayout(1);
        }
        SetTypingState(2);
        panel->UpdateMeetButton();
        if (data->IsMessengerDataSynced()) threadUnread.Reload(false);
        PlayPendingEmojiRain();
        lastActivateTime = NowSeconds();
    }
    HWND window = GetHostWindow();
    if (window && window == ::GetForegroundWindow()) {
        // A text box outside the conversation (the main window's search box,
        // say) that has the focus keeps it: the user is typing there.
        if (!IsTypingOutsidePanel()) FocusComposeBoxLater();
        panel->ResetCharFormat();
    }
}

bool CChatMsgController::IsTypingOutsidePanel() const {
    DuiLib::CPaintManagerUI* pm = panel ? panel->GetManager() : nullptr;
    DuiLib::CControlUI* focus = pm ? pm->GetFocus() : nullptr;
    if (!focus || !(focus->GetInterface(L"RichEdit") || focus->GetInterface(L"Edit"))) return false;
    for (DuiLib::CControlUI* at = focus; at; at = at->GetParent()) {
        if (at == panel) return false;
    }
    return true;
}

void CChatMsgController::OnDeactivate() {
    lastDeactivateTime = NowSeconds();
    threadUnread.ResetCounts();
    if (!panel) return;
    wasAtBottom = panel->IsListAtBottom() ? 1 : 0;
    const bool hasDraft = !panel->GetComposeText().IsEmpty() || panel->CountComposeObjects() > 0;
    if (!hasDraft) panel->typingStartTime = 0;
    panel->SyncTypingTimeToChatList(hasDraft);
}

int64_t CChatMsgController::GetLastViewTime() { return IsCurrentSession() ? NowSeconds() : lastDeactivateTime; }

void CChatMsgController::MergeThreadUnread() {
    if (!threadUnread.dirty) return;
    threadUnread.Merge(true);
}

void CChatMsgController::RefreshUnreadState(bool allowMarkRead) {
    ISessionService* service = Service();
    IHostChatSession* session = service ? service->GetSession(sessionId, 0) : nullptr;
    if (!IsCurrentSession() || !session) return;
    MergeThreadUnread();
    if (allowMarkRead && session->GetUnreadCount() > 0 && IsAtBottom()) RefreshMessageList(true);
    if (panel) panel->UpdateUnreadJumpButton(false);
    PlayPendingEmojiRain();
}

HWND CChatMsgController::GetHostWindow() { return paintManager ? paintManager->GetPaintWindow() : nullptr; }

int CChatMsgController::AddMessage(const ChatMessageItem& item) {
    // The user's own notes keep their system lines of kind 1 out of the list.
    if (item.isSystemLine == 1 && item.isNotice == 1 && IsNoteToSelf()) {
        if (heldBackSystemLineId.IsEmpty()) heldBackSystemLineId = item.messageId;
        return 0;
    }
    return panel ? panel->OnMessageAdded(item) : 0;
}

int CChatMsgController::RemoveMessage(const Text& messageId) { return panel ? panel->RemoveMessage(messageId) : 0; }

int CChatMsgController::JumpToMessage(const ChatMessageItem& target, int mode) {
    jumpTarget = target;
    jumpMode = mode;
    ProcessPendingJump();
    return 1;
}

int CChatMsgController::ClearMessages() {
    if (IsNoteToSelf()) heldBackSystemLineId.Empty();
    if (!panel) return 0;
    panel->ClearMessageList();
    return 1;
}

int CChatMsgController::CompactIfLong() {
    ISessionService* service = Service();
    IHostChatSession* session = service ? service->GetSession(sessionId, 0) : nullptr;
    if (!firstLoadTimer && session && session->GetUnreadCount() == 0 && IsAtBottom() && panel &&
        panel->GetMessageCount() > kLongListItems) {
        SetTimerOn(firstLoadTimer, 100, this);
    }
    return 1;
}

void CChatMsgController::RefreshMessageList(bool closeContextList) {
    if (panel) panel->InvalidateMessageList(closeContextList);
}

int CChatMsgController::IsAtBottom() { return panel && panel->IsListAtBottom() ? 1 : 0; }

void CChatMsgController::FocusComposeBoxLater() {
    if (panel && panel->IsVisible()) panel->FocusComposeBox(true);
}

int CChatMsgController::IsComposeBoxFocused() { return panel && panel->IsComposeBoxFocused() ? 1 : 0; }

void CChatMsgController::SetComposeText(const Text& text) {
    if (panel) panel->SetComposeText(text);
}

void CChatMsgController::SetTextSendMode(int mode) {
    if (panel) panel->composeChangedFlag = mode;
}

int CChatMsgController::MarkReadAndRefresh() {
    const int result = MarkAsRead();
    ISessionService* service = Service();
    if (IHostChatSession* session = service ? service->GetSession(sessionId, 0) : nullptr) session->Refresh();
    if (panel) panel->RefreshTextItemDecorations();
    SendRecord<NotifyCode::UnreadChanged>(sessionId);
    return result;
}

int CChatMsgController::SetTypingState(int state) {
    if (!panel) return 0;
    panel->SetTypingState(state);
    return 1;
}

int CChatMsgController::SetCallState(int state, int64_t id) {
    if (id == callId && state == callState && state == -1) return 0;
    callState = state;
    callId = id;
    if (!panel) return 0;
    panel->SetCallState(state, id);
    panel->UpdateMeetButton();
    panel->UpdatePhoneButton();
    return 1;
}

void CChatMsgController::SendTextMessage(const Text& text, INT_PTR objects) {
    if (panel) panel->SendTextMessage(text, objects);
}

// A file handed over from outside the panel (a pasted one) meets the same
// checks as one chosen or dropped.
void CChatMsgController::SendFile(const Text& path, const Text& threadId) {
    if (panel) panel->CheckAndSendFile(path, threadId);
}

void CChatMsgController::SendImage(const Text& path, int value) {
    if (panel) panel->SendImage(path, value);
}

DuiLib::CControlUI* CChatMsgController::FindMessageItem(const Text& messageId) {
    return panel ? static_cast<DuiLib::CControlUI*>(panel->FindMessageItem(nullptr, messageId)) : nullptr;
}

void CChatMsgController::AdjustNewMessageDivider() {
    if (!panel) return;
    panel->CloseTemporaryMessageList();
    panel->AdjustNewMessageDivider();
}

void CChatMsgController::ReloadFromServer() {
    threadRequest.Cancel();
    ClearMessages();
    CChatDataManager* data = GetChatDataManager();
    if (panel && data) panel->SetThreadMode(data->IsThreadDataEnabled());
    if (!firstLoadTimer) SetTimerOn(firstLoadTimer, 100, this);
}

void CChatMsgController::ReloadThreadComments(const Text& threadId) {
    if (panel) panel->ReloadThreadComments(threadId);
}

int CChatMsgController::MarkAsRead() {
    if (jumpTarget.serverTimeMs != 0) return 0;
    MergeThreadUnread();
    ISessionService* service = Service();
    if (!service || sessionId.IsEmpty()) return 0;
    const bool marked = service->MarkSessionRead(sessionId);
    if (marked) SendRecord<NotifyCode::UnreadChanged>(sessionId);
    return marked ? 1 : 0;
}

int CChatMsgController::QueryThreadState() {
    ISessionService* service = Service();
    IHostThreadData* threads = service ? service->GetThreadData() : nullptr;
    if (!threads || !panel) return 0;
    return threads->HasOlderMessages(sessionId, panel->GetOldestShownMessageId());
}

int CChatMsgController::MarkMessageRead(const Text& messageId) {
    if (jumpTarget.serverTimeMs != 0) return 0;
    ISessionService* service = Service();
    IHostMessage* message = service ? service->GetMessage(sessionId, messageId) : nullptr;
    if (!message) return 0;
    message->SetRead(1);
    return 1;
}
