#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"

namespace DuiLib {
class CControlUI;
}
class IAtListWndSink;
class CMessageLastReplyableItemOptions;
class SessionThreadUnreadCounter;
struct ChatMessageItem;

// The controller that shows one chat session on the chat page: a
// conversation, a global-directory page or a room-system page. The chat page
// and the chat UI manager find it by session id; callers that need what only
// a conversation has cast it further to CChatMsgController. Times are
// seconds since 1970; "int" answers are 0 for false or nothing done. The
// slot order is part of the interface.
class ISessionHost {
public:
    virtual ~ISessionHost() = default;

    // The session the host shows (empty until set).
    virtual void SetSessionId(const Cmm::CStringT<wchar_t>& sessionId) = 0;
    virtual Cmm::CStringT<wchar_t> GetSessionId() = 0;
    // The page starts or stops showing this session.
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;
    // When the host was last activated; when it was last seen (now while it
    // is the current session, else when it was left).
    virtual int64_t GetLastActivateTime() = 0;
    virtual int64_t GetLastViewTime() = 0;
    // Merges the thread unread counts and, when allowed and at the list's
    // end, lets the list mark what it shows as read.
    virtual void RefreshUnreadState(bool /*allowMarkRead*/) {}
    // The top-level window that shows the host, or null.
    virtual HWND GetHostWindow() = 0;

    // The message list: a copy of the record is added; removal by id
    // answers whether a message went.
    virtual int AddMessage(const ChatMessageItem& item) = 0;
    virtual int RemoveMessage(const Cmm::CStringT<wchar_t>& messageId) = 0;
    // Jumps to the message (mode 0-3); 1 when the jump was taken on.
    virtual int JumpToMessage(const ChatMessageItem& target, int mode) = 0;
    virtual int ClearMessages() = 0;
    // Reloads the newest page when the list has grown long.
    virtual int CompactIfLong() = 0;
    // Lays the list out again (closing the temporary context list when asked).
    virtual void RefreshMessageList(bool closeContextList) = 0;
    virtual int IsAtBottom() = 0;

    // The compose area: focus after 100 ms, focus test, text, send mode.
    virtual void FocusComposeBoxLater() = 0;
    virtual int IsComposeBoxFocused() = 0;
    virtual void SetComposeText(const Cmm::CStringT<wchar_t>& text) = 0;
    virtual void SetTextSendMode(int mode) = 0;
    // Marks the session read and refreshes the badges.
    virtual int MarkReadAndRefresh() = 0;
    // The peer's typing line (state 0..4).
    virtual int SetTypingState(int state) = 0;
    // The call state and call id; non-zero when something changed.
    virtual int SetCallState(int state, int64_t callId) = 0;
    virtual int64_t GetCallId() = 0;
    // Refresh after a session change of the given kind.
    virtual int OnSessionUpdated(int kind) = 0;
    // Sending: the text and its embedded objects go to the view's text send.
    virtual void SendTextMessage(const Cmm::CStringT<wchar_t>& text, INT_PTR objects) = 0;
    virtual void SendFile(const Cmm::CStringT<wchar_t>& /*path*/, const Cmm::CStringT<wchar_t>& /*threadId*/) {}
    virtual void SendImage(const Cmm::CStringT<wchar_t>& /*path*/, int /*value*/) {}
    virtual bool SendGif(const Cmm::CStringT<wchar_t>& /*gifId*/, int /*ignored*/,
                         const Cmm::CStringT<wchar_t>& /*threadId*/) {
        return false;
    }
    // Shows or hides the notice that replaces the compose area when posting
    // is not allowed.
    virtual void UpdateComposeRestriction() = 0;
    // Fills and shows the mention window; the number of candidates shown.
    virtual int ShowMentionList(const Cmm::CStringT<wchar_t>& typed, IAtListWndSink* sink) = 0;
    virtual int ShowChannelMentionList(const Cmm::CStringT<wchar_t>& typed, IAtListWndSink* sink) = 0;
    // The list item of a message, or null.
    virtual DuiLib::CControlUI* FindMessageItem(const Cmm::CStringT<wchar_t>& /*messageId*/) { return nullptr; }
    virtual void AdjustNewMessageDivider() = 0;
    // Reloads everything from the server.
    virtual void ReloadFromServer() {}
    // The session's thread unread counter, or null.
    virtual SessionThreadUnreadCounter* GetThreadUnreadCounter() { return nullptr; }
    virtual void ReloadThreadComments(const Cmm::CStringT<wchar_t>& /*threadId*/) {}
    // Plays a list animation (bit 0: the birthday one).
    virtual void PlayEmojiRain(int /*flags*/) {}
    // The options object of the last replyable item, or null.
    virtual CMessageLastReplyableItemOptions* GetLastReplyableOptions() { return nullptr; }
    // Starts a screenshot whose picture goes into the comment input of
    // `threadId`; non-zero when one started (none without a capture window).
    virtual int StartThreadScreenshot(int /*mode*/, const Cmm::CStringT<wchar_t>& /*threadId*/) { return 0; }
};
