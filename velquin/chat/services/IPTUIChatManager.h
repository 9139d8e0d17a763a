#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"

class CIMPresenceUIManager;
class ISessionService;
class IPTUIChatDataManager;
class CChatFileTransferManager;
class IPTUIChatCallbackManager;
class ISessionHost;
struct ChatMessageItem;

// The chat UI manager as the registry hands it out: the one place that
// knows the current conversation, the open conversation views and the
// docked-out windows. S is a session id. UI thread only.
class IPTUIChatManager {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    virtual ~IPTUIChatManager() = default;
    // The owned sub-managers; never null while the manager lives.
    virtual CIMPresenceUIManager* GetPresenceManager() { return nullptr; }
    virtual ISessionService* GetSessionService() { return nullptr; }
    virtual IPTUIChatDataManager* GetDataManager() { return nullptr; }
    virtual CChatFileTransferManager* GetFileTransferManager() { return nullptr; }
    virtual IPTUIChatCallbackManager* GetCallbackManager() { return nullptr; }

    // S is the current conversation (exact comparison), is docked out, has
    // a view in the chat page or a window, has a row in the session list.
    virtual bool IsCurrentSession(const WideText& /*sessionId*/) { return false; }
    virtual bool IsDockedOut(const WideText& /*sessionId*/) { return false; }
    virtual bool IsSessionOpen(const WideText& /*sessionId*/) { return false; }
    virtual bool IsSessionListed(const WideText& /*sessionId*/) { return false; }
    // Shows S in the session list (selected with `select`); 1 when the list
    // exists, 0 for a refused session.
    virtual bool RevealSession(const WideText& /*sessionId*/, int /*select*/) { return false; }
    // The host of S's view (in its docked-out window when it has one); null
    // when S is not open.
    virtual ISessionHost* GetSessionHost(const WideText& /*sessionId*/) { return nullptr; }
    // Opens S's view and makes it current (special ids show their special
    // views); the view's host, or null when S was refused or not opened.
    virtual ISessionHost* OpenSessionActivated(const WideText& /*sessionId*/) { return nullptr; }
    virtual ISessionHost* OpenSession(const WideText& /*sessionId*/, int /*activate*/) { return nullptr; }
    virtual ISessionHost* GetActiveSessionHost() { return nullptr; }
    virtual WideText GetCurrentSessionId() { return WideText(); }
    // The open views' ids in page order, then the docked-out ones.
    virtual void GetOpenSessionIds(std::vector<WideText>& /*out*/) {}
    // The ids of the session list's rows.
    virtual void GetListedSessionIds(std::vector<WideText>& /*out*/) {}
    // Refreshes S's row and view by refresh kind; 0 for an empty id or
    // without page or service.
    virtual bool UpdateSession(const WideText& /*sessionId*/, int /*kind*/) { return false; }
    virtual bool IsSystemNotificationSession(const WideText& /*sessionId*/) { return false; }
    virtual bool UpdateListedSession(const WideText& /*sessionId*/, int /*kind*/) { return false; }
    virtual int UpdateAllSessions(int /*kind*/) { return 0; }
    // What the toasts ask: S's unread count (0 or less: read), the system
    // notifications' unread count, whether the system notification panel
    // shows, and whether S is an app (robot) sender.
    virtual int GetSessionUnreadCount(const WideText& /*sessionId*/) { return 0; }
    virtual int GetSystemNotificationUnreadCount() { return 0; }
    virtual bool HasSystemNotificationPanel() { return false; }
    virtual bool IsAppSender(const WideText& /*id*/) { return false; }
    // Keeps a cancelled or missed call in the chat (the meeting state then,
    // the call's number, the caller's id); false when not recorded.
    virtual bool RecordCallInChat(int /*meetingState*/, int64_t /*meetingNumber*/, const WideText& /*callerId*/) {
        return false;
    }
    // Closes S's view or docked-out window; removes S from the list and
    // closes its view (RemoveSession).
    virtual bool CloseSession(const WideText& /*sessionId*/) { return false; }
    virtual bool RemoveSession(const WideText& /*sessionId*/, int /*listFlag*/, int /*value*/) { return false; }
    // Pops S's view out into its own window, and puts it back.
    virtual bool DockOutSession(const WideText& /*sessionId*/) { return false; }
    virtual bool DockInSession(const WideText& /*sessionId*/) { return false; }
    virtual bool HasChatPage() { return false; }
    // Flashes S's docked-out window while it has unread messages.
    virtual bool FlashSessionWindow(const WideText& /*sessionId*/) { return false; }
    // The host of the conversation that has the keyboard focus.
    virtual ISessionHost* GetFocusedSessionHost() { return nullptr; }

