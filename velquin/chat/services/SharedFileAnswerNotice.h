#pragma once
// Notification 172 has two senders: the messenger sink's session-range
// events (a SessionRangeRecord) and the file service's answer to a page
// query that had more to come (a HostSharedFileAnswer). A receiver cannot
// tell the two apart by the value alone, so the file answer goes out only
// through SendSharedFileAnswer, and receivers read it only through
// SharedFileAnswerOf: a range record is never taken for an answer.
#include <windows.h>

#include <cstdint>

#include "host/HostServices.h"

// Sends 172 with the host's status as data (0: the page arrived) and the
// answer as value. The answer is borrowed for the call only.
void SendSharedFileAnswer(int32_t status, const HostSharedFileAnswer& answer);

// The answer a 172 value carries; null when the value is anything else (a
// range record, 0, or an answer no longer being sent).
const HostSharedFileAnswer* SharedFileAnswerOf(INT_PTR value);
