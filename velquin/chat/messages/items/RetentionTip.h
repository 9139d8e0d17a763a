#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

struct HostRetentionRecord;

// The retention period the host messenger reports: three counts, read in
// this order (years, months, days).
struct MessageRetentionPeriod {
    int64_t first = 0;
    int64_t second = 0;
    int64_t third = 0;
};

// The record's three 64-bit counts (each two 32-bit halves, low first).
MessageRetentionPeriod RetentionPeriodFromRecord(const HostRetentionRecord& record);

// The unit type (1-6) and count the tip names: the first count when
// positive (5 for one, else 6), else a positive second (3 or 4), else a
// positive third (1 or 2); false when no count is positive.
bool ChooseRetentionUnit(const MessageRetentionPeriod& period, int& unitType, int64_t& count);

// The tip for `mode` (1 conversation messages, 2 and 3 the shared-files
// window's lists; empty for any other): the unit's string filled with the
// mode's subject, and for the plural types with the count.
Cmm::CStringT<wchar_t> FormatRetentionTip(int mode, int unitType, int64_t count);
