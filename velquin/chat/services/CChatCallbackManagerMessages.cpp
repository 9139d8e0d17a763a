// The chat callback manager's message events: arrivals, re-sent states,
// send results, edits and deletions, cleared histories, calls, shared files,
// contact-request results and requests to open a session.
#include "Cmm/CmmTime.h"
#include "chat/messages/MessageTextRules.h"
#include "chat/messages/PendingEmojiRainMap.h"
#include "chat/page/ISessionHost.h"
#include "chat/page/SessionThreadUnreadCounter.h"
#include "chat/services/CChatCallbackManager.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/ChatTextFormat.h"
#include "chat/services/FileEventKinds.h"
#include "chat/services/MessageStates.h"
#include "chat/services/SessionUpdateKinds.h"
#include "chat/services/UnsupportedMessages.h"
#include "container/CHVWndContainer.h"
#include "host/HostRecords.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "mainframe/main/MainFramePages.h"
#include "notification/CNotificationCenter.h"
#include "notify/CToasterManager.h"
#include "ptui/CHVPTUI.h"
#include "ptui/SinkNotify.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using sinknotify::Post;
using sinknotify::Send;

using WideText = Cmm::CStringT<wchar_t>;


WideText FormatString(int id, const WideText& a, const WideText& b = WideText()) {
    WideText text;
    text.Format(LoadResString(id).c_str(), a.c_str(), b.c_str());
    return text;
}

// A local notice line of the conversation (not stored by the messenger).
ChatMessageItem NoticeLine(const WideText& sessionId, const WideText& body, int64_t serverTime, int notice) {
    ChatMessageItem item;
    item.sessionId = sessionId;
    item.body = body;
    item.serverTime = serverTime;
    item.isSystemLine = 1;
    item.isNotice = notice;
    return item;
}

// The message of the session sent at `serverTimeMs` (a thread's start is
// named by its time), or null. The messenger's own range query answers
// with a value of its own, not a message, so the session is searched.
IHostMessage* FindMessageAtServerTime(IHostChatSession* session, int64_t serverTimeMs) {
    if (!session) return nullptr;
    const int count = session->GetMessageCount();
    for (int i = 0; i < count; ++i) {
        IHostMessage* message = session->GetMessageAt(i);
        if (message && message->GetServerTimeMs() == serverTimeMs) return message;
    }
    return nullptr;
}

// Shows the simple dialog of a refused send (posted from code 152).
void ShowSendRefusedDialog(const WideText& text) {
    tagSimpleDlgParams params;
    params.parent = GetMainFrameHwnd();
    params.caption = LoadResString(8015);
    params.title = LoadResString(33604);
    params.description = text;
    params.firstButton = LoadResString(12027);
    params.topmost = 1;
    CHVWndContainer::GetInstance().ShowSimpleDialog(params);
}

// Deferred call target for ShowSendRefusedDialog.
struct SendRefusedDialog {
    void Show(WideText text) { ShowSendRefusedDialog(text); }
};
SendRefusedDialog g_sendRefusedDialog;

void ShowContactResultDialog(const WideText& message, const WideText& detail) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    tagSimpleDlgParams params;
    params.parent = container.GetMainFrameHwnd();
    params.caption = LoadResString(8015);
    params.title = message;
    params.description = detail;
    params.firstButton = LoadResString(6016);
    params.topmost = 1;
    container.ShowSimpleDialog(params);
}

}  // namespace

bool CChatCallbackManager::IsMyJid(const WideText& jid) {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return false;
    WideText me;
    service->GetMyJid(me);
    return !me.IsEmpty() && IsSameTextNoCase(me, jid);
}

bool CChatCallbackManager::FillRecord(const ChatMessageRef& ref, ChatMessageItem& item) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessage* message = service ? service->GetMessage(ref.sessionId, ref.messageId) : nullptr;
    if (!message) return false;
    item.sessionId = ref.sessionId;
    FillChatMessageItem(service, item, message);
    return true;
}

void CChatCallbackManager::OnNewMessageNotice(NotifyCode, UINT_PTR data, INT_PTR value) {
    if (const auto* notice = ReadRecord<NotifyCode::NewMessageNotice>(data, value)) HandleIncomingMessage(*notice);
}

