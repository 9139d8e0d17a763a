#pragma once

#include <vector>

#include "chat/services/ChatEventRecords.h"
#include "notification/SinkPayloads.h"

// The records the chat services raise with their notifications.
VQ_NOTIFY_PAYLOAD(MessagesSendState, NotifyNumberSlot, std::vector<ChatMessageRef>);
