#pragma once

#include <vector>

#include "chat/page/SessionThreadUnreadCounter.h"
#include "chat/services/CUnsupportMessagesHelper.h"
#include "chat/services/ChatEventRecords.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/ChatNoticeRecords.h"
#include "host/IMessageTemplate.h"
#include "notification/SinkPayloads.h"

// The records the chat services raise with their notifications.
VQ_NOTIFY_PAYLOAD(MessagesSendState, NotifyNumberSlot, std::vector<ChatMessageRef>);
VQ_NOTIFY_PAYLOAD(AppNotificationToast, AppNotice, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(GiphySearchResult, GiphySearchResult, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(UnsupportedMessageAnswer, UnsupportedMessageResult, NotifyNumberSlot);

// The message events the message lists and the info panel follow.
struct ReactionToggleRecord;
VQ_NOTIFY_PAYLOAD(ReactionToggled, ReactionToggleRecord, NotifyNumberSlot);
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
// Session id and message (or thread) id.
VQ_NOTIFY_PAYLOAD(ReactionsChanged, NotifyText, NotifyText);
VQ_NOTIFY_PAYLOAD(ThreadDataChanged, NotifyText, NotifyText);
VQ_NOTIFY_PAYLOAD(MessageUnstarred, NotifyText, NotifyText);
VQ_NOTIFY_PAYLOAD(ThreadRepliesChanged, NotifyText, NotifyText);
// The host's template answers, relayed to the lists as they come.
VQ_NOTIFY_PAYLOAD(TemplateSelectAnswer, ns_qumo_messager::TemplateSelectAnswer, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TemplateFieldAnswer, ns_qumo_messager::TemplateFieldAnswer, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TemplateFieldClearedAnswer, ns_qumo_messager::TemplateFieldAnswer, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TemplateMessageRefreshed, ns_qumo_messager::TemplateMessageKey, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(TemplateMessageRemovedAnswer, ns_qumo_messager::TemplateMessageKey, NotifyNumberSlot);
// The presence subscriptions: a list of contact ids, with a flag or kind.
VQ_NOTIFY_PAYLOAD(SubscribePresence, NotifyTextList, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(PresenceSubscriptionControl, NotifyTextList, NotifyNumberSlot);
// The sink's thread events the lists hear under the codes above.
VQ_NOTIFY_PAYLOAD(ThreadValue, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(ThreadDataThird, NotifyText, NotifyText);
VQ_NOTIFY_PAYLOAD(ThreadStringList, NotifyText, NotifyText);
VQ_NOTIFY_PAYLOAD(ThreadStringListAll, NotifyText, NotifyText);
