// The list helper's notifications: back-end events about messages become
// updates of the rows of its own list.
#include "chat/messages/list/CChatMessageListHelper.h"

#include <map>
#include <vector>

#include "chat/conversation/info/CChatMsgInfoMediaRows.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/items/CChatCommentInputItem.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/items/CSystemMsgItemUI.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/reactions/CEmojiReactionManager.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/messages/snippet/CCodeSnippetMsgItemUI.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatEventRecords.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/ChatNoticeRecords.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/ChatSessionRecords.h"
#include "chat/services/CUnsupportMessagesHelper.h"
#include "chat/page/SessionThreadUnreadCounter.h"
#include "chat/services/MessageStates.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const int kBannerUpdateFailed = 61018;
const int kBannerMs = 5000;
const int kAnnounceResent = 39011;

CMessageItemBase* RowAt(DuiLib::CListUI* list, int index) {
    if (!list || index < 0 || index >= list->GetCount()) return nullptr;
    return dynamic_cast<CMessageItemBase*>(list->GetItemAt(index));
}

// Kinds the history trim passes over: link actions, system lines, loading
// and outdated-messages rows.
bool IsSkippedByTrim(int kind) { return kind == 8 || kind == 2 || kind == 1 || kind == 10 || kind == 11; }

void SendSessionChanged(const Text& sessionId) {
    SendRecord<NotifyCode::SessionChanged>(sessionId);
}

// Whether a text row in `state` stands in for a message of `type` it
// cannot show.
bool StandsInFor(int type, int state) {
    switch (type) {
    case kChatMessageImage:
    case kChatMessageImageB:
    case kChatMessageImageC: return state == 3;
    case kChatMessageVoice: return state == 4;
    case kChatMessageFile: return state == 5;
    case kChatMessageCodeSnippet: return state == 12;
    default: return false;
    }
}

// The info panel's starred list the message list sits in, or null.
CChatMsgInfoStarredMessagesList* StarredListAround(DuiLib::CControlUI* list) {
    for (DuiLib::CControlUI* c = list ? list->GetParent() : nullptr; c; c = c->GetParent())
        if (auto* starred = dynamic_cast<CChatMsgInfoStarredMessagesList*>(c)) return starred;
    return nullptr;
}

// The message events of the chat callbacks and the few others the list follows.
const NotifyCode kListCodes[] = {
    NotifyCode::ThreadCommentChanged, NotifyCode::MessageRemoved, NotifyCode::PictureState,
    NotifyCode::MessageUpdated, NotifyCode::MessageEditedItem, NotifyCode::GiphyDownloadedItem,
    NotifyCode::SenderChanged, NotifyCode::TransferRecord, NotifyCode::TransferProgress,
    NotifyCode::TransferResult, NotifyCode::MessageContentRefreshed, NotifyCode::MessageContentAvailable,
    NotifyCode::VoiceStopped, NotifyCode::HistoryTrimmed, NotifyCode::HostAnswerArrived,
    NotifyCode::TemplateMessageAnswer, NotifyCode::TemplateSelectAnswer, NotifyCode::TemplateActionAnswer,
    NotifyCode::TemplateFieldAnswer, NotifyCode::TemplateFieldClearedAnswer,
    NotifyCode::TemplateMessageRefreshed, NotifyCode::TemplateMessageRemovedAnswer,
    NotifyCode::ReactionToggled, NotifyCode::ReactionsChanged, NotifyCode::ThreadTexts,
    NotifyCode::SessionReactionsChanged, NotifyCode::MessageUnstarred, NotifyCode::ThreadRepliesChanged,
    NotifyCode::ThreadUnreadChanged, NotifyCode::ThreadDataChanged, NotifyCode::DayChanged,
    NotifyCode::EmojiSetLoaded, NotifyCode::CodeSnippetPackageReady, NotifyCode::BuddyEventLine,
    NotifyCode::CodeSnippetSettingChanged, NotifyCode::AccountInfoChanged};

}  // namespace