void CChatCallbackManager::OnMessageState(NotifyCode code, UINT_PTR data, INT_PTR value) {
    static_assert(std::is_same<notifypayload::RecordOf<NotifyCode::MessageUploadState>,
                               notifypayload::RecordOf<NotifyCode::MessageSendState>>::value &&
                      std::is_same<notifypayload::RecordOf<NotifyCode::MessagePictureState>,
                                   notifypayload::RecordOf<NotifyCode::MessageSendState>>::value,
                  "the three message states carry one record");
    if (const auto* record = ReadRecord<NotifyCode::MessageSendState>(data, value)) {
        ResendMessageState(code, ReadMessageRef(*record), static_cast<int>(ReadNumber<NotifyCode::MessageSendState>(data, value)));
    }
}

void CChatCallbackManager::OnMessagesSendState(NotifyCode, UINT_PTR data, INT_PTR value) {
    // A set of message references; the messenger's own notice carries none.
    const auto* refs = ReadRecord<NotifyCode::MessagesSendState>(data, value);
    if (!refs) return;
    const std::vector<ChatMessageRef> copy = *refs;
    const int result = static_cast<int>(ReadNumber<NotifyCode::MessagesSendState>(data, value));
    ChatMessageItem item;
    for (const ChatMessageRef& ref : copy) {
        if (!FillRecord(ref, item)) break;
        ResendMessageState(NotifyCode::MessageUploadState, ref, result);
    }
}

void CChatCallbackManager::OnCallEventLine(NotifyCode, UINT_PTR data, INT_PTR value) {
    if (const auto* call = ReadValue<NotifyCode::CallEventLine>(value)) {
        // The counters are taken: the sink's record is cleared after use.
        auto* counters = const_cast<MessageMetaCompanion*>(ReadData<NotifyCode::CallEventLine>(data));
        OnCallEvent(counters ? ReadCallCounters(*counters) : CallCounters(), ReadCallEvent(*call), counters);
    }
}

void CChatCallbackManager::OnMessageDeletedNotice(NotifyCode, UINT_PTR data, INT_PTR value) {
    if (const auto* record = ReadRecord<NotifyCode::MessageDeleted>(data, value)) OnMessageDeleted(ReadMessageRef(*record));
}

void CChatCallbackManager::OnHistoryClearedNotice(NotifyCode, UINT_PTR data, INT_PTR value) {
    if (const WideText* id = ReadRecord<NotifyCode::HistoryCleared>(data, value)) OnHistoryCleared(*id);
}

void CChatCallbackManager::OnMessageSendResult(NotifyCode, UINT_PTR data, INT_PTR value) {
    if (const auto* record = ReadRecord<NotifyCode::MessageSendResult>(data, value)) {
        OnSendResult(ReadMessageRef(*record), static_cast<int>(ReadNumber<NotifyCode::MessageSendResult>(data, value)));
    }
}

void CChatCallbackManager::OnFileTransferNotice(NotifyCode code, UINT_PTR data, INT_PTR value) {
    static_assert(std::is_same<notifypayload::RecordOf<NotifyCode::FileTransferProgress>,
                               notifypayload::RecordOf<NotifyCode::FileTransferRecord>>::value,
                  "both transfer notices carry one record");
    const auto* record = ReadRecord<NotifyCode::FileTransferRecord>(data, value);
    if (!record) return;
    ChatMessageItem item;
    if (!FillRecord(ReadMessageRef(*record), item)) return;
    if (code == NotifyCode::FileTransferProgress) {
        SendRecords<NotifyCode::TransferProgress>(item, *record);
    } else {
        SendRecord<NotifyCode::TransferRecord>(item);
    }
}

