#pragma once

#include "notification/SinkPayloads.h"

// The records the contacts page's own notifications carry (the messenger's
// directory events are bound in SinkPayloads.h).
// A contact menu asks for a new contact group: the contact's id and a text
// (either may be null).
VQ_NOTIFY_PAYLOAD(CreateCustomGroupRequested, NotifyText, NotifyText);