void CChatMessageListHelper::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : kListCodes) centre.Subscribe(code, this);
}

void CChatMessageListHelper::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::AccountInfoChanged: {
        CChatSessionService* service = GetChatSessionService();
        Text me;
        if (service) service->GetMyJid(me);
        if (!me.IsEmpty()) OnSenderChanged(me);
        break;
    }
    case NotifyCode::EmojiSetLoaded:
        for (int i = 0; m_pList && i < m_pList->GetCount(); ++i) {
            auto* thread = dynamic_cast<CMessageThreadItem*>(m_pList->GetItemAt(i));
            if (thread && thread->NeedsReactionImageReload()) thread->RefreshReactions();
        }
        break;
    case NotifyCode::DayChanged:
        if (m_pList && m_pAddMessageHandler) m_pAddMessageHandler->RefreshRecentTimes(m_pList);
        break;
    case NotifyCode::ThreadCommentChanged: OnThreadCommentChanged(ReadRecord<NotifyCode::ThreadCommentChanged>(data, value)); break;
    case NotifyCode::MessageRemoved: OnMessageRemoved(ReadData<NotifyCode::MessageRemoved>(data), ReadValue<NotifyCode::MessageRemoved>(value)); break;
    case NotifyCode::PictureState: OnPictureState(ReadRecord<NotifyCode::PictureState>(data, value), value); break;
    case NotifyCode::MessageUpdated: OnMessageUpdated(ReadRecord<NotifyCode::MessageUpdated>(data, value), value); break;
    case NotifyCode::MessageEditedItem: OnMessageEdited(ReadRecord<NotifyCode::MessageEditedItem>(data, value), value); break;
    case NotifyCode::GiphyDownloadedItem: OnGiphyDownloaded(ReadRecord<NotifyCode::GiphyDownloadedItem>(data, value)); break;
    case NotifyCode::TransferRecord: OnTransferRecord(ReadRecord<NotifyCode::TransferRecord>(data, value)); break;
    case NotifyCode::TransferProgress: OnTransferProgress(ReadData<NotifyCode::TransferProgress>(data), value); break;
    case NotifyCode::TransferResult: OnTransferResult(ReadRecord<NotifyCode::TransferResult>(data, value), value); break;
    case NotifyCode::VoiceStopped: OnVoiceStopped(ReadData<NotifyCode::VoiceStopped>(data), ReadValue<NotifyCode::VoiceStopped>(value)); break;
    case NotifyCode::SenderChanged:
        if (const Text* id = ReadRecord<NotifyCode::SenderChanged>(data, value)) OnSenderChanged(*id);
        break;
    case NotifyCode::MessageContentRefreshed: OnMessageContentRefreshed(ReadRecord<NotifyCode::MessageContentRefreshed>(data, value)); break;
    case NotifyCode::HistoryTrimmed: OnHistoryTrimmed(ReadData<NotifyCode::HistoryTrimmed>(data), ReadValue<NotifyCode::HistoryTrimmed>(value)); break;
    case NotifyCode::ReactionToggled:
        if (const auto* record = ReadRecord<NotifyCode::ReactionToggled>(data, value))
            OnReactionsToggled(&record->first, &record->second, value);
        break;
    case NotifyCode::ReactionsChanged: OnReactionsChanged(ReadData<NotifyCode::ReactionsChanged>(data), ReadValue<NotifyCode::ReactionsChanged>(value)); break;
    case NotifyCode::ThreadTexts:
        if (const auto* notice = ReadRecord<NotifyCode::ThreadTexts>(data, value))
            OnReactorsArrived(&notice->texts[0], &notice->texts[1], &notice->texts[2]);
        break;
    case NotifyCode::SessionReactionsChanged: OnSessionReactionsChanged(ReadRecord<NotifyCode::SessionReactionsChanged>(data, value)); break;
    case NotifyCode::ThreadDataChanged:
    case NotifyCode::ThreadRepliesChanged: {
        const Text* sessionId = ReadData<NotifyCode::ThreadRepliesChanged>(data);
        const Text* messageId = ReadValue<NotifyCode::ThreadRepliesChanged>(value);
        if (sessionId && messageId && SessionMatches(*sessionId)) RefreshThreadItem(*sessionId, *messageId, false);
        break;
    }
    case NotifyCode::BuddyEventLine:
        if (data != 0 && value == 10) EndInlineEdits();
        break;
    case NotifyCode::CodeSnippetSettingChanged: UpdateCommentInputButtons(); break;
    case NotifyCode::CodeSnippetPackageReady: RefreshCodeSnippets(); break;
    case NotifyCode::MessageContentAvailable: OnMessageContentAvailable(ReadRecord<NotifyCode::MessageContentAvailable>(data, value)); break;
    case NotifyCode::HostAnswerArrived: OnHostAnswerArrived(ReadRecord<NotifyCode::HostAnswerArrived>(data, value)); break;
    case NotifyCode::MessageUnstarred: OnMessageUnstarred(ReadData<NotifyCode::MessageUnstarred>(data), ReadValue<NotifyCode::MessageUnstarred>(value)); break;
    case NotifyCode::ThreadUnreadChanged:
        if (const auto* change = ReadRecord<NotifyCode::ThreadUnreadChanged>(data, value)) OnThreadUnreadChanged(change->sessionId, change->threadKey);
        break;
    case NotifyCode::TemplateSelectAnswer: OnTemplateSelectAnswer(data, value); break;
    case NotifyCode::TemplateFieldAnswer: OnTemplateFieldAnswer(data, value, false); break;
    case NotifyCode::TemplateFieldClearedAnswer: OnTemplateFieldAnswer(data, value, true); break;
    case NotifyCode::TemplateMessageRefreshed: OnTemplateMessageChanged(data, false); break;
    case NotifyCode::TemplateMessageRemovedAnswer: OnTemplateMessageChanged(data, true); break;
    default: break;
    }
}

