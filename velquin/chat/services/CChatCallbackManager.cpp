// The chat callback manager: its subscriptions, the dispatch of the
// messenger's chat events, sign-in and exit, the connection, the contact
// check and the policy observer.
#include "chat/services/CChatCallbackManager.h"

#include "Cmm/CmmPolicy.h"
#include "chat/messages/PendingEmojiRainMap.h"
#include "chat/page/CChatAllFilesController.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatNoticeRecords.h"
#include "chat/services/ChatServiceHelpers.h"
#include "chat/services/EmojiCodes.h"
#include "chat/services/ChatSessionIds.h"
#include "chat/services/SessionUpdateKinds.h"
#include "chat/services/UnsupportedMessages.h"
#include "container/CHVWndContainer.h"
#include "host/IQumoMessenger.h"
#include "mainframe/main/CMainFrameController.h"
#include "notification/CNotificationCenter.h"
#include "chat/services/ChatPayloads.h"
#include "notification/SinkPayloads.h"
#include "notify/CNotificationSettingsHelper.h"
#include "notify/CToasterManager.h"
#include "ptui/DialogCommands.h"
#include "ptui/SinkNotify.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "services/PolicyIds.h"
#include "strings/ResourceStrings.h"

namespace {

using sinknotify::Post;
using sinknotify::Send;

// Every code the manager handles, in the order it subscribes.
const NotifyCode kCodes[] = {
    NotifyCode::MeetingStateChanged, NotifyCode::MeetingViewsRefresh, NotifyCode::MeetingWindowsClosed,
    NotifyCode::CallWindowClosed, NotifyCode::IncomingCallEnded, NotifyCode::PeerActivity,
    NotifyCode::IdentityNoticeShown, NotifyCode::SignInKindNotice, NotifyCode::SignInStateChanged,
    NotifyCode::SignedOut, NotifyCode::ApplicationExit, NotifyCode::DirectoryLoaded,
    NotifyCode::DirectoryUpdated, NotifyCode::SessionListChanged, NotifyCode::NewMessageNotice,
    NotifyCode::MessagePictureState, NotifyCode::MessageUploadState, NotifyCode::MessagesSendState,
    NotifyCode::MessageSendState, NotifyCode::MessengerConnectionChanged, NotifyCode::BuddyDetailsChanged,
    NotifyCode::SessionListReloaded, NotifyCode::BuddyStatusTextChanged, NotifyCode::MyPresenceChanged,
    NotifyCode::GroupCreated, NotifyCode::GroupEnded, NotifyCode::GroupMembersAdded,
    NotifyCode::GroupMembersRemoved, NotifyCode::GroupRenamed, NotifyCode::GroupMembersChanged,
    NotifyCode::GroupDescriptionChanged, NotifyCode::GroupInfoArrived, NotifyCode::MovedFromGroup,
    NotifyCode::GroupBanner, NotifyCode::GroupOwnerChanged, NotifyCode::CallEventLine,
    NotifyCode::BuddyChanged, NotifyCode::BuddiesChanged, NotifyCode::StarredContactsLoaded,
    NotifyCode::ContactNotice, NotifyCode::SessionReloaded, NotifyCode::BuddiesChangedSet,
    NotifyCode::ContactsRemoved, NotifyCode::HistoryCleared, NotifyCode::MessageTextValues,
    NotifyCode::MessageSendResult, NotifyCode::FileTransferProgress, NotifyCode::FileTransferRecord,
    NotifyCode::ChatIgnoredEvent, NotifyCode::SessionInfoRefresh, NotifyCode::SessionInfoRefreshOne,
    NotifyCode::MessageContentRefresh, NotifyCode::MessagesContentRefresh, NotifyCode::RemovedFromViewedGroup,
    NotifyCode::FileShared, NotifyCode::MessageDeleted, NotifyCode::MessageDeletedWithNotice,
    NotifyCode::SessionsChanged, NotifyCode::DownloadCounter, NotifyCode::MessageEdited,
    NotifyCode::GiphyDownloaded, NotifyCode::SessionListRefresh, NotifyCode::GiphySearchResult,
    NotifyCode::HostValueNotice, NotifyCode::AllFilesRefresh, NotifyCode::UnsupportedMessageAnswer,
    NotifyCode::CollectVisibleContacts, NotifyCode::AppNotificationToast, NotifyCode::TemplateMessageChanged,
    NotifyCode::TemplateSelectChanged, NotifyCode::TemplateActionResult, NotifyCode::TemplateFieldChanged,
    NotifyCode::TemplateFieldCleared, NotifyCode::TemplateMessageRefresh, NotifyCode::TemplateMessageRemoved,
    NotifyCode::SessionStarChanged, NotifyCode::UnreadChanged, NotifyCode::SessionCelebrationEnded,
    NotifyCode::ContactRequestsChanged, NotifyCode::BuddyListForId, NotifyCode::ContactRequestsHandled,
    NotifyCode::SessionRemoved, NotifyCode::MainWindowHidden, NotifyCode::ModuleUninitBegin,
    NotifyCode::ModuleInit, NotifyCode::MainWindowCreated, NotifyCode::AccountInfoChanged,
    NotifyCode::MyAvatarChanged, NotifyCode::OpenSessionRequest, NotifyCode::ContactRequestType,
    NotifyCode::ThreadPair, NotifyCode::SinkMessageReactionsChanged, NotifyCode::ThreadTextsNotice,
    NotifyCode::SinkThreadDataChanged, NotifyCode::ThreadUnsupportedData, NotifyCode::ThreadCount,
    NotifyCode::SinkSessionReactionsChanged, NotifyCode::ThreadStringListAll, NotifyCode::MainPageChanged,
    NotifyCode::ChatPolicyChanged, NotifyCode::ContactRequestResult};

// The host's template and thread events the message lists hear under codes
// of their own, with the same values.
struct ChatEventRelay {
    NotifyCode from;
    NotifyCode to;
};
// A relay passes the payload on as it came, so both codes carry the same.
template <NotifyCode From, NotifyCode To>
constexpr ChatEventRelay Relay() {
    static_assert(std::is_same<notifypayload::DataOf<From>, notifypayload::DataOf<To>>::value &&
                      std::is_same<notifypayload::ValueOf<From>, notifypayload::ValueOf<To>>::value,
                  "a relayed code carries what the code it relays carries");
    return {From, To};
}
const ChatEventRelay kChatEventRelays[] = {
    Relay<NotifyCode::TemplateMessageChanged, NotifyCode::TemplateMessageAnswer>(),
    Relay<NotifyCode::TemplateSelectChanged, NotifyCode::TemplateSelectAnswer>(),
    Relay<NotifyCode::TemplateActionResult, NotifyCode::TemplateActionAnswer>(),
    Relay<NotifyCode::TemplateFieldChanged, NotifyCode::TemplateFieldAnswer>(),
    Relay<NotifyCode::TemplateFieldCleared, NotifyCode::TemplateFieldClearedAnswer>(),
    Relay<NotifyCode::TemplateMessageRefresh, NotifyCode::TemplateMessageRefreshed>(),
    Relay<NotifyCode::TemplateMessageRemoved, NotifyCode::TemplateMessageRemovedAnswer>(),
    Relay<NotifyCode::ThreadPair, NotifyCode::ReactionToggled>(),
    Relay<NotifyCode::SinkMessageReactionsChanged, NotifyCode::ReactionsChanged>(),
    Relay<NotifyCode::ThreadTextsNotice, NotifyCode::ThreadTexts>(),
    Relay<NotifyCode::SinkSessionReactionsChanged, NotifyCode::SessionReactionsChanged>(),
    Relay<NotifyCode::SinkThreadDataChanged, NotifyCode::ThreadDataChanged>(),
    Relay<NotifyCode::ThreadStringListAll, NotifyCode::ThreadRepliesChanged>(),
};

using WideText = Cmm::CStringT<wchar_t>;


// A session id carried by a record's first text.
const WideText* FirstText(INT_PTR value) {
    // The three codes that name a session this way carry one record.
    static_assert(std::is_same<notifypayload::RecordOf<NotifyCode::BuddyDetailsChanged>, SessionNoticeRecord>::value &&
                      std::is_same<notifypayload::RecordOf<NotifyCode::SessionRemoved>, SessionNoticeRecord>::value &&
                      std::is_same<notifypayload::RecordOf<NotifyCode::BuddyStatusTextChanged>, SessionNoticeRecord>::value,
                  "a session notice names its session first");
    const auto* record = ReadRecord<NotifyCode::BuddyDetailsChanged>(0, value);
    return record ? &record->first : nullptr;
}

WideText MyJid() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IHostBuddy* myself = messenger ? messenger->GetMyself() : nullptr;
    return myself ? myself->GetJid() : WideText();
}

}  // namespace