void CChatCallbackManager::OnMessageContentRefresh(NotifyCode, UINT_PTR data, INT_PTR value) {
    const auto* record = ReadValue<NotifyCode::MessageContentRefresh>(value);
    const WideText* sessionId = ReadData<NotifyCode::MessageContentRefresh>(data);
    if (!record || !sessionId) return;
    ChatMessageItem item;
    if (!FillRecord({*sessionId, record->text}, item)) return;
    static_assert(std::is_same<notifypayload::RecordOf<NotifyCode::MessageContentAvailable>,
                               notifypayload::RecordOf<NotifyCode::MessageContentRefreshed>>::value,
                  "both content notices carry the message");
    if (item.type != 0 && item.state == MessageState::Decrypted) SendRecord<NotifyCode::MessageContentAvailable>(item);
    else SendRecord<NotifyCode::MessageContentRefreshed>(item);
}

void CChatCallbackManager::OnMessagesContentRefresh(NotifyCode, UINT_PTR data, INT_PTR value) {
    const WideText* sessionId = ReadData<NotifyCode::MessagesContentRefresh>(data);
    const auto* ids = ReadValue<NotifyCode::MessagesContentRefresh>(value);
    CChatSessionService* service = GetChatSessionService();
    IHostChatSession* session = service && sessionId ? service->GetSession(*sessionId, 0) : nullptr;
    if (!session || !ids) return;
    for (const WideText& id : *ids) {
        IHostMessage* message = session->GetMessageById(id);
        if (!message) continue;
        ChatMessageItem item;
        item.sessionId = *sessionId;
        FillChatMessageItem(service, item, message);
        SendRecord<NotifyCode::MessageContentRefreshed>(item);
    }
}

void CChatCallbackManager::OnFileSharedNotice(NotifyCode, UINT_PTR data, INT_PTR value) {
    if (const auto* record = ReadRecord<NotifyCode::FileShared>(data, value)) {
        OnFileShared(ReadFileShareEvent(*record), static_cast<int>(ReadNumber<NotifyCode::FileShared>(data, value)));
    }
}

void CChatCallbackManager::OnMessageDeletedWithNoticeEvent(NotifyCode, UINT_PTR data, INT_PTR value) {
    if (const auto* record = ReadRecord<NotifyCode::MessageDeletedWithNotice>(data, value)) {
        OnMessageDeletedWithNotice(ReadDeletionRecord(*record),
                                   static_cast<int>(ReadNumber<NotifyCode::MessageDeletedWithNotice>(data, value)));
    }
}

void CChatCallbackManager::OnMessageEditedNotice(NotifyCode, UINT_PTR data, INT_PTR value) {
    if (const auto* record = ReadRecord<NotifyCode::MessageEdited>(data, value)) {
        OnMessageEdited({record->second, record->third}, ReadNumber<NotifyCode::MessageEdited>(data, value));
    }
}

void CChatCallbackManager::OnContactRequestResultNotice(NotifyCode, UINT_PTR data, INT_PTR value) {
    if (const WideText* jid = ReadRecord<NotifyCode::ContactRequestResult>(data, value)) {
        OnContactRequestResult(*jid, static_cast<int>(ReadNumber<NotifyCode::ContactRequestResult>(data, value)));
    }
}

void CChatCallbackManager::OnOpenSessionRequestNotice(NotifyCode, UINT_PTR data, INT_PTR value) {
    if (const auto* record = ReadValue<NotifyCode::OpenSessionRequest>(value)) {
        const WideText* text = ReadData<NotifyCode::OpenSessionRequest>(data);
        OnOpenSessionRequest(record->id, text ? *text : WideText());
    }
}