void CChatMessageListHelper::OnThreadCommentChanged(const ChatMessageItem* record) {
    if (record && record->isThreadReply && !record->threadId.IsEmpty())
        RefreshThreadItem(record->sessionId, record->threadId, false);
}

void CChatMessageListHelper::OnMessageRemoved(const Text* sessionId, const Text* messageId) {
    if (!sessionId || !messageId || !SessionMatches(*sessionId) || !m_pAddMessageHandler) return;
    if (m_listKind == kListHelperStarredPage || m_listKind == kListHelperStarredPanel) {
        CMessageItemBase* item = FindMessageItem(*messageId);
        // These lists hold many conversations' messages: the removal names
        // its conversation, and only that conversation's row goes.
        if (!item || item->GetSessionId() != *sessionId) return;
        // The starred lists drop the row through their unstar road, with
        // the record every receiver of 281 reads.
        SessionTimeMarkRecord unstarred;
        unstarred.marked = 0;
        unstarred.sessionId = item->GetSessionId();
        unstarred.timeMs = item->GetServerTimeMs();
        SendRecord<NotifyCode::StarredMessagesChanged>(unstarred);
        return;
    }
    ChatMessageItem record;
    record.sessionId = *sessionId;
    m_pAddMessageHandler->RemoveMessage(m_pList, *messageId, record);
}

void CChatMessageListHelper::ReplaceItemFromBackend(CMessageItemBase* item, bool scrollIntoView) {
    CChatSessionService* service = GetChatSessionService();
    if (!item || !service || !m_pAddMessageHandler) return;
    ChatMessageItem record;
    if (!service->GetMessageItem(item->GetSessionId(), item->GetMessageId(), record)) return;
    CMessageItemBase* fresh = m_pAddMessageHandler->ReloadMessage(m_pList, record);
    if (fresh && scrollIntoView) fresh->SetEnsureVisiblePending(true);
}

