#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "chat/services/CEmojiHelper.h"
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

// Downloads of chat files, reported by the host's file-transfer service.
class CChatFileTransferManager : public IFileTransferSink {
public:
    // Cancels every transfer it tracks.
    virtual void CancelAll() {}
    // A download of `id` finished, progressed or failed; ids it does not
    // hold are ignored.
    virtual void OnDownloadFinished(const Cmm::CStringT<wchar_t>& /*id*/, int /*result*/) {}
    virtual void OnDownloadProgress(const Cmm::CStringT<wchar_t>& /*id*/, int /*a*/, int /*b*/, int /*c*/) {}
    virtual void OnDownloadFailed(const Cmm::CStringT<wchar_t>& /*id*/) {}
};

// The sinks of app-template and unsupported messages.
class CAppTemplateMessageCallbackHelper : public IAppTemplateMessageSink {};
class CUnsupportMessagesHelper : public IUnsupportedMessageSink {};

// Shows profile cards when the mouse rests on an avatar.
class CNewAvatarHelper {
public:
    virtual ~CNewAvatarHelper() = default;
};

// Keeps the presence subscriptions of the listed buddies.
class UISubscribeMgr {
public:
    // The one manager, made on first use.
    static UISubscribeMgr& GetInstance() {
        static UISubscribeMgr manager;
        return manager;
    }
};
