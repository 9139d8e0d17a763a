#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "chat/services/CChatFileTransferManager.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CNewAvatarHelper.h"
#include "sinks/ChatHostSinks.h"
#include "chat/services/ChatWorkerThread.h"
#include "chat/services/CAppTemplateMessageCallbackHelper.h"
#include "chat/services/CIMPresenceUIManager.h"
#include "chat/services/CUnsupportMessagesHelper.h"
#include "chat/services/UISubscribeMgr.h"

// The helpers the chat UI manager owns and starts with the chat (worker
// thread, emoji sets, presence, file transfers, message callbacks, avatars,
// subscriptions).