void CChatMessageListHelper::OnMessageUpdated(const ChatMessageItem* record, INT_PTR result) {
    if (!record || !m_pAddMessageHandler) return;
    if (result == 18) {
        if (CChatUIManager* chat = GetChatUIManagerImpl())
            chat->ShowChatPageBanner(LoadResString(kBannerUpdateFailed), kBannerMs, 0, record->sessionId);
    }
    CMessageItemBase* item = FindMessageItem(record->messageId);
    if (!item) {
        if (!SessionMatches(record->sessionId) || !m_pList) return;
        // A message the list does not show yet comes in only when the
        // messenger holds it among the session's messages.
        if (IsHeldBySession(record->sessionId, record->messageId))
            m_pAddMessageHandler->AddMessage(*record, m_pList, false);
        return;
    }
    if (!(item->GetMessageId() != record->messageId)) {
        const bool resent = item->IsSendFailed() && record->state == 2;
        if (resent || record->IsUndelivered()) {
            ReplaceItemFromBackend(item, !resent);
            SendSessionChanged(record->sessionId);
            if (!resent) AnnounceText(LoadResString(kAnnounceResent).c_str());
            item = FindMessageItem(record->messageId);
        }
    }
    auto* text = dynamic_cast<CTextMsgItemUI*>(item);
    if (text && record->type == kChatMessageText && (record->state == 4 || record->state == 1)) {
        ChatMessageItem copy = *record;
        text->ApplyMessageState(copy);
    }
    if (text) text->SetAltMessageId(record->altMessageId);
    if (item) OnMediaMessageUpdated(item, *record, result);
    auto* thread = dynamic_cast<CMessageThreadItem*>(item);
    if (thread && thread->IsThreadStateKnown()) thread->ShowLastReplyableOptions();
}

void CChatMessageListHelper::OnMessageEdited(const ChatMessageItem* record, INT_PTR flag) {
    if (!record) return;
    auto* text = dynamic_cast<CTextMsgItemUI*>(FindMessageItem(record->messageId));
    if (!text) return;
    ChatMessageItem copy = *record;
    text->ApplyMessageState(copy);
    RenderTextBody(text, copy);
    text->SetEditedTime(record->editTime != 0 ? record->editTime : -1);
    text->OnInlineEditDone(flag != 0);
    text->SetThreadUiFlags(record->threadUiFlags);
    if (record->threadUiFlags == 0) text->CloseIfUnused();
    if (!flag) return;
    // An edited message shows its own header, and so does the row after it.
    if (text->IsGroupedWithPrevious()) {
        text->ClearGroupedWithPrevious();
        text->RecalcHeight();
    }
    const int index = m_pList ? m_pList->GetItemIndex(text) : -1;
    auto* next = dynamic_cast<CTextMsgItemUI*>(RowAt(m_pList, index + 1));
    if (next && next->IsGroupedWithPrevious()) {
        next->ClearGroupedWithPrevious();
        next->RecalcHeight();
    }
    if (CChatMsgInfoStarredMessagesList* starred = StarredListAround(m_pList)) starred->Relayout();
}

void CChatMessageListHelper::OnMessageContentRefreshed(const ChatMessageItem* record) {
    if (!record) return;
    auto* text = dynamic_cast<CTextMsgItemUI*>(FindMessageItem(record->messageId));
    if (!text) return;
    const int state = text->GetMessageState();
    if (state != 3 && state != 4 && state != 5 && state != 12) return;
    ChatMessageItem copy = *record;
    text->ApplyMessageState(copy);
    RenderTextBody(text, copy);
}

void CChatMessageListHelper::OnSenderChanged(const Text& userId) {
    CChatSessionService* service = GetChatSessionService();
    if (!m_pList || !service || userId.IsEmpty()) return;
    Text me;
    service->GetMyJid(me);
    const bool isMe = !me.IsEmpty() && !(me != userId);
    for (int i = 0; i < m_pList->GetCount(); ++i) {
        auto* row = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(m_pList->GetItemAt(i));
        if (!row) continue;
        if (!(row->GetSenderId() != userId)) {
            RefreshSenderOfRow(row, userId);
            row->UpdateExternalBadge();
        }
        if (isMe && row->GetCommentInput()) row->GetCommentInput()->UpdateMyAvatar();
        row->UpdateCommentSender(userId);
    }
}

