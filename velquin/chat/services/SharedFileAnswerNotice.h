#pragma once
// Notification 172 has two senders: the messenger sink's session-range
// events and the file service's answer to a page query that had more to
// come. Both send a SessionRangeRecord; only the answer's points at the
// host's answer.
#include <windows.h>

#include <cstdint>

#include "host/HostServices.h"

// Sends 172 with the host's status as data (0: the page arrived) and a range
// record pointing at the answer as value. The answer is borrowed for the
// call only.
void SendSharedFileAnswer(int32_t status, const HostSharedFileAnswer& answer);

// The answer a delivery of 172 carries; null for a range event without one.
const HostSharedFileAnswer* SharedFileAnswerOf(UINT_PTR data, INT_PTR value);