CChatCallbackManager* GetChatCallbackManager() {
    CChatUIManager* chat = GetChatUIManagerImpl();
    return chat ? dynamic_cast<CChatCallbackManager*>(chat->GetCallbackManager()) : nullptr;
}

CChatCallbackManager::CChatCallbackManager() { RegisterNotifications(); }

CChatCallbackManager::~CChatCallbackManager() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    // The provider outlives the module: it must not keep a pointer to us
    // when the main UI went without its shutdown notification.
    if (qpref::IPolicyProvider* provider = qpref::GetPolicyProvider()) provider->UnregisterObserver(this);
}

void CChatCallbackManager::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : kCodes) centre.Subscribe(code, this);
}

int32_t CChatCallbackManager::ComputeChatPolicyValue() {
    CChatSessionService* service = GetChatSessionService();
    IHostThreadData* settings = service ? service->GetThreadData() : nullptr;
    if (!settings) return 0;
    const int32_t enabled = settings->IsThreadsEnabled() ? 1 : 0;
    int32_t detail = 0;
    const int32_t low = settings->QueryThreadSetting(detail) ? (detail != 0 ? 1 : 0) : enabled;
    return (enabled << 16) | low;
}

void CChatCallbackManager::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!chat) return;
    if (DispatchMessageEvent(code, data, value) || DispatchGroupEvent(code, data, value) ||
        DispatchSessionEvent(chat, code, data, value)) {
        return;
    }
    switch (code) {
    case NotifyCode::SignInStateChanged: OnSignIn(data); break;
    case NotifyCode::SignedOut:
        chat->OnSignedOut();
        if (CMainFrameController* frame = GetMainFrameController()) frame->SetLastUnreadTotal(-1);
        break;
    case NotifyCode::ApplicationExit: OnApplicationExit(); break;
    case NotifyCode::AccountInfoChanged: chat->UpdateSession(MyJid(), SessionUpdate::InfoChanged); break;
    case NotifyCode::MyAvatarChanged: {
        const WideText me = MyJid();
        SendRecord<NotifyCode::SenderChanged>(me);
        break;
    }
    case NotifyCode::UnreadChanged:
        if (value == 1) {
            chat->RefreshSystemNotificationEntry();
        } else if (const WideText* id = ReadRecord<NotifyCode::UnreadChanged>(data, value)) {
            chat->UpdateSession(*id, SessionUpdate::UnreadChanged);
        }
        break;
    case NotifyCode::ContactRequestsChanged:
    case NotifyCode::BuddyListForId:
    case NotifyCode::ContactRequestsHandled: chat->RefreshSystemNotificationEntry(); break;
    case NotifyCode::CallWindowClosed:
    case NotifyCode::IncomingCallEnded:
    case NotifyCode::MeetingWindowsClosed:
    case NotifyCode::MeetingStateChanged:
    case NotifyCode::MeetingViewsRefresh: chat->UpdateMeetingStateOfViews(); break;
    case NotifyCode::MainWindowHidden: ReleaseOffScreen(); break;
    case NotifyCode::AppNotificationToast: chat->ShowAppNotificationToast(ReadRecord<NotifyCode::AppNotificationToast>(data, value)); break;
    case NotifyCode::MessengerConnectionChanged: OnConnectionChange(static_cast<int>(data)); break;
    case NotifyCode::SessionListChanged:
    case NotifyCode::SessionListRefresh: chat->RefreshSessionList(static_cast<int>(data),
                                                                  static_cast<int>(value)); break;
    case NotifyCode::BuddiesChanged:
        chat->UpdateAllSessions(SessionUpdate::BuddiesChanged);
        CheckContacts();
        break;
    case NotifyCode::StarredContactsLoaded: CheckContacts(); break;
    case NotifyCode::ContactNotice:
        if (const WideText* jid = ReadRecord<NotifyCode::ContactNotice>(data, value)) chat->ShowContactNotice(*jid);
        break;
    case NotifyCode::AllFilesRefresh:
        if (const auto* record = ReadRecord<NotifyCode::AllFilesRefresh>(data, value)) {
            OnAllFilesRefresh(*record);
        }
        break;
    case NotifyCode::ChatPolicyChanged: OnChatPolicyDialog(); break;
    case NotifyCode::ModuleInit: chat->RegisterPolicyObserver(); break;
    case NotifyCode::ModuleUninitBegin: chat->UnregisterPolicyObserver(); break;
    case NotifyCode::MainPageChanged: break;  // the conversations take no page changes
    case NotifyCode::SessionStarChanged:
        if (const WideText* id = ReadRecord<NotifyCode::SessionStarChanged>(data, value)) {
            OnSessionFlagChanged(*id, static_cast<int>(value));
        }
        break;
    case NotifyCode::ContactRequestType: chat->RefreshSessionList(1, 0); break;
    default: break;  // 13, 42, 79, 133, 134, 150, 165, 272: subscribed, ignored
    }
}