void CChatMessageListHelper::OnHistoryTrimmed(const Text* sessionId, const int64_t* time) {
    if (!sessionId || !time || !SessionMatchesNoCase(*sessionId) || !m_pList || !m_pAddMessageHandler) return;
    // Only a conversation's own list is trimmed.
    auto* panel = dynamic_cast<CChatMsgPanel*>(m_pLinkActionSink);
    if (!panel) return;
    m_pAddMessageHandler->RepositionAllThreads(m_pList);
    auto clearAll = [&] {
        panel->ClearMessageList();
        panel->UpdateUnreadJumpButton(false);
        panel->RereadListState();
    };
    if (m_pList->GetCount() == 0) return clearAll();
    // The first row (lines and tips passed over) later than the time.
    int scanned = 0;
    CMessageItemBase* later = nullptr;
    for (int i = 0; i < m_pList->GetCount() && !later; ++i) {
        CMessageItemBase* row = RowAt(m_pList, i);
        if (!row || IsSkippedByTrim(row->GetItemKind())) continue;
        ++scanned;
        if (row->GetThreadValue() > *time) later = row;
    }
    if (!later || later->GetThreadValue() <= 0) return clearAll();
    if (scanned == 1) return;  // the first message is already later: nothing goes
    while (m_pList->GetCount() > 0) {
        CMessageItemBase* row = RowAt(m_pList, 0);
        if (!row) {
            m_pList->RemoveAt(0);
            continue;
        }
        const int kind = row->GetItemKind();
        const bool always = kind == 8 || kind == 2 || kind == 10 || kind == 11;
        if (!always && row->GetThreadValue() > *time) break;
        // The panel forgets a divider it keeps before the row can go.
        if (dynamic_cast<CSystemMsgItemUI*>(row) && row->GetMessageState() == 4)
            panel->OnDateDividerRemoved(row, m_pList);
        if (!m_pAddMessageHandler->RemoveItem(m_pList, row)) m_pList->RemoveAt(0);
    }
    panel->UpdateUnreadJumpButton(false);
    panel->RereadListState();
}

// Reactions show only in lists whose handler builds them, and only for
// the list's own session.
CMessageItemWithHeaderAndAvatar* CChatMessageListHelper::FindReactionsRow(const Text* sessionId,
                                                                         const Text* messageId) {
    if (!sessionId || !messageId || !SessionMatches(*sessionId) || !ShowsReactions()) return nullptr;
    return dynamic_cast<CMessageItemWithHeaderAndAvatar*>(FindMessageItem(*messageId));
}

bool CChatMessageListHelper::ShowsReactions() const {
    return m_pAddMessageHandler && m_pAddMessageHandler->GetBuildReactions();
}

void CChatMessageListHelper::OnReactionsToggled(const Text* sessionId, const Text* messageId, INT_PTR flag) {
    if (CMessageItemWithHeaderAndAvatar* row = FindReactionsRow(sessionId, messageId))
        row->RefreshReactionsRow(flag == 0 ? 1 : 0);
}

void CChatMessageListHelper::OnReactionsChanged(const Text* sessionId, const Text* messageId) {
    CMessageItemWithHeaderAndAvatar* row = FindReactionsRow(sessionId, messageId);
    if (!row) return;
    row->EnsureReactionsRow();
    row->GetReactionManager().ForceRefreshReactions();
}

void CChatMessageListHelper::OnReactorsArrived(const Text* sessionId, const Text* messageId, const Text* emoji) {
    CMessageItemWithHeaderAndAvatar* row = FindReactionsRow(sessionId, messageId);
    if (row && emoji) row->RefreshReactorsTooltip(*emoji);
}

