#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

// The chat time text of a time in milliseconds: what FormatMessageTime
// gives for the whole seconds of it.
Cmm::CStringT<wchar_t> FormatMessageTimeMs(int64_t milliseconds);