namespace {

// The session events, one handler per code.
using SessionEventHandler = void (*)(CChatUIManager* chat, UINT_PTR data, INT_PTR value);

void OnPeerActivity(CChatUIManager* chat, UINT_PTR data, INT_PTR value) {
    if (const auto* record = ReadRecord<NotifyCode::PeerActivity>(data, value)) {
        if (ISessionHost* host = chat->GetSessionHost(record->text)) host->SetTypingState(record->value);
    }
}
void OnMyPresenceChanged(CChatUIManager* chat, UINT_PTR, INT_PTR) {
    chat->UpdateSession(MyJid(), SessionUpdate::PresenceChanged);
}
void OnSessionListReloaded(CChatUIManager* chat, UINT_PTR, INT_PTR) {
    chat->UpdateSession(chat->GetCurrentSessionId(), SessionUpdate::ListReloaded);
}
void OnBuddyDetailsChanged(CChatUIManager* chat, UINT_PTR, INT_PTR value) {
    if (const WideText* id = FirstText(value)) {
        chat->UpdateSession(*id, SessionUpdate::InfoChanged);
        SendRecord<NotifyCode::SenderChanged>(*id);
    }
}
void OnSessionRemoved(CChatUIManager* chat, UINT_PTR, INT_PTR value) {
    if (const WideText* id = FirstText(value)) chat->RemoveSession(*id, 1, 1);
}
void OnBuddyStatusTextChanged(CChatUIManager*, UINT_PTR, INT_PTR value) {
    if (const WideText* id = FirstText(value)) SendRecord<NotifyCode::SenderChanged>(*id);
}
void OnGroupMembersChanged(CChatUIManager* chat, UINT_PTR data, INT_PTR value) {
    if (const auto* record = ReadRecord<NotifyCode::GroupMembersChanged>(data, value)) {
        chat->UpdateSession(record->third, SessionUpdate::InfoChanged);
    }
}
void OnContactsRemoved(CChatUIManager* chat, UINT_PTR data, INT_PTR value) {
    if (const auto* ids = ReadRecord<NotifyCode::ContactsRemoved>(data, value)) chat->RemoveSessionsFromList(*ids);
}
void OnSessionReloaded(CChatUIManager* chat, UINT_PTR data, INT_PTR value) {
    if (const WideText* id = ReadRecord<NotifyCode::SessionReloaded>(data, value))
        chat->UpdateSession(*id, SessionUpdate::InfoChanged);
}
void OnBuddyChanged(CChatUIManager* chat, UINT_PTR data, INT_PTR value) {
    if (const WideText* id = ReadRecord<NotifyCode::BuddyChanged>(data, value))
        chat->UpdateSession(*id, SessionUpdate::PresenceChanged);
}
void OnSessionInfoRefresh(CChatUIManager* chat, UINT_PTR, INT_PTR) {
    std::vector<WideText> open;
    chat->GetOpenSessionIds(open);
    for (const WideText& id : open) {
        if (ISessionHost* host = chat->GetSessionHost(id)) host->OnSessionUpdated(SessionUpdate::InfoChanged);
    }
}
void OnSessionInfoRefreshOne(CChatUIManager* chat, UINT_PTR data, INT_PTR) {
    if (const WideText* id = ReadData<NotifyCode::SessionInfoRefreshOne>(data)) {
        if (ISessionHost* host = chat->GetSessionHost(*id)) host->OnSessionUpdated(SessionUpdate::InfoChanged);
    }
}
void OnBuddiesChangedSet(CChatUIManager* chat, UINT_PTR data, INT_PTR value) {
    const auto* ids = ReadRecord<NotifyCode::BuddiesChangedSet>(data, value);
    if (!ids) return;
    for (const WideText& id : *ids) {
        if (id.IsEmpty()) continue;
        chat->UpdateSession(id, SessionUpdate::InfoChanged);
        SendRecord<NotifyCode::SenderChanged>(id);
    }
}
void OnSessionsChanged(CChatUIManager* chat, UINT_PTR data, INT_PTR value) {
    if (const auto* ids = ReadRecord<NotifyCode::SessionsChanged>(data, value)) {
        for (const WideText& id : *ids) chat->UpdateSession(id, SessionUpdate::SessionsChanged);
    } else {
        chat->UpdateAllSessions(SessionUpdate::SessionsChanged);
    }
    ReportNotificationSettingsSummary();
}
void OnDownloadCounter(CChatUIManager* chat, UINT_PTR data, INT_PTR value) {
    const auto* record = ReadValue<NotifyCode::DownloadCounter>(value);
    CChatFileTransferManager* transfers = record ? chat->GetFileTransferManager() : nullptr;
    if (!transfers) return;
    const WideText* id = ReadData<NotifyCode::DownloadCounter>(data);
    const WideText downloadId = id ? *id : WideText();
    if (record->kind == 0) transfers->downloads.OnDownloadFinished(downloadId, record->d);
    if (record->kind == 1) transfers->downloads.OnDownloadProgress(downloadId, record->a, record->b, record->c);
    if (record->kind == 2) transfers->downloads.OnDownloadFailed(downloadId);
}
void OnGiphyDownloaded(CChatUIManager* chat, UINT_PTR data, INT_PTR value) {
    if (const auto* event = ReadRecord<NotifyCode::GiphyDownloaded>(data, value)) {
        chat->OnGiphyDownloaded(*event);
        chat->ForgetGiphyPreviewRequest(*event);
        SendRecord<NotifyCode::GiphyDownloadedItem>(*event);
    }
}
void OnGiphySearchResult(CChatUIManager* chat, UINT_PTR data, INT_PTR value) {
    const auto* result = ReadRecord<NotifyCode::GiphySearchResult>(data, value);
    if (result && result->request.IsEmpty() && result->first == 0) chat->PrefetchGiphyImages(result->giphyIds);
}
void OnUnsupportedMessageAnswer(CChatUIManager* chat, UINT_PTR data, INT_PTR value) {
    const auto* record = ReadRecord<NotifyCode::UnsupportedMessageAnswer>(data, value);
    if (!record || record->result != 0) return;
    if (!chat->unsupportedTableB || !ResolveDisplayableForm(record->messageId, chat->unsupportedTableB, record->sessionId))
        SendRecord<NotifyCode::HostAnswerArrived>(*record);
}
void OnSessionCelebrationEnded(CChatUIManager* chat, UINT_PTR data, INT_PTR value) {
    if (const WideText* id = ReadRecord<NotifyCode::SessionCelebrationEnded>(data, value)) {
        if (chat->emojiRainTable) chat->emojiRainTable->ForgetSession(*id);
        SendRecord<NotifyCode::UnreadChanged>(*id);
    }
}
void OnCollectVisibleContacts(CChatUIManager*, UINT_PTR, INT_PTR) {}  // the conversations take no presence batches
void OnThreadUnsupportedData(CChatUIManager* chat, UINT_PTR data, INT_PTR value) {
    // The two texts are read only while some thread is awaited.
    if (!chat->unsupportedTableA || chat->unsupportedTableA->sessions.empty()) return;
    const WideText* sessionId = ReadData<NotifyCode::ThreadUnsupportedData>(data);
    const WideText* threadId = ReadValue<NotifyCode::ThreadUnsupportedData>(value);
    if (sessionId && threadId) OnThreadData(chat->unsupportedTableA, *sessionId, *threadId, true);
}
void OnThreadCount(CChatUIManager* chat, UINT_PTR data, INT_PTR value) {
    if (const auto* record = ReadRecord<NotifyCode::ThreadCount>(data, value)) {
        OnThreadData(chat->unsupportedTableA, record->first, record->second, false);
    }
}

struct SessionEventEntry {
    NotifyCode code;
    SessionEventHandler handler;
};
const SessionEventEntry kSessionEvents[] = {
    {NotifyCode::PeerActivity, OnPeerActivity},
    {NotifyCode::MyPresenceChanged, OnMyPresenceChanged},
    {NotifyCode::SessionListReloaded, OnSessionListReloaded},
    {NotifyCode::BuddyDetailsChanged, OnBuddyDetailsChanged},
    {NotifyCode::SessionRemoved, OnSessionRemoved},
    {NotifyCode::BuddyStatusTextChanged, OnBuddyStatusTextChanged},
    {NotifyCode::GroupMembersChanged, OnGroupMembersChanged},
    {NotifyCode::ContactsRemoved, OnContactsRemoved},
    {NotifyCode::SessionReloaded, OnSessionReloaded},
    {NotifyCode::BuddyChanged, OnBuddyChanged},
    {NotifyCode::SessionInfoRefresh, OnSessionInfoRefresh},
    {NotifyCode::SessionInfoRefreshOne, OnSessionInfoRefreshOne},
    {NotifyCode::BuddiesChangedSet, OnBuddiesChangedSet},
    {NotifyCode::SessionsChanged, OnSessionsChanged},
    {NotifyCode::DownloadCounter, OnDownloadCounter},
    {NotifyCode::GiphyDownloaded, OnGiphyDownloaded},
    {NotifyCode::GiphySearchResult, OnGiphySearchResult},
    {NotifyCode::UnsupportedMessageAnswer, OnUnsupportedMessageAnswer},
    {NotifyCode::SessionCelebrationEnded, OnSessionCelebrationEnded},
    {NotifyCode::CollectVisibleContacts, OnCollectVisibleContacts},
    {NotifyCode::ThreadUnsupportedData, OnThreadUnsupportedData},
    {NotifyCode::ThreadCount, OnThreadCount},
};

}  // namespace