void CChatMessageListHelper::OnSessionReactionsChanged(const Text* sessionId) {
    if (!sessionId || !SessionMatches(*sessionId) || !ShowsReactions() || !m_pList) return;
    for (int i = 0; i < m_pList->GetCount(); ++i) {
        auto* row = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(m_pList->GetItemAt(i));
        if (!row || row->GetSessionId() != *sessionId) continue;
        for (int c = 0, n = row->GetShownCommentCount(); c < n; ++c) {
            if (auto* comment = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(row->GetCommentItemAt(c)))
                comment->RefreshReactionsRow(1);
        }
        row->RefreshReactionsRow(0);
    }
}

bool CChatMessageListHelper::IsHeldBySession(const Text& sessionId, const Text& messageId) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    // A list of every session (the starred lists) holds no such messages.
    if (!messenger || m_sessionId.IsEmpty()) return false;
    std::map<Text, std::vector<Text>> held;
    messenger->GetMessageIdsBySession(held);
    for (const auto& session : held) {
        if (session.first.CompareNoCase(sessionId) != 0) continue;
        for (const Text& id : session.second)
            if (!(id != messageId)) return true;
    }
    return false;
}

void CChatMessageListHelper::EndInlineEdits() {
    for (int i = m_pList ? m_pList->GetCount() - 1 : -1; i >= 0; --i) {
        if (auto* text = dynamic_cast<CTextMsgItemUI*>(m_pList->GetItemAt(i))) text->EndInlineEdit();
    }
}

void CChatMessageListHelper::UpdateCommentInputButtons() {
    for (int i = 0; m_pList && i < m_pList->GetCount(); ++i) {
        auto* thread = dynamic_cast<CMessageThreadItem*>(m_pList->GetItemAt(i));
        if (thread && thread->GetCommentInput()) thread->GetCommentInput()->UpdateAttachButtons();
    }
}

void CChatMessageListHelper::RefreshCodeSnippets() {
    for (int i = 0; m_pList && i < m_pList->GetCount(); ++i) {
        if (auto* snippet = dynamic_cast<CCodeSnippetMsgItemUI*>(m_pList->GetItemAt(i)))
            snippet->LoadSnippet(false, CCodeSnippetMsgItemUI::kSnippetNormal);
    }
}

// A message whose content the list showed as a stand-in text became
// readable: the row of its real kind replaces the stand-in.
void CChatMessageListHelper::OnMessageContentAvailable(const ChatMessageItem* record) {
    if (!record || !SessionMatches(record->sessionId) || !m_pList || !m_pAddMessageHandler) return;
    auto* text = dynamic_cast<CTextMsgItemUI*>(FindMessageItem(record->messageId));
    if (!text) return;
    const int state = text->GetMessageState();
    if (record->type == kChatMessageCloudFile && state == 5) {
        m_pAddMessageHandler->RemoveMessage(m_pList, record->messageId, *record);
        m_pAddMessageHandler->AddMessage(*record, m_pList, false);
    } else if (StandsInFor(record->type, state)) {
        m_pAddMessageHandler->ReloadMessage(m_pList, *record);
    }
}

// The host's message-info service answered for a message: the text row
// waiting for that answer shows the message again once it is readable.
void CChatMessageListHelper::OnHostAnswerArrived(const UnsupportedMessageResult* answer) {
    CChatSessionService* service = GetChatSessionService();
    if (!answer || !SessionMatches(answer->sessionId) || !m_pAddMessageHandler || !m_pList || !service) return;
    auto* text = dynamic_cast<CTextMsgItemUI*>(FindMessageItem(answer->messageId));
    if (!text || text->GetHostInfoText().IsEmpty() || text->GetHostInfoText() != answer->extra) return;
    ChatMessageItem record;
    if (service->GetMessageItem(answer->sessionId, answer->messageId, record) && record.contentAvailable)
        m_pAddMessageHandler->ReloadMessage(m_pList, record);
}

