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
#include "chat/services/UnsupportedMessages.h"
#include "container/CHVWndContainer.h"
#include "host/IQumoMessenger.h"
#include "mainframe/main/CMainFrameController.h"
#include "notification/CNotificationCenter.h"
#include "notify/CNotificationSettingsHelper.h"
#include "notify/CToasterList.h"
#include "ptui/DialogCommands.h"
#include "ptui/SinkNotify.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "services/PolicyIds.h"
#include "strings/ResourceStrings.h"

namespace {

using sinknotify::Addr;
using sinknotify::Post;
using sinknotify::Send;

// Every code the manager handles, in the order it subscribes.
const int kCodes[] = {73,  74,  72,  67,  68,  45,  42,  13,  2,   17,  18,  133, 134, 136, 140, 143, 142,
                      144, 141, 102, 105, 104, 113, 103, 117, 121, 122, 123, 118, 119, 120, 125, 126, 127,
                      128, 145, 191, 190, 192, 193, 137, 204, 131, 149, 150, 152, 153, 154, 165, 155, 156,
                      157, 158, 111, 171, 146, 208, 209, 210, 211, 213, 217, 214, 79,  215, 216, 257, 96,
                      219, 220, 223, 221, 222, 224, 225, 277, 43,  251, 54,  199, 289, 112, 81,  264, 262,
                      272, 26,  27,  324, 331, 349, 350, 351, 353, 354, 355, 352, 356, 274, 249, 228};

using WideText = Cmm::CStringT<wchar_t>;


// A session id carried by a record's first text.
const WideText* FirstText(INT_PTR value) {
    const SessionNoticeRecord* record = PayloadRecord<SessionNoticeRecord>(value);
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
    for (int code : kCodes) centre.Subscribe(code, this);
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

void CChatCallbackManager::OnNotification(int code, UINT_PTR data, INT_PTR value) {
    if (code < 2 || code > 356) return;
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!chat) return;
    if (DispatchMessageEvent(code, data, value) || DispatchGroupEvent(code, data, value) ||
        DispatchSessionEvent(chat, code, data, value)) {
        return;
    }
    switch (code) {
    case 2: OnSignIn(data); break;
    case 17:
        chat->OnSignedOut();
        if (CMainFrameController* frame = GetMainFrameController()) frame->SetLastUnreadTotal(-1);
        break;
    case 18: OnApplicationExit(); break;
    case 26: chat->UpdateSession(MyJid(), 2); break;
    case 27: {
        const WideText me = MyJid();
        Send(300, Addr(me));
        break;
    }
    case 43:
        if (value == 1) {
            chat->RefreshSystemNotificationEntry();
        } else if (const WideText* id = PayloadRecord<WideText>(static_cast<INT_PTR>(data))) {
            chat->UpdateSession(*id, 11);
        }
        break;
    case 54:
    case 199:
    case 289: chat->RefreshSystemNotificationEntry(); break;
    case 67:
    case 68:
    case 72:
    case 73:
    case 74: chat->UpdateMeetingStateOfViews(); break;
    case 81: ReleaseOffScreen(); break;
    case 96: chat->ShowAppNotificationToast(PayloadRecord<AppNotice>(static_cast<INT_PTR>(data))); break;
    case 102: OnConnectionChange(static_cast<int>(data)); break;
    case 136:
    case 217: chat->RefreshSessionList(static_cast<int>(data), static_cast<int>(value)); break;
    case 190:
        chat->UpdateAllSessions(9);
        CheckContacts();
        break;
    case 192: CheckContacts(); break;
    case 193:
        if (const WideText* jid = PayloadRecord<WideText>(static_cast<INT_PTR>(data))) chat->ShowContactNotice(*jid);
        break;
    case 215:
        if (const auto* record = PayloadRecord<StringListValuesRecord>(static_cast<INT_PTR>(data))) {
            OnAllFilesRefresh(*record);
        }
        break;
    case 249: OnChatPolicyDialog(); break;
    case 262: chat->RegisterPolicyObserver(); break;
    case 264: chat->UnregisterPolicyObserver(); break;
    case 274: break;  // the conversations take no page changes
    case 277:
        if (const WideText* id = PayloadRecord<WideText>(static_cast<INT_PTR>(data))) {
            OnSessionFlagChanged(*id, static_cast<int>(value));
        }
        break;
    case 331: chat->RefreshSessionList(1, 0); break;
    default: break;  // 13, 42, 79, 133, 134, 150, 165, 272: subscribed, ignored
    }
}

bool CChatCallbackManager::DispatchSessionEvent(CChatUIManager* chat, int code, UINT_PTR data, INT_PTR value) {
    std::vector<WideText> open;
    switch (code) {
    case 45:
        if (const auto* record = PayloadRecord<TextValueRecord>(static_cast<INT_PTR>(data))) {
            if (ISessionHost* host = chat->GetSessionHost(record->text)) host->SetTypingState(record->value);
        }
        return true;
    case 103: chat->UpdateSession(MyJid(), 1); return true;
    case 104: chat->UpdateSession(chat->GetCurrentSessionId(), 0); return true;
    case 105:
        if (const WideText* id = FirstText(value)) {
            chat->UpdateSession(*id, 2);
            Send(300, Addr(*id));
        }
        return true;
    case 112:
        if (const WideText* id = FirstText(value)) chat->RemoveSession(*id, 1, 1);
        return true;
    case 113:
        if (const WideText* id = FirstText(value)) Send(300, Addr(*id));
        return true;
    case 119:
        if (const auto* record = PayloadRecord<GroupActionRecord>(static_cast<INT_PTR>(data))) {
            chat->UpdateSession(record->third, 2);
        }
        return true;
    case 131:
        if (const auto* ids = PayloadRecord<std::vector<WideText>>(value)) chat->RemoveSessionsFromList(*ids);
        return true;
    case 137:
    case 191:
        if (const WideText* id = PayloadRecord<WideText>(static_cast<INT_PTR>(data))) {
            chat->UpdateSession(*id, code == 137 ? 2 : 1);
        }
        return true;
    case 155:
        chat->GetOpenSessionIds(open);
        for (const WideText& id : open) {
            if (ISessionHost* host = chat->GetSessionHost(id)) host->OnSessionUpdated(2);
        }
        return true;
    case 156:
        if (const WideText* id = PayloadRecord<WideText>(static_cast<INT_PTR>(data))) {
            if (ISessionHost* host = chat->GetSessionHost(*id)) host->OnSessionUpdated(2);
        }
        return true;
    case 204:
        if (const auto* ids = PayloadRecord<std::set<WideText>>(value)) {
            for (const WideText& id : *ids) {
                if (id.IsEmpty()) continue;
                chat->UpdateSession(id, 2);
                Send(300, Addr(id));
            }
        }
        return true;
    case 209:
        if (const auto* ids = PayloadRecord<std::vector<WideText>>(value)) {
            for (const WideText& id : *ids) chat->UpdateSession(id, 12);
        } else {
            chat->UpdateAllSessions(12);
        }
        ReportNotificationSettingsSummary(GetNotificationSettingsHelper());
        return true;
    case 210:
        if (const auto* record = PayloadRecord<CounterRecord>(value)) {
            const WideText* id = PayloadRecord<WideText>(static_cast<INT_PTR>(data));
            const WideText downloadId = id ? *id : WideText();
            CChatFileTransferManager* transfers = chat->GetFileTransferManager();
            if (!transfers) return true;
            if (record->kind == 0) transfers->downloads.OnDownloadFinished(downloadId, record->d);
            if (record->kind == 1) transfers->downloads.OnDownloadProgress(downloadId, record->a, record->b, record->c);
            if (record->kind == 2) transfers->downloads.OnDownloadFailed(downloadId);
        }
        return true;
    case 213:
        if (const auto* event = PayloadRecord<GiphyDownloadEvent>(static_cast<INT_PTR>(data))) {
            chat->OnGiphyDownloaded(*event);
            chat->ForgetGiphyPreviewRequest(*event);
            Send(299, data);
        }
        return true;
    case 214:
        if (const auto* result = PayloadRecord<GiphySearchResult>(static_cast<INT_PTR>(data))) {
            if (result->request.IsEmpty() && result->first == 0) chat->PrefetchGiphyImages(result->giphyIds);
        }
        return true;
    case 216:
        if (const auto* record = PayloadRecord<UnsupportedMessageResult>(static_cast<INT_PTR>(data))) {
            if (record->result != 0) return true;
            if (!chat->unsupportedTableB ||
                !ResolveDisplayableForm(record->messageId, chat->unsupportedTableB, record->sessionId))
                Send(308, data);
        }
        return true;
    case 219: Send(309, data, value); return true;
    case 220: Send(310, data, value); return true;
    case 223: Send(311, data, value); return true;
    case 221: Send(312, data, value); return true;
    case 222: Send(313, data, value); return true;
    case 224: Send(314, data, value); return true;
    case 225: Send(315, data, value); return true;
    case 251:
        if (const WideText* id = PayloadRecord<WideText>(static_cast<INT_PTR>(data))) {
            if (chat->emojiRainTable) chat->emojiRainTable->ForgetSession(*id);
            Send(43, data);
        }
        return true;
    case 257: return true;  // the conversations take no presence batches
    case 349: Send(316, data, value); return true;
    case 350: Send(317, data, value); return true;
    case 351: Send(318, data, value); return true;
    case 352: Send(320, data, value); return true;
    case 353: Send(319, data, value); return true;
    case 356: Send(322, data, value); return true;
    case 354:
        // The two texts are read only while some thread is awaited.
        if (chat->unsupportedTableA && !chat->unsupportedTableA->sessions.empty()) {
            const WideText* sessionId = PayloadRecord<WideText>(static_cast<INT_PTR>(data));
            const WideText* threadId = PayloadRecord<WideText>(value);
            if (sessionId && threadId) OnThreadData(chat->unsupportedTableA, *sessionId, *threadId, true);
        }
        return true;
    case 355:
        if (const auto* record = PayloadRecord<ThreadCountNotice>(static_cast<INT_PTR>(data))) {
            OnThreadData(chat->unsupportedTableA, record->first, record->second, false);
        }
        return true;
    default: return false;
    }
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
        chat->UpdateAllSessions(7);
        chat->RunPendingContactLookup();
        return;
    }
    if (state != 17 && state != 18) return;
    if (CChatPageController* page = GetChatPageController()) page->RefreshListView(state);
    chat->CloseBackgroundViews();
    chat->UpdateAllSessions(8);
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
            Send(193, Addr(jid));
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
    for (const WideText& id : record.list) Send(307, Addr(id), reinterpret_cast<INT_PTR>(&time));
}

