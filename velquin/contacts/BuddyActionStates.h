#pragma once

#include "Cmm/CmmString.h"

// Whether the action buttons offered for a person or a channel are shown and
// may be used. Each state function writes the pair (visible, enabled) and
// answers true; it answers false, leaving both outputs as the caller gave
// them, only when a service it needs is missing (the caller then keeps its
// own rule). They keep no state and read the host and the managers when
// called. UI thread only.

// The chat button of a contact.
bool GetBuddyChatActionState(bool& visible, bool& enabled, const Cmm::CStringT<wchar_t>& id);
// The meet button of a contact (whether it starts with video is the
// caller's: GetMeetingStartOption).
bool GetBuddyMeetActionState(bool& visible, bool& enabled, const Cmm::CStringT<wchar_t>& id);
// The call button of a conversation's header.
bool GetBuddyCallActionState(bool& visible, bool& enabled, const Cmm::CStringT<wchar_t>& id);
// The phone-call button of a contact.
bool GetBuddyPhoneActionState(bool& visible, bool& enabled, const Cmm::CStringT<wchar_t>& id);
// The text-message button of a contact.
bool GetBuddyPhoneNumberActionState(bool& visible, bool& enabled, const Cmm::CStringT<wchar_t>& id);
// The edit button of a channel: offered to those who manage it.
bool GetBuddySessionActionState(bool& visible, bool& enabled, const Cmm::CStringT<wchar_t>& groupId);
// The chat button of a channel or group; never false.
bool GetChatModeActionState(bool& visible, bool& enabled);
// The meet button of a channel or group.
bool GetChannelMeetActionState(bool& visible, bool& enabled);
// The add-contact action: both true when the session service would offer
// adding the person, both false otherwise; false only without the service.
bool GetBuddyAddContactState(const Cmm::CStringT<wchar_t>& id, bool& visible, bool& enabled);

// Whether meetings with the id (empty: any) start with video: the user's
// start-with-video option, 1 when the meeting options are missing.
int GetMeetingStartOption(const Cmm::CStringT<wchar_t>& id);
// The host's meeting state (0 none, 1 and 2 a meeting in progress); 0
// without the host's meeting interface.
int GetHostMeetingState();
// The host's meeting state is 2 with meeting sub-state 16: meeting
// actions are refused then, as in state 1.
bool IsMeetingStateTwoWithSubState16();

// The tooltip of a meet button by the host's meeting state: without a
// meeting, meet with or without video (`withVideo`); in a meeting (state 2,
// not in its sub-state 16), invite; otherwise none.
Cmm::CStringT<wchar_t> GetMeetButtonTooltip(bool withVideo);