bool CChatCallbackManager::DispatchSessionEvent(CChatUIManager* chat, NotifyCode code, UINT_PTR data, INT_PTR value) {
    for (const ChatEventRelay& relay : kChatEventRelays) {
        if (relay.from != code) continue;
        Send(relay.to, data, value);
        return true;
    }
    for (const SessionEventEntry& entry : kSessionEvents) {
        if (entry.code != code) continue;
        entry.handler(chat, data, value);
        return true;
    }
    return false;
}

void CChatCallbackManager::OnSignIn(UINT_PTR result) {
    if (result != 0) return;
    if (CChatUIManager* chat = GetChatUIManagerImpl()) chat->OnSignedIn();
    if (CChatDataManager* data = GetChatDataManager()) data->SetDownloadReminder(data->ReadDownloadReminder());
    chatPolicyValue = ComputeChatPolicyValue();
}

void CChatCallbackManager::OnApplicationExit() {
    // Moving the focus away and back makes the compose boxes commit their text.
    HWND focus = ::GetFocus();
    if (HWND frame = GetMainFrameHwnd()) {
        ::SetFocus(frame);
        if (focus && ::IsWindow(focus)) ::SetFocus(focus);
    }
    CChatUIManager* chat = GetChatUIManagerImpl();
    CChatDataManager* data = GetChatDataManager();
    if (chat && data) {
        const WideText current = chat->GetCurrentSessionId();
        if (!current.IsEmpty()) data->SaveLastSession(current);
        if (CHVWndContainer::GetInstance().GetEmojiPicker()) {
            if (chat->emojiHelper) {
                chat->emojiHelper->SaveRecentEmoji();
                chat->emojiHelper->SaveSkinTone();
            }
        }
    }
    connectionFlag = 1;
}

