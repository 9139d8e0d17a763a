#pragma once

#include <vector>

#include "chat/services/CUnsupportMessagesHelper.h"
#include "chat/services/ChatEventRecords.h"
#include "chat/services/ChatNoticeRecords.h"
#include "notification/SinkPayloads.h"

// The records the chat services raise with their notifications.
VQ_NOTIFY_PAYLOAD(MessagesSendState, NotifyNumberSlot, std::vector<ChatMessageRef>);
VQ_NOTIFY_PAYLOAD(AppNotificationToast, AppNotice, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(GiphySearchResult, GiphySearchResult, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(UnsupportedMessageAnswer, UnsupportedMessageResult, NotifyNumberSlot);
