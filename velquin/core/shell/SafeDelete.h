#pragma once

#include "Cmm/CmmString.h"

// Deletes the file at `path` only when Moravik's safe-path check accepts the
// path; the result of DeleteFileW, else false (nothing is touched).
bool DeleteFileIfSafePath(const Cmm::CStringT<wchar_t>& path);