void CChatCallbackManager::OnConnectionChange(int state) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (connectionFlag == 1) {
        if (state != 0) return;
        connectionFlag = 0;
        chat->RefreshSessionList(1, 0);
        chat->UpdateAllSessions(SessionUpdate::Reconnected);
        chat->RunPendingContactLookup();
        return;
    }
    if (state != 17 && state != 18) return;
    if (CChatPageController* page = GetChatPageController()) page->RefreshListView(state);
    chat->CloseBackgroundViews();
    chat->UpdateAllSessions(SessionUpdate::Disconnected);
    connectionFlag = 1;
}

void CChatCallbackManager::ReleaseOffScreen() {
    CChatUIManager* chat = GetChatUIManagerImpl();
    chat->CloseBackgroundViews();
    const WideText current = chat->GetCurrentSessionId();
    CChatPageController* page = GetChatPageController();
    if (page && current != kStarredSessionId) page->CloseStarredView();
    if (current != kSystemNotificationSessionId) chat->RemoveSystemNotificationView();
    if (page && current != kAllFilesSessionId) page->CloseAllFilesView();
    if (ISessionHost* host = chat->GetActiveSessionHost()) host->CompactIfLong();
}

void CChatCallbackManager::CheckContacts() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!messenger) return;
    std::set<WideText> jids;
    messenger->GetPendingContactJids(jids);
    for (auto it = jids.begin(); it != jids.end();) {
        IHostBuddy* buddy = messenger->FindBuddy(*it, 0, 0);
        if (buddy && buddy->GetStatusValue() == 3 && buddy->GetStateFlagB()) {
            const WideText jid = *it;
            SendRecord<NotifyCode::ContactNotice>(jid);
            chat->ClearSessionFlag274(jid);
            it = jids.erase(it);
        } else {
            ++it;
        }
    }
    for (const WideText& jid : jids) chat->SetSessionFlag273(jid);
}

