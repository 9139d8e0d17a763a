#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "chat/services/CChatFileTransferManager.h"
#include "chat/services/CNewAvatarHelper.h"
#include "chat/services/ChatHostSinks.h"
#include "chat/services/CAppTemplateMessageCallbackHelper.h"
#include "chat/services/CIMPresenceUIManager.h"
#include "chat/services/CUnsupportMessagesHelper.h"
#include "chat/services/UISubscribeMgr.h"

// The helpers the chat UI manager owns and starts with the chat. They come
// with their own parts of the chat services (worker thread, emoji sets,
// presence, file transfers, message callbacks, avatars, subscriptions);
// until then each keeps its place and does nothing.

// The module's one long-lived worker thread.
class ChatWorkerThread {
public:
    virtual ~ChatWorkerThread() = default;
    virtual void Start() {}
    // Stops the thread, waiting for it, and drops what is still queued.
    virtual void Stop() {}
};

// The emoji sets, the recent emoji and the skin tone.
class CEmojiHelper {
public:
    virtual ~CEmojiHelper() = default;
    // Starts loading the emoji sets on the worker thread.
    virtual void StartLoading() {}
};
// Writes the recent emoji, and the skin tone, to the emoji settings file.
inline void SaveRecentEmoji(CEmojiHelper* /*helper*/) {}
inline void SaveEmojiSkinTone(CEmojiHelper* /*helper*/) {}
// Makes `tone` the skin tone (user setting 146 written with `write`).
inline void SetEmojiSkinTone(const Cmm::CStringT<wchar_t>& /*tone*/, int /*write*/, CEmojiHelper* /*helper*/) {}
// The skin-tone text of table index 1-6; empty for any other index.
inline void SkinToneFromIndex(int /*index*/, Cmm::CStringT<wchar_t>& out) { out.Empty(); }
