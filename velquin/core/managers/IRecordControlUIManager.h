#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

// The recording-control manager as the sinks and dialog commands call it.
// Recording control comes with the meetings subsystem; until then these do
// nothing.
class IRecordControlUIManager {
public:
    virtual ~IRecordControlUIManager() = default;
    // Remembers the id of the last recording (decimal text; empty clears it).
    virtual void SetLastRecordItemId(const Cmm::CStringT<wchar_t>& /*id*/) {}
    // Starts converting recording `id`; `play` opens it afterwards.
    virtual void LaunchTranscoder(int64_t /*id*/, int /*play*/) {}
};