const CChatCallbackManager::MessageEventEntry CChatCallbackManager::kMessageEvents[] = {
    {NotifyCode::NewMessageNotice, &CChatCallbackManager::OnNewMessageNotice},
    {NotifyCode::MessageSendState, &CChatCallbackManager::OnMessageState},
    {NotifyCode::MessageUploadState, &CChatCallbackManager::OnMessageState},
    {NotifyCode::MessagePictureState, &CChatCallbackManager::OnMessageState},
    {NotifyCode::MessagesSendState, &CChatCallbackManager::OnMessagesSendState},
    {NotifyCode::CallEventLine, &CChatCallbackManager::OnCallEventLine},
    {NotifyCode::MessageDeleted, &CChatCallbackManager::OnMessageDeletedNotice},
    {NotifyCode::HistoryCleared, &CChatCallbackManager::OnHistoryClearedNotice},
    {NotifyCode::MessageSendResult, &CChatCallbackManager::OnMessageSendResult},
    {NotifyCode::FileTransferProgress, &CChatCallbackManager::OnFileTransferNotice},
    {NotifyCode::FileTransferRecord, &CChatCallbackManager::OnFileTransferNotice},
    {NotifyCode::MessageContentRefresh, &CChatCallbackManager::OnMessageContentRefresh},
    {NotifyCode::MessagesContentRefresh, &CChatCallbackManager::OnMessagesContentRefresh},
    {NotifyCode::FileShared, &CChatCallbackManager::OnFileSharedNotice},
    {NotifyCode::MessageDeletedWithNotice, &CChatCallbackManager::OnMessageDeletedWithNoticeEvent},
    {NotifyCode::MessageEdited, &CChatCallbackManager::OnMessageEditedNotice},
    {NotifyCode::ContactRequestResult, &CChatCallbackManager::OnContactRequestResultNotice},
    {NotifyCode::OpenSessionRequest, &CChatCallbackManager::OnOpenSessionRequestNotice},
};

bool CChatCallbackManager::DispatchMessageEvent(NotifyCode code, UINT_PTR data, INT_PTR value) {
    for (const MessageEventEntry& entry : kMessageEvents) {
        if (entry.code != code) continue;
        (this->*entry.handler)(code, data, value);
        return true;
    }
    return false;
}

void CChatCallbackManager::HandleIncomingMessage(const TextTripleRecord& notice) {
    // The hot path: the manager's own objects are taken from it directly.
    CChatUIManager* chat = GetChatUIManagerImpl();
    CChatSessionService* service = chat ? chat->sessionService : nullptr;
    const WideText& sessionId = notice.first;
    if (!service || !chat) return;
    // The steps below ask the host the same questions; it answers once.
    CChatSessionService::EventAnswers answers(*service);
    if (!CanOpenChat(sessionId)) return;
    IHostMessage* message = service->GetMessage(sessionId, notice.second);
    if (!message || message->IsPlaceholder()) return;
    // Not a placeholder, so only a reply whose thread start is missing cannot
    // be shown yet; the answer serves the thread step at the end too.
    const bool threadReply = message->IsThreadReply() != 0;
    if (threadReply && chat->unsupportedTableA && IsReplyWithoutThreadStart(message, service)) {
        TrackMessage(notice.second, notice.first, chat->unsupportedTableA, 1);
        return;
    }
    ChatMessageItem item;
    item.trailing[0] = 1;
    FillChatMessageItem(service, item, message);
    if (chat->emojiRainTable) OnIncomingMessageForEmojiRain(item, chat->emojiRainTable);
    const CChatDataManager* data = chat->dataManager;
    const bool quiet = message->GetArrivalKind() == 2 || (data && data->noticeSuppressed);
    if (!chat->IsSessionListed(sessionId) && !chat->IsDockedOut(sessionId)) {
        if (!service->IsBuddyMarkedA(sessionId)) {
            chat->RevealSession(sessionId, 0);
            if (!quiet) {
                chat->FlashSessionWindow(sessionId);
                chat->OnIncomingMessage(message, item);
            }
            chat->UpdateSession(sessionId, SessionUpdate::MessageArrived);
        }
    } else {
        if (!quiet) chat->FlashSessionWindow(sessionId);
        if (ISessionHost* host = chat->GetSessionHost(sessionId)) {
            SessionThreadUnreadCounter* tracker = item.isThreadReply && item.replyCount == 0 ? host->GetThreadUnreadCounter() : nullptr;
            if (tracker) tracker->OnReplyArrived(item.localTimeMs, item.serverTimeMs, IsMyJid(item.senderJid));
            host->AddMessage(item);
            if (tracker) tracker->AcknowledgeThread(item.localTimeMs);
        }
        if (!quiet && !chat->IsSessionVisibleToUser(sessionId)) chat->OnIncomingMessage(message, item);
        chat->UpdateSession(sessionId, SessionUpdate::MessageArrived);
    }
    if (threadReply) {
        const WideText parent = message->GetThreadParentId();
        SendRecords<NotifyCode::ThreadRepliesChanged>(sessionId, parent);
    }
}

