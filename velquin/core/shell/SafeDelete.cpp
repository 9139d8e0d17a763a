#include "shell/SafeDelete.h"

#include <windows.h>

#include "Cmm/CmmFileName.h"

bool DeleteFileIfSafePath(const Cmm::CStringT<wchar_t>& path) {
    if (path.IsEmpty() || !Cmm::IsSafePath(path.c_str())) return false;
    return ::DeleteFileW(path.c_str()) != FALSE;
}