void CChatCallbackManager::OnAllFilesRefresh(const StringListValuesRecord& record) {
    CChatPageController* page = GetChatPageController();
    CChatAllFilesController* files = page ? page->GetAllFilesController() : nullptr;
    const int64_t time = JoinHalves(record.a, record.b);
    if (files) {
        if (!files->IsTimerRunning()) files->StartTimer(60000);
        files->RefreshSince(time);
    }
    for (const WideText& id : record.list) SendRecords<NotifyCode::HistoryTrimmed>(id, time);
}

void CChatCallbackManager::OnSessionFlagChanged(const WideText& sessionId, int kind) {
    if (kind == 1) return;
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (chat->IsSystemNotificationSession(sessionId)) {
        chat->UpdateListedSession(sessionId, SessionUpdate::CategoryChanged);
        return;
    }
    CChatSessionService* service = GetChatSessionService();
    if (service && service->IsSessionOptionEnabled(sessionId)) chat->RevealSession(sessionId, 0);
    chat->UpdateSession(sessionId, SessionUpdate::CategoryChanged);
    if (chat->IsCurrentSubstituteSelected(sessionId)) chat->OpenSession(sessionId, 1);
}

void CChatCallbackManager::OnPolicyUpdated(const std::map<int32_t, WideText>& changed) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !service->GetMessenger()) return;
    Post(NotifyCode::SessionListChanged);
    CChatDataManager* data = GetChatDataManager();
    if (changed.count(PolicyId::ChatFeatureBlocked) && data) Post(NotifyCode::LinkPreviewPolicyChanged, data->IsAccountFeatureAllowed() ? 1 : 0);
    if (changed.count(PolicyId::CodeSnippets) && data) Post(NotifyCode::CodeSnippetSettingChanged, data->IsPolicy161Set() ? 1 : 0);
    if (changed.count(PolicyId::ChatToasts)) {
        bool value = false, locked = false, recommended = false;
        Cmm::QueryBooleanPolicyValueFromMemory(PolicyId::ChatToasts, value, locked, recommended);
        if (!value) CloseReminderToasts(GetToasterList());
    }
    if (changed.count(PolicyId::ChatListTheme) && data) Post(NotifyCode::ThemeChanged, static_cast<UINT_PTR>(data->GetPolicy160Value()));
    if (changed.count(PolicyId::ChatThreads)) Post(NotifyCode::ChatPolicyChanged);
    if (changed.count(PolicyId::EmojiSkinTone)) {
        int index = 0;
        bool locked = false, recommended = false;
        Cmm::QueryInt32PolicyValueFromMemory(PolicyId::EmojiSkinTone, index, locked, recommended);
        CChatUIManager* chat = GetChatUIManagerImpl();
        if (chat && chat->emojiHelper) chat->emojiHelper->SetSkinTone(SkinToneFromPolicy(index), 0);
    }
}