void CChatCallbackManager::ResendMessageState(NotifyCode code, const ChatMessageRef& ref, int result) {
    ChatMessageItem item;
    if (!FillRecord(ref, item)) return;
    CChatSessionService* service = GetChatSessionService();
    switch (code) {
    case NotifyCode::MessageSendState:
        SendRecord<NotifyCode::ThreadCommentChanged>(item, result);
        SendRecord<NotifyCode::MessageUpdated>(item, result);
        break;
    case NotifyCode::MessageUploadState:
        if (result == 5003) {
            SendRecord<NotifyCode::TransferResult>(item);
            if (service) service->MessengerCommandD(ref.sessionId, ref.messageId, 4);
        } else {
            SendRecord<NotifyCode::MessageUpdated>(item, result);
        }
        break;
    case NotifyCode::MessagePictureState:
        if (result == 5003) {
            SendRecord<NotifyCode::PictureState>(ref.messageId);
        } else {
            SendRecord<NotifyCode::PictureState>(ref.messageId, 1);
            SendRecord<NotifyCode::MessageUpdated>(item, result);
        }
        break;
    default: break;
    }
}

void CChatCallbackManager::OnSendResult(const ChatMessageRef& ref, int result) {
    ChatMessageItem item;
    if (!FillRecord(ref, item)) return;
    CChatSessionService* service = GetChatSessionService();
    if (result == 5003) {
        if (service) service->MessengerCommandD(ref.sessionId, ref.messageId, 4);
        SendRecord<NotifyCode::TransferResult>(item, 1);
        return;
    }
    SendRecord<NotifyCode::TransferRecord>(item);
    if (result == 4305 || result == 4306) {
        WideText name;
        uint8_t isMe = 0;
        if (service) service->GetBuddyNameByJid(ref.sessionId, name, isMe);
        const WideText text = result == 4305 ? FormatString(33609, name) : FormatString(20294, name, name);
        PostMethodInvoke(GetMethodInvokeWnd(),
                         NewMethodInvoke<WideText>(&g_sendRefusedDialog, &SendRefusedDialog::Show, text));
        return;
    }
    if (item.transferExtra != 0) {
        if (CChatUIManager* chat = GetChatUIManagerImpl()) chat->ShowErrorBanner(item.fileLocalPath, item.transferExtra);
    }
}

void CChatCallbackManager::OnMessageEdited(const ChatMessageRef& ref, INT_PTR value) {
    ChatMessageItem item;
    if (!FillRecord(ref, item)) return;
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (chat->emojiRainTable && item.type == 0 && !IsHappyBirthdayText(item.body)) {
        RemovePendingEmojiRain(chat->emojiRainTable, ref.sessionId, ref.messageId);
    }
    chat->UpdateSession(ref.sessionId, SessionUpdate::InfoChanged);
    SendRecord<NotifyCode::MessageEditedItem>(item, value);
}

void CChatCallbackManager::OnMessageDeleted(const ChatMessageRef& ref) {
    CChatSessionService* service = GetChatSessionService();
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!chat) return;
    IHostMessage* message = service ? service->GetMessage(ref.sessionId, ref.messageId) : nullptr;
    if (message && message->IsCallLogA()) {
        SendRecords<NotifyCode::MessageUnstarred>(ref.sessionId, ref.messageId);
        if (IsSessionTimeMarked(service, ref.sessionId, ref.messageId)) {
            SetSessionTimeMark(ref.sessionId, service, ref.messageId, 0);
        }
    } else {
        SendRecords<NotifyCode::MessageRemoved>(ref.sessionId, ref.messageId);
        // Without an open view there is nothing to take out of a list, but a
        // birthday wish waiting for the conversation must still be dropped.
        if (ISessionHost* host = chat->GetSessionHost(ref.sessionId)) {
            host->RemoveMessage(ref.messageId);
            if (message && message->IsThreadReply()) {
                const WideText parent = message->GetThreadParentId();
                SendRecords<NotifyCode::ThreadRepliesChanged>(ref.sessionId, parent);
            }
        }
    }
    RemovePendingEmojiRain(chat->emojiRainTable, ref.sessionId, ref.messageId);
}

