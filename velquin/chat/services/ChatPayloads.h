#pragma once

#include <map>
#include <vector>

#include "chat/page/SessionThreadUnreadCounter.h"
#include "chat/services/CUnsupportMessagesHelper.h"
#include "chat/services/ChatEventRecords.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/ChatNoticeRecords.h"
#include "chat/services/ChatSessionRecords.h"
#include "chat/services/EmojiPackageProgressRecord.h"
#include "host/IMessageTemplate.h"
#include "notification/SinkPayloads.h"

// The records the chat services raise with their notifications.
VQ_NOTIFY_PAYLOAD(EmojiPackageProgress, EmojiPackageProgressRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(MessagesSendState, NotifyNumberSlot, std::vector<ChatMessageRef>);
VQ_NOTIFY_PAYLOAD(AppNotificationToast, AppNotice, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(GiphySearchResult, GiphySearchResult, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(UnsupportedMessageAnswer, UnsupportedMessageResult, NotifyNumberSlot);

// A sender's message notice closed: the notice's id and the closing notice.
class CQUIWindowBaseImpl;
VQ_NOTIFY_PAYLOAD(SenderNoticeClosed, NotifyText, CQUIWindowBaseImpl);

// The message events the message lists and the info panel follow.
// A reaction toggled: {session id, message id, empty}; the sink's thread pair
// carries the same record and is relayed under this code.
VQ_NOTIFY_PAYLOAD(ReactionToggled, ThreadPairNotice, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(ThreadPair, ThreadPairNotice, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TransferProgress, ChatMessageItem, TextPairValuesRecord);
VQ_NOTIFY_PAYLOAD(ThreadCommentChanged, ChatMessageItem, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(MessageRemoved, NotifyText, NotifyText);
VQ_NOTIFY_PAYLOAD(PictureState, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(MessageUpdated, ChatMessageItem, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(MessageEditedItem, ChatMessageItem, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(GiphyDownloadedItem, GiphyDownloadEvent, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(SenderChanged, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(StarredContactsChanged, StringSetRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TransferRecord, ChatMessageItem, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TransferResult, ChatMessageItem, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(MessageContentRefreshed, ChatMessageItem, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(MessageContentAvailable, ChatMessageItem, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(VoiceStopped, NotifyText, NotifyText);
VQ_NOTIFY_PAYLOAD(HistoryTrimmed, NotifyText, int64_t);
VQ_NOTIFY_PAYLOAD(HostAnswerArrived, UnsupportedMessageResult, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(ThreadTexts, ThreadTextsNotice, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(SessionReactionsChanged, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(ThreadUnreadChanged, ThreadUnreadChange, NotifyNumberSlot);
// A session id.
VQ_NOTIFY_PAYLOAD(UnreadMarkToggled, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TextSent, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(SessionChanged, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(MessageSent, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(ChatTextScaleApplied, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(ChatFontReset, NotifyText, NotifyNumberSlot);
// A message's star changed: the message (none: many changed).
VQ_NOTIFY_PAYLOAD(StarredMessagesChanged, SessionTimeMarkRecord, NotifyNumberSlot);
// A starred-messages request's id and its answer: message ids per session.
using StarredMessageIds = std::map<NotifyText, NotifyTextList>;
VQ_NOTIFY_PAYLOAD(StarredMessagesFetched, NotifyText, StarredMessageIds);
VQ_NOTIFY_PAYLOAD(SessionOptionsChanged, NotifyText, NotifyNumberSlot);
// A short name or a tone, with whether the emoji was there before.
VQ_NOTIFY_PAYLOAD(RecentEmojiChanged, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(SkinToneChanged, NotifyText, NotifyNumberSlot);
// Session id and message (or thread) id.
VQ_NOTIFY_PAYLOAD(MessageResentItem, NotifyText, NotifyText);
VQ_NOTIFY_PAYLOAD(ReactionsChanged, NotifyText, NotifyText);
VQ_NOTIFY_PAYLOAD(ThreadDataChanged, NotifyText, NotifyText);
VQ_NOTIFY_PAYLOAD(MessageUnstarred, NotifyText, NotifyText);
VQ_NOTIFY_PAYLOAD(ThreadRepliesChanged, NotifyText, NotifyText);
// The host's template events (the message key, select and field answers
// with a success value) and the codes that relay them to the lists.
// The host's record of a changed template message or of an action's result,
// passed on and not read here.
struct UnreadTemplateRecord;
VQ_NOTIFY_PAYLOAD(TemplateMessageChanged, UnreadTemplateRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TemplateMessageAnswer, UnreadTemplateRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TemplateActionResult, UnreadTemplateRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TemplateActionAnswer, UnreadTemplateRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TemplateSelectChanged, ns_qumo_messager::TemplateSelectAnswer, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TemplateFieldChanged, ns_qumo_messager::TemplateFieldAnswer, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TemplateFieldCleared, ns_qumo_messager::TemplateFieldAnswer, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TemplateMessageRefresh, ns_qumo_messager::TemplateMessageKey, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TemplateMessageRemoved, ns_qumo_messager::TemplateMessageKey, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TemplateSelectAnswer, ns_qumo_messager::TemplateSelectAnswer, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TemplateFieldAnswer, ns_qumo_messager::TemplateFieldAnswer, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TemplateFieldClearedAnswer, ns_qumo_messager::TemplateFieldAnswer, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TemplateMessageRefreshed, ns_qumo_messager::TemplateMessageKey, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TemplateMessageRemovedAnswer, ns_qumo_messager::TemplateMessageKey, NotifyNumberSlot);
// The presence subscriptions: a list of contact ids, with a flag or kind.
VQ_NOTIFY_PAYLOAD(SubscribePresence, NotifyTextList, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(PresenceSubscriptionControl, NotifyTextList, NotifyNumberSlot);
// The sink's thread events the lists hear under the codes above.
VQ_NOTIFY_PAYLOAD(SinkSessionReactionsChanged, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(SinkThreadDataChanged, NotifyText, NotifyText);
VQ_NOTIFY_PAYLOAD(SinkMessageReactionsChanged, NotifyText, NotifyText);
VQ_NOTIFY_PAYLOAD(ThreadStringListAll, NotifyText, NotifyText);