void CChatCallbackManager::OnSessionFlagChanged(const WideText& sessionId, int kind) {
    if (kind == 1) return;
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (chat->IsSystemNotificationSession(sessionId)) {
        chat->UpdateListedSession(sessionId, 10);
        return;
    }
    CChatSessionService* service = GetChatSessionService();
    if (service && service->IsSessionOptionEnabled(sessionId)) chat->RevealSession(sessionId, 0);
    chat->UpdateSession(sessionId, 10);
    if (chat->IsCurrentSubstituteSelected(sessionId)) chat->OpenSession(sessionId, 1);
}

void CChatCallbackManager::OnPolicyUpdated(const std::map<int32_t, WideText>& changed) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !service->GetMessenger()) return;
    Post(136);
    CChatDataManager* data = GetChatDataManager();
    if (changed.count(PolicyId::ChatFeatureBlocked) && data) Post(240, data->IsAccountFeatureAllowed() ? 1 : 0);
    if (changed.count(PolicyId::CodeSnippets) && data) Post(241, data->IsPolicy161Set() ? 1 : 0);
    if (changed.count(PolicyId::ChatToasts)) {
        bool value = false, locked = false, recommended = false;
        Cmm::QueryBooleanPolicyValueFromMemory(PolicyId::ChatToasts, value, locked, recommended);
        if (!value) CloseChatToasts(GetToasterList());
    }
    if (changed.count(PolicyId::ChatListTheme) && data) Post(246, static_cast<UINT_PTR>(data->GetPolicy160Value()));
    if (changed.count(PolicyId::ChatThreads)) Post(249);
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