void CChatCallbackManager::OnMessageDeletedWithNotice(const DeletionRecord& record, int flag) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (flag == 0) {
        if (ISessionHost* host = chat->GetSessionHost(record.sessionId)) {
            host->AddMessage(NoticeLine(record.sessionId, LoadResString(10703), Cmm::Time::MM_Now() / 1000, 2));
            host->RefreshMessageList(true);
        }
        return;
    }
    Post(NotifyCode::SessionListChanged);
    CChatSessionService* service = GetChatSessionService();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IHostThreadData* threads = service ? service->GetThreadData() : nullptr;
    if (!messenger || !threads) return;
    IHostChatSession* session = service->GetSession(record.sessionId, 0);
    IHostMessage* message = service->GetMessage(record.sessionId, record.messageId);
    ISessionHost* host = chat->GetSessionHost(record.sessionId);
    const Cmm::Time time = Cmm::Time::FromTimeT(record.timeMs / 1000);
    const bool mineAct = IsMyJid(record.actorJid);
    const bool mineMsg = IsMyJid(record.senderJid);
    const bool manager = service->CanManageGroup(record.sessionId);
    const int type = record.messageType;
    const bool imageLike = type == 1 || type == 5 || type == 6 || type == 12;
    WideText text;
    const bool line = record.batchStamp == 0 && (mineAct || ((mineMsg || manager) && imageLike));
    if (line) {
        WideText who;
        if (mineAct) {
            who = LoadResString(8619);
        } else {
            service->GetSessionDisplayName(who, record.actorJid, 0);
        }
        text = FormatString(10659, who, LoadResString(10663));
        messenger->AddLocalSystemMessage(record.sessionId, record.sessionId, text, time.ToTimeT(), 88, 1,
                                         record.lineMessageId, record.stampA, record.stampB);
        AnnounceText(text.c_str());
    }
    if (message && message->IsCallLogA()) {
        const ChatMessageRef ref{record.sessionId, record.messageId};
        SendRecords<NotifyCode::MessageUnstarred>(record.sessionId, record.messageId);
        if (IsSessionTimeMarked(service, ref.sessionId, ref.messageId)) {
            SetSessionTimeMark(ref.sessionId, service, ref.messageId, 0);
        }
    } else {
        SendRecords<NotifyCode::MessageRemoved>(record.sessionId, record.messageId);
        if (host) {
            host->RemoveMessage(record.messageId);
            SessionThreadUnreadCounter* tracker = IsThreadReplyRecord(record) ? host->GetThreadUnreadCounter() : nullptr;
            if (tracker) tracker->OnReplyRemoved(record.parentTimeMs, record.threadTimeMs);
        } else if (line) {
            chat->RevealSession(record.sessionId, 0);
        }
        if (message && message->IsThreadReply()) {
            const WideText parent = message->GetThreadParentId();
            SendRecords<NotifyCode::ThreadRepliesChanged>(record.sessionId, parent);
        }
        if (IsThreadReplyRecord(record)) {
            IHostMessage* start = FindMessageAtServerTime(session, record.parentTimeMs);
            if (start && threads->IsKnownThreadStart(record.sessionId, start->GetMessageId())) {
                session->UpdateThreadReplyCount(start->GetMessageId(), 0);
            }
        }
    }
    if (line && host) {
        ChatMessageItem item = NoticeLine(record.sessionId, text, time.ToTimeT(), 1);
        item.type = 88;
        item.messageId = record.lineMessageId;
        host->AddMessage(item);
    }
    RemovePendingEmojiRain(chat->emojiRainTable, record.sessionId, record.messageId);
}

