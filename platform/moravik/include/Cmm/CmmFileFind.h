#pragma once
#include <windows.h>

#include <cstdint>

#include "Cmm/MoravikApi.h"

// Enumerates the entries of one folder, "." and ".." left out.
struct cmm_fs_find_data {
    wchar_t name[MAX_PATH];  // the entry's name, without its folder
    uint32_t attributes;     // FILE_ATTRIBUTE_* values
    uint64_t size;           // bytes (0 for folders)
};

// Opens `folder` (with or without its closing backslash) and fills `out`
// with its first entry; null when the folder cannot be read or is empty.
MORAVIK_API void* cmm_fs_find_first(const wchar_t* folder, cmm_fs_find_data* out);
// The next entry; 0 when there is none. A null handle gives 0.
MORAVIK_API int cmm_fs_find_next(void* handle, cmm_fs_find_data* out);
// Ends an enumeration; null is ignored.
MORAVIK_API void cmm_fs_find_close(void* handle);
