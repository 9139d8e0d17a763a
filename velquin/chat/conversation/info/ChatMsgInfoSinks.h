#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"

// What the info side panel's rows tell their controller. Each row holds
// borrowed pointers to the sinks its controller gave it.

// A section header was clicked (its section kind).
class IChatMsgInfoClassifiedTagItemSink {
public:
    virtual ~IChatMsgInfoClassifiedTagItemSink() = default;
    virtual void OnSectionHeaderClicked(int kind) = 0;
};

// A member row's actions, in slot order; the fourth and sixth keep the
// defaults.
class IChatMsgInfoGroupMemberItemSink {
public:
    using Text = Cmm::CStringT<wchar_t>;
    virtual ~IChatMsgInfoGroupMemberItemSink() = default;
    virtual void OnMemberClicked(const Text& id) = 0;
    virtual void OpenMemberChat(const Text& id) = 0;
    virtual void StartMeetingWithMember(const Text& id) = 0;
    virtual void CallMember(const Text& id) = 0;
    virtual void OnMemberReserved(const Text& /*id*/) {}
    virtual void ShowMemberMenu(const Text& id, POINT position) = 0;
    virtual void OnMemberReservedB(const Text& /*id*/) {}
};

// The notification-settings row: a radio choice (1-3) and its check box.
class IChatMsgInfoNotificationsItemSink {
public:
    virtual ~IChatMsgInfoNotificationsItemSink() = default;
    virtual void OnNotificationChoice(int choice) = 0;
    virtual void OnNotificationOptionChecked(int state) = 0;
};

// A more-option row was clicked (its option code).
class IChatMsgInfoMoreOptionItemSink {
public:
    virtual ~IChatMsgInfoMoreOptionItemSink() = default;
    virtual void OnMoreOption(int code) = 0;
};

// A view-all row was clicked (its section kind).
class IChatMsgInfoViewAllItemSink {
public:
    virtual ~IChatMsgInfoViewAllItemSink() = default;
    virtual void OnViewAll(int kind) = 0;
};

// Keys and focus reported by the rows' accessibility objects.
class IChatMsgInfoAccEventSink {
public:
    virtual ~IChatMsgInfoAccEventSink() = default;
    // Non-zero when the key was handled.
    virtual int OnAccKey(int key, int rowIndex) = 0;
    virtual void OnAccFocus(int what) = 0;
};

// A panel that can share files: the rows of shared files and images, and
// the all-files page. Slots 1-4 keep the defaults.
class ISharePanel {
public:
    using Text = Cmm::CStringT<wchar_t>;
    virtual ~ISharePanel() = default;
    virtual void OnShareSlot1() {}
    virtual void OnShareSlot2() {}
    virtual void OnShareSlot3() {}
    virtual void OnShareSlot4() {}
    // Shares the file of a host record to the panel's conversation.
    virtual void ShareFileHere(const void* fileRecord) = 0;
    // Offers the file to other conversations.
    virtual void ShareFileElsewhere(const Text& fileId) = 0;
    // Passed through to the host's file service; 0 without it.
    virtual INT_PTR PassFileCommandA(const Text& fileId, const Text& second, int value) = 0;
    virtual INT_PTR PassFileCommandB(const Text& fileId, const Text& second) = 0;
};