void CChatCallbackManager::OnHistoryCleared(const WideText& sessionId) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    CChatSessionService* service = GetChatSessionService();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!chat || !service || !messenger) return;
    const WideText text = LoadResString(222);
    const int64_t nowMs = Cmm::Time::MM_Now();
    messenger->AddLocalSystemMessage(sessionId, sessionId, text, nowMs / 1000, 88, 1, WideText(), 0, 0);
    if (ISessionHost* host = chat->GetSessionHost(sessionId)) {
        host->ClearMessages();
        ChatMessageItem item = NoticeLine(sessionId, text, nowMs / 1000, 1);
        item.type = 88;
        host->AddMessage(item);
    } else {
        chat->RevealSession(sessionId, 0);
    }
    chat->UpdateSession(sessionId, SessionUpdate::UnreadChanged);
    if (SessionThreadUnreadCounter* tracker = chat->QuerySessionHostSlot37(sessionId)) tracker->ResetCounts();
    if (chat->emojiRainTable) chat->emojiRainTable->ForgetSession(sessionId);
}

void CChatCallbackManager::OnCallEvent(CallCounters counters, const CallEventRecord& call,
                                       MessageMetaCompanion* source) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    CChatSessionService* service = GetChatSessionService();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!chat || !service || !messenger) return;
    int64_t number = 0;
    int32_t callValue = 1;
    if (counters.meetingNumber != 0) {
        number = counters.meetingNumber;
        callValue = counters.callValue;
        if (source) *source = MessageMetaCompanion();
    }
    IHostBuddy* caller = messenger->FindBuddy(call.callerJid, 0, 0);
    const int callerMark = caller ? caller->GetMarkA() : 0;
    WideText text;
    int flag = 1;
    switch (call.callKind) {
    case kChatMessageMissedCall: text = LoadResString(5209); flag = callerMark; break;
    case kChatMessageOutgoingCall: text = LoadResString(5261); break;
    case kChatMessageCallDeclined: text = LoadResString(5210); break;
    case kChatMessageCallCanceled: text = LoadResString(5262); break;
    case kChatMessageMissedRing:
        CloseCallWindow(GetToasterList(), number, 6);
        text = LoadResString(5263);
        flag = callerMark;
        break;
    case kChatMessageCallAnsweredElsewhere: text = LoadResString(5264); break;
    default: flag = 0; break;
    }
    const WideText& sender = call.callKind == kChatMessageCallAnsweredElsewhere ? call.altSenderJid : call.callerJid;
    if (!messenger->AddLocalSystemMessage(call.sessionId, sender, text, call.time.ToTimeT(), call.callKind, flag,
                                          call.messageId, call.stampA, call.stampB)) {
        return;
    }
    chat->RevealSession(call.listSessionId, 0);
    IHostChatSession* session = messenger->GetSession(call.listSessionId);
    IHostMessage* message = session ? session->GetMessageById(call.messageId) : nullptr;
    IHVCallHistory* history = GetCallHistoryFromUI();
    if (!message || !history) return;
    CallLogEntry entry;
    entry.direction = callValue == 0 ? 2 : 1;
    entry.messageId = message->GetMessageId();
    entry.meetingNumberText = FormatMeetingNumber(number, WideText());
    entry.peerJid = call.callerJid;
    uint8_t isMe = 0;
    service->GetBuddyNameByJid(call.callerJid, entry.peerName, isMe);
    service->GetMyJid(entry.myJid);
    service->GetBuddyNameByJid(entry.myJid, entry.myName, isMe);
    entry.time = call.time.ToTimeT();
    entry.state = 4;
    if (call.callKind == 53 || call.callKind == 54) entry.state = 0;
    if (call.callKind == 55 || !call.sessionId.IsEmpty()) entry.state = 5;
    history->AddEntry(entry);
}

