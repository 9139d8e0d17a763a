#include "Cmm/CmmFileFind.h"

#include <string>

namespace {

bool IsDotEntry(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

void Fill(const WIN32_FIND_DATAW& found, cmm_fs_find_data* out) {
    lstrcpynW(out->name, found.cFileName, MAX_PATH);
    out->attributes = found.dwFileAttributes;
    out->size = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    ? 0
                    : (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
}

// Moves on past "." and ".."; false at the end.
bool SkipDots(HANDLE find, WIN32_FIND_DATAW& found) {
    while (IsDotEntry(found.cFileName)) {
        if (!FindNextFileW(find, &found)) return false;
    }
    return true;
}

}  // namespace

void* cmm_fs_find_first(const wchar_t* folder, cmm_fs_find_data* out) {
    if (!folder || !*folder || !out) return nullptr;
    std::wstring pattern(folder);
    if (pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found = {};
    HANDLE find = FindFirstFileW(pattern.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return nullptr;
    if (!SkipDots(find, found)) {
        FindClose(find);
        return nullptr;
    }
    Fill(found, out);
    return find;
}

int cmm_fs_find_next(void* handle, cmm_fs_find_data* out) {
    if (!handle || !out) return 0;
    WIN32_FIND_DATAW found = {};
    if (!FindNextFileW(static_cast<HANDLE>(handle), &found) || !SkipDots(static_cast<HANDLE>(handle), found)) return 0;
    Fill(found, out);
    return 1;
}

void cmm_fs_find_close(void* handle) {
    if (handle) FindClose(static_cast<HANDLE>(handle));
}