    // Unread counts: over every messenger session (docked-out ones skipped
    // with `skipDockedOut`), and of one session; mentions included.
    virtual int GetTotalUnreadCount(int /*kind*/, int /*skipDockedOut*/) { return 0; }
    virtual int GetUnreadCount(const WideText& /*sessionId*/, int /*kind*/) { return 0; }
    // The badge text of a count ("" for 0, "99+" from 100); the count shown.
    virtual int FormatBadgeCount(int /*count*/, WideText& /*out*/) { return 0; }
    virtual int GetSystemNotificationBadgeCount(int /*fromEntries*/) { return 0; }

    // The special views; non-zero when shown.
    virtual bool ShowNewChat(int /*activate*/) { return false; }
    virtual bool CloseNewChat() { return false; }
    virtual bool ShowStarredMessages(int /*activate*/) { return false; }
    virtual bool ShowAllFiles(int /*activate*/) { return false; }
    virtual bool ShowSystemNotifications(int /*activate*/) { return false; }
    virtual bool CloseSystemNotifications() { return false; }
    virtual int RemoveSystemNotificationView() { return 0; }
    virtual bool RefreshSystemNotificationEntry() { return false; }
    virtual int ClearPendingChatNotice() { return 0; }

    // Whether the user can see S now (most of its window is uncovered).
    virtual bool IsSessionVisibleToUser(const WideText& /*sessionId*/) { return false; }
    // No messenger, or chat is switched off (chat mode 2).
    virtual bool IsChatUnavailable() { return false; }
    // 1 chat available, 2 limited, 3 not available.
    virtual int GetChatAvailability() { return 0; }
    // The mode the avatars of people take now (CNewAvatarUI::SetAvatarMode):
    // 1, their hover and click show profile cards, while chat is available;
    // 0 otherwise.
    virtual int GetAvatarMode() { return 0; }
    // The unread contact requests of `kind` (1: received ones waiting for an
    // answer), each party counted once.
    virtual int GetUnreadRequestCount(int /*kind*/) { return 0; }
    // Opens the message's conversation and scrolls to the message.
    virtual bool OpenSessionForMessage(const ChatMessageItem& /*item*/) { return false; }
    virtual void Reserved(INT_PTR /*a*/, INT_PTR /*b*/, INT_PTR /*c*/) {}

    // Voice messages and the new-message sound.
    virtual int PlayVoiceMessage(const WideText& /*sessionId*/, const WideText& /*messageId*/) { return 0; }
    virtual bool StopVoiceMessage(const WideText& /*sessionId*/, const WideText& /*messageId*/) { return false; }
    virtual bool OnVoicePlaybackEvent(int /*error*/, int /*state*/, int /*playId*/) { return false; }
    virtual bool PlayIncomingMessageSound() { return false; }
    virtual int GetAccountChatSetting() { return 0; }

    // Also reached from the module core.
    // The conversation of S in place of the new-chat composer.
    virtual void OpenChatSession(const WideText& /*sessionId*/) {}
    // A device event of the meeting process (three values).
    virtual void OnDeviceEvent(int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) {}
    // Refreshes the public-room list for a channel the user joined
    // (`option` 1: from the public-room search).
    virtual void RefreshRoomList(const WideText& /*channelId*/, int /*option*/) {}
};