void CChatMessageListHelper::OnMessageUnstarred(const Text* sessionId, const Text* messageId) {
    CChatSessionService* service = GetChatSessionService();
    if (!sessionId || !messageId || !SessionMatches(*sessionId) || !m_pAddMessageHandler || !service) return;
    SetSessionTimeMark(*sessionId, service, *messageId, 0);
    ChatMessageItem record;
    if (!service->GetMessageItem(*sessionId, *messageId, record)) return;
    if (FindMessageItem(*messageId)) m_pAddMessageHandler->ReloadMessage(m_pList, record);
}

// The unread replies of a thread changed: its row (the thread is keyed by
// its first message's server time) shows its newest replies.
void CChatMessageListHelper::OnThreadUnreadChanged(const Text& sessionId, int64_t threadKey) {
    if (!SessionMatches(sessionId) || !m_pAddMessageHandler || !m_pList) return;
    CMessageItemBase* row = m_pAddMessageHandler->FindItemByKey(sessionId, threadKey, m_pList);
    if (row && row->IsThreadItem()) RefreshThreadItem(sessionId, row->GetMessageId(), false);
}

// A message update for a media row goes to the handler of the row's kind.
bool CChatMessageListHelper::OnMediaMessageUpdated(CMessageItemBase* item, const ChatMessageItem& record,
                                                   INT_PTR result) {
    switch (item ? item->GetItemKind() : -1) {
    case kMessageItemFile: return OnFileMessageUpdated(item, record, result);
    case kMessageItemImage: return OnImageMessageUpdated(item, record, result);
    case kMessageItemGiphy: return OnGiphyMessageUpdated(item, record, result);
    case kMessageItemVoice: return OnVoiceMessageUpdated(item, record, result);
    case kMessageItemCodeSnippet:
        if (auto* snippet = dynamic_cast<CCodeSnippetMsgItemUI*>(item)) {
            snippet->SetEditedTime(record.editTime != 0 ? record.editTime : -1);
            const bool failed = record.state == MessageState::Undelivered;
            snippet->LoadSnippet(false, failed ? CCodeSnippetMsgItemUI::kSnippetSendFailed
                                               : CCodeSnippetMsgItemUI::kSnippetNormal);
            return true;
        }
        return false;
    default: return false;
    }
}

// Transfer records, progress and results reach the file or picture row of
// their message.
void CChatMessageListHelper::OnTransferRecord(const ChatMessageItem* record) {
    CMessageItemBase* item = record ? FindMessageItem(record->messageId) : nullptr;
    if (!item) return;
    if (item->GetItemKind() == kMessageItemFile) OnFileTransferRecord(item, *record);
    if (item->GetItemKind() == kMessageItemImage) OnImageTransferRecord(item, *record);
    // A snippet's download ended: its row unpacks what came, or fails.
    if (auto* snippet = dynamic_cast<CCodeSnippetMsgItemUI*>(item)) {
        snippet->LoadSnippet(false, record->state == 4 ? CCodeSnippetMsgItemUI::kSnippetSendFailed
                                                       : CCodeSnippetMsgItemUI::kSnippetNormal);
    }
}

void CChatMessageListHelper::OnTransferProgress(const ChatMessageItem* record, INT_PTR progress) {
    CMessageItemBase* item = record ? FindMessageItem(record->messageId) : nullptr;
    if (!item) return;
    if (item->GetItemKind() == kMessageItemFile) OnFileTransferProgress(item, *record, progress);
    if (item->GetItemKind() == kMessageItemImage) OnImageTransferProgress(item, *record, progress);
}

void CChatMessageListHelper::OnTransferResult(const ChatMessageItem* record, INT_PTR succeeded) {
    CMessageItemBase* item = record ? FindMessageItem(record->messageId) : nullptr;
    if (!item) return;
    if (item->GetItemKind() == kMessageItemFile) OnFileTransferResult(item, *record, succeeded != 0);
    if (item->GetItemKind() == kMessageItemImage) OnImageTransferResult(item, *record, succeeded != 0);
}
