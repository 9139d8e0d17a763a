#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "chat/services/CChatFileTransferManager.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CNewAvatarHelper.h"
#include "chat/services/ChatHostSinks.h"
#include "chat/services/ChatWorkerThread.h"
#include "chat/services/IPTUIIMPresenceManager.h"

// The helpers the chat UI manager owns and starts with the chat. They come
// with their own parts of the chat services (worker thread, emoji sets,
// presence, file transfers, message callbacks, avatars, subscriptions);
// until then each keeps its place and does nothing.

// The instant-messaging presence of buddies.
class CIMPresenceUIManager : public IPTUIIMPresenceManager {
public:
    int GetPresenceState(const int32_t (&)[2]) override { return -1; }
    Cmm::CStringT<wchar_t> GetPresenceText(int) override { return Cmm::CStringT<wchar_t>(); }
};

// The sinks of app-template and unsupported messages.
class CAppTemplateMessageCallbackHelper : public IAppTemplateMessageSink {};
class CUnsupportMessagesHelper : public IUnsupportedMessageSink {};

// Keeps the presence subscriptions of the listed buddies.
class UISubscribeMgr {
public:
    // The one manager, made on first use.
    static UISubscribeMgr& GetInstance() {
        static UISubscribeMgr manager;
        return manager;
    }
};
