#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"

class SessionThreadUnreadCounter;
struct ChatMessageItem;

// One open conversation as the chat services reach it: a view of the chat
// page or of a docked-out window. The conversation views come with the chat
// page; until then a host is told things and does nothing with them.
class ISessionHost {
public:
    virtual ~ISessionHost() = default;
    // The session the host shows (set by the chat page when it opens it).
    virtual void SetSessionId(const Cmm::CStringT<wchar_t>& /*sessionId*/) {}
    virtual Cmm::CStringT<wchar_t> GetSessionId() { return Cmm::CStringT<wchar_t>(); }
    // The view becomes, or stops being, the current conversation.
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // When the user last worked in the view (seconds since 1970).
    virtual int64_t GetLastActiveTime() { return 0; }
    // The window that holds the view was activated (1) or deactivated (0).
    virtual void OnFrameActivated(int /*active*/) {}
    // The window a docked-out copy of the view is centred on.
    virtual HWND GetParentHwnd() { return nullptr; }
    // Scrolls the message list to the message.
    virtual void LocateMessage(const ChatMessageItem& /*item*/, int /*option*/) {}
    // The conversation's thread unread counter, or null.
    virtual SessionThreadUnreadCounter* GetThreadUnreadCounter() { return nullptr; }
    virtual void StartScreenshot(int /*mainFrameHidden*/, const Cmm::CStringT<wchar_t>& /*sessionId*/) {}
    // Whether the compose box has the focus; asks it to take the focus.
    virtual bool IsInputFocused() { return false; }
    virtual void FocusInput() {}

    // The message list: a copy of the record is added; removal by id.
    virtual void AddMessageItem(const ChatMessageItem& /*item*/) {}
    virtual void RemoveMessageItem(const Cmm::CStringT<wchar_t>& /*messageId*/) {}
    virtual void ClearMessageList() {}
    // Lays the list out again (1: at once).
    virtual void InvalidateMessageList(int /*relayout*/) {}
    // Asks the message list to drop what is off screen when it is long.
    virtual void TrimMessageList() {}

    // Refreshes the conversation by refresh kind, its header, its peer's
    // typing activity and presence.
    virtual void Refresh(int /*kind*/) {}
    virtual void RefreshSessionInfo() {}
    virtual void SetPeerActivity(int /*activity*/) {}
    virtual void OnPresenceUpdate(INT_PTR /*a*/, INT_PTR /*b*/) {}
    // The main frame switched to `page`.
    virtual void OnMainPageChanged(int /*page*/) {}
    // The meeting state the conversation shows (0 none, 1 starting, 2 in one).
    virtual void SetCallState(int /*state*/, int /*a*/, int /*b*/) {}
    // Starts the emoji rain over the message list.
    virtual void StartEmojiRain(int /*flags*/) {}
};
