#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

class IPTUIIMPresenceManager;
class ISessionService;
class IPTUIChatDataManager;
class CChatMsgController;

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
    // Opens the chat view of a session.
    virtual void OpenChatSession(const Cmm::CStringT<wchar_t>& /*sessionId*/) {}
    // Whether the session is the one shown now, and whether its chat is open.
    virtual bool IsCurrentSession(const Cmm::CStringT<wchar_t>& /*sessionId*/) { return false; }
    virtual bool IsSessionOpen(const Cmm::CStringT<wchar_t>& /*sessionId*/) { return false; }
    // The conversation's session host, null when the session is not open.
    virtual CChatMsgController* GetSessionHost(const Cmm::CStringT<wchar_t>& /*sessionId*/) { return nullptr; }
    // A device event of the meeting process (three values).
    virtual void OnDeviceEvent(int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) {}
    // Refreshes the public-room list for a search value (`option` 1: from a
    // finished search).
    virtual void RefreshRoomList(int32_t /*value*/, int /*option*/) {}
};