void CChatCallbackManager::OnFileShared(const FileShareEvent& event, int result) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    CChatSessionService* service = GetChatSessionService();
    if (result != 0) {
        chat->ShowFileEventDialog(event.kind, event.sessionId, event.fileId, result);
        return;
    }
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (event.kind == FileEventKind::SharedToSession) {
        WideText name;
        if (service) service->GetSessionDisplayName(name, event.sessionId, 0);
        CHVWndContainer::GetInstance().ShowMainFrameTipX(FormatString(35007, name), 0, 3000, WideText(), 0, nullptr,
                                                        WideText(), 0, 0);
        ChatMessageItem item;
        FillRecord({event.sessionId, event.targetId}, item);
        if (ISessionHost* host = chat->GetSessionHost(event.sessionId)) host->AddMessage(item);
    } else if (event.kind == FileEventKind::RelatedMessages) {
        void* file = GetHostFileObjectById(event.fileId);
        if (file && messenger) {
            if (event.share.flags & 2) {
                WideText folder;
                if (CChatDataManager* data = GetChatDataManager()) folder = data->MakeCodeSnippetTempFolder();
                WideText out;
                messenger->DownloadFileTo(event.fileId, folder, out, event.share.downloadA, event.share.downloadB);
            } else if (event.share.flags & 1) {
                SendRecord<NotifyCode::MessagesSendState>(event.share.relatedMessages);
            }
        }
        ReleaseHostFileObject(file);
    } else if (event.kind == FileEventKind::RemovedByUser || event.kind == FileEventKind::RemovedFromSessions) {
        Post(NotifyCode::SessionListChanged);
        IHostBuddy* buddy = messenger ? messenger->FindBuddy(event.targetId, 0, 0) : nullptr;
        if (!buddy || !service) return;
        void* file = GetHostFileObjectById(event.fileId);
        WideText owner;
        if (IHVFileObjectProvider* files = GetHostAppAPISlot22FromUI()) owner = files->GetFileObjectOwner(file);
        ReleaseHostFileObject(file);
        const bool mineFile = IsMyJid(owner);
        for (const WideText& session : event.share.sharedTo) {
            IHostGroup* group = messenger->GetGroup(session);
            if (!mineFile && !(group && group->GetVariantFlag() && service->CanManageGroup(session))) continue;
            const WideText who = IsMyJid(event.targetId) ? LoadResString(8619) : buddy->GetDisplayName();
            const WideText text = FormatString(10659, who, LoadResString(10663));
            WriteSystemLine(session, session, text, Cmm::Time::FromTimeT(event.share.timeMs / 1000), 88, 1,
                            event.share.lineMessageId, event.share.timeMs, event.share.stamp, -1);
        }
    }
}

void CChatCallbackManager::OnContactRequestResult(const WideText& jid, int result) {
    CChatDataManager* data = GetChatDataManager();
    if (!data || !data->GetContactRequestFlag(1)) return;
    data->SetContactRequestFlags(data->GetContactRequestFlag(0), 0);
    CChatSessionService* service = GetChatSessionService();
    IHostBuddy* buddy = service ? service->GetBuddyByJid(jid) : nullptr;
    if (!buddy) return;
    WideText name = buddy->GetDisplayName();
    TruncateWithEllipsis(name);
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    switch (result) {
    case 0: container.ShowAddContactConfirm(jid); break;
    case 1:
    case 2: container.ShowMainFrameTipX(LoadResString(20290), 2, 3000, WideText(), 0, nullptr, WideText(), 0, 0); break;
    case 3: ShowContactResultDialog(FormatString(20293, name), FormatString(20291, name)); break;
    case 4:
    case 5: ShowContactResultDialog(FormatString(20293, name), LoadResString(20292)); break;
    default: break;
    }
}

void CChatCallbackManager::OnOpenSessionRequest(const WideText& sessionId, const WideText& text) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!chat || !messenger) return;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (messenger->GetChatMode() != 1) {
        container.ShowMessageBox39002();
        return;
    }
    if (GetMainFrameModelCurrentPage() != MainFramePage::Chat) SetMainFrameCurrentPage(MainFramePage::Chat);
    CChatSessionService* service = GetChatSessionService();
    if (!sessionId.IsEmpty()) {
        if (service && service->IsBuddyType2(sessionId)) {
            container.ShowMessageBox39002();
            return;
        }
        if (messenger->FindSession(sessionId) || IsPolicyRestrictedSession(service, sessionId)) {
            chat->OpenSession(sessionId, 1);
            return;
        }
        if (text.IsEmpty()) {
            StartPublicRoomSearch(WideText());
            if (CChatDataManager* data = GetChatDataManager()) data->textD = sessionId;
            return;
        }
    }
    if (text.IsEmpty()) return;
    if (messenger->GetCallCapability() == 1) {
        container.ShowAddContactByEmail();
        SendRecord<NotifyCode::ChatRequestAfterSignIn>(text);
    } else {
        container.ShowMessageBox39002();
    }
}
