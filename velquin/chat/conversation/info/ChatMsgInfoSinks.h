#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"

// What the info side panel's rows tell their controller. Each row holds
// borrowed pointers to the sinks its controller gave it.

// A section header was clicked (its section).
class IChatMsgInfoClassifiedTagItemSink {
public:
    virtual ~IChatMsgInfoClassifiedTagItemSink() = default;
    virtual void OnClassifiedTagClicked(int section) = 0;
};

// A member row's actions, in slot order; each gets the row's member id.
class IChatMsgInfoGroupMemberItemSink {
public:
    using Text = Cmm::CStringT<wchar_t>;
    virtual ~IChatMsgInfoGroupMemberItemSink() = default;
    // The row itself (click, space or return).
    virtual void OnMemberItemClicked(const Text& id) = 0;
    virtual void OnChatClicked(const Text& id) = 0;
    virtual void OnMeetClicked(const Text& id) = 0;
    virtual void OnPhoneClicked(const Text& id) = 0;
    virtual void OnAddContactClicked(const Text& id) = 0;
    // The more button, at its anchor point in screen coordinates.
    virtual void OnMoreClicked(const Text& id, POINT position) = 0;
    // While a context menu shows, hovering leaves the selection alone.
    virtual bool IsContextMenuShowing() = 0;
};

// The notification-settings row: the level (1 all messages, 2 private
// messages, 3 nothing) and the unread-badge check box.
class IChatMsgInfoNotificationsItemSink {
public:
    virtual ~IChatMsgInfoNotificationsItemSink() = default;
    virtual void OnNotifyLevelChanged(int level) = 0;
    virtual void OnShowUnreadBadgeChanged(bool checked) = 0;
};

// A more-option row was clicked (its option type).
class IChatMsgInfoMoreOptionItemSink {
public:
    virtual ~IChatMsgInfoMoreOptionItemSink() = default;
    virtual void OnMoreOptionClicked(int type) = 0;
};

// A view-all row was clicked (its section).
class IChatMsgInfoViewAllItemSink {
public:
    virtual ~IChatMsgInfoViewAllItemSink() = default;
    virtual void OnViewAllClicked(int section) = 0;
};

// Keys and focus changes of the rows.
class IChatMsgInfoAccEventSink {
public:
    virtual ~IChatMsgInfoAccEventSink() = default;
    // A key went down on the row at `rowIndex` of the list; whether it was
    // handled.
    virtual bool OnItemKeyDown(wchar_t key, int rowIndex) = 0;
    virtual void OnItemFocusChanged(bool focused) = 0;
};

// The owner page of the shared-file rows and thumbnails (the info panel,
// the all-files page, the shared-files window): the file operations a row
// asks of it. Slots the rows never call keep empty defaults.
class ISharePanel {
public:
    using Text = Cmm::CStringT<wchar_t>;
    virtual ~ISharePanel() = default;
    virtual void OnShareSlot0() {}
    virtual void OnShareSlot1() {}
    // Cancels a running download or thumbnail request of the file; whether
    // it was cancelled.
    virtual bool CancelFileRequest(const Text& requestId, const Text& fileId) = 0;
    virtual void OnShareSlot3() {}
    virtual void OnShareSlot4() {}
    // Shares the file of a host record to the panel's conversation.
    virtual void ShareFileHere(const void* fileRecord) = 0;
    // Opens the window that shares the file to other conversations.
    virtual void ShareFile(const Text& fileId) = 0;
    // Starts downloading the file to `path`; `requestId` receives the
    // request's id. Whether the download started.
    virtual bool DownloadFile(const Text& fileId, const Text& path, Text& requestId) = 0;
    // Asks the host for the file's thumbnail; `requestId` receives the
    // request's id. Whether a request was made.
    virtual bool RequestThumbnail(const Text& fileId, Text& requestId) = 0;
    virtual void OnShareSlot9() {}
    // The file was removed from the session: the owner drops its row (not
    // within the row's own call: the row may still be running).
    virtual void OnFileRemovedFromSession(const Text& sessionId, const Text& fileId) = 0;
};
