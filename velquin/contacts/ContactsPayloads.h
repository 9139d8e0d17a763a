#pragma once

#include "notification/SinkPayloads.h"

// The records the messenger's directory events carry to the contacts page.
// Contact groups changed: their ids; one group changed: its id.
VQ_NOTIFY_PAYLOAD(GroupsChanged, NotifyTextList, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(GroupChanged, NotifyText, NotifyNumberSlot);
// Members added to or removed from a contact group: the group's id and the
// members' ids.
VQ_NOTIFY_PAYLOAD(ChatListReloadRequested, NotifyText, NotifyTextList);
VQ_NOTIFY_PAYLOAD(MembersRemovedFromGroup, NotifyText, NotifyTextList);
// A contact menu asks for a new contact group: the contact's id and a text
// (either may be null).
VQ_NOTIFY_PAYLOAD(CreateCustomGroupRequested, NotifyText, NotifyText);
