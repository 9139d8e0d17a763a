#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

// When a host file object (from GetHostFileObjectById) was shared, in
// milliseconds: with an empty key the latest of its shares (its own time
// when it has none), else the time of its share in the session named by the
// key. 0 without object, messenger or file service.
int64_t GetSessionLatestTime(void* fileObject, const Cmm::CStringT<wchar_t>& key);