void CChatCallbackManager::OnChatPolicyDialog() {
    if (CChatSessionService* service = GetChatSessionService()) {
        if (IHostThreadData* settings = service->GetThreadData()) settings->Refresh();
    }
    const int32_t value = ComputeChatPolicyValue();
    Cmm::UpdateUserSettingAsInt32(PolicyId::ChatThreads, value, 1, this);
    if (value == chatPolicyValue) return;
    chatPolicyValue = value;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    tagSimpleDlgParams params;
    params.parent = container.GetMainFrameHwnd();
    params.caption = LoadResString(8015);
    params.title = LoadResString(33376);
    params.description = LoadResString(33377);
    params.firstButton = LoadResString(33378);
    params.secondButton = LoadResString(6017);
    params.firstCommand = DlgCmd::RestartToUpdate;
    params.secondCommand = DlgCmd::ApplyUserSetting;
    params.closeCommand = DlgCmd::ApplyUserSetting;
    container.ShowSimpleDialog(params);
}

void CChatCallbackManager::OnMeetingReminder(const MeetingReminderRecord& record) {
    if (record.action == 1) GetToasterList().CloseToastByReminderKey(record.key);
    else ShowMeetingReminder(GetToasterList(), record);
}

void CChatCallbackManager::OnMeetingRemindersWithdrawn() { CloseReminderToasts(GetToasterList()); }
