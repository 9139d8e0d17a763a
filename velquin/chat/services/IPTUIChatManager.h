#pragma once

class IPTUIIMPresenceManager;
class ISessionService;
class IPTUIChatDataManager;

// The chat UI manager as the registry hands it out.
class IPTUIChatManager {
public:
    virtual ~IPTUIChatManager() = default;
    // The instant-messaging presence manager, or null.
    virtual IPTUIIMPresenceManager* GetIMPresenceManager() = 0;
    // The chat session service, or null.
    virtual ISessionService* GetSessionService() = 0;
    // The chat data manager, or null.
    virtual IPTUIChatDataManager* GetChatDataManager() = 0;
    // 1 when the host messenger is missing or in mode 2, else 0.
    virtual int IsMessengerUnavailable() = 0;
    // Opens the chat of `sessionId` (comes with the chat windows).
    virtual void OpenChat(const wchar_t* /*sessionId*/, int /*activate*/, int /*option*/) {}
};
