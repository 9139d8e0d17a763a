#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Folder and account routines the engine shares. None writes error records;
// they report through results and the thread's last error.

// folder + one separator (unless empty or already ending in \ or /) + name,
// on the process heap (HeapFree), or null when empty or out of memory.
wchar_t* JoinPath(const wchar_t* folder, const wchar_t* name);
// The path exists and is a directory carrying a reparse point.
bool IsReparseDirectory(const wchar_t* path);
typedef bool (*FileTreeCallback)(const wchar_t* fullPath, const WIN32_FIND_DATAW* data, void* param);
// Calls `callback` for every file under `folder` and removes the folders on
// the way (a reparse point is removed, never followed).
bool ForEachFileInTree(const wchar_t* folder, FileTreeCallback callback, void* param);
// Deletes everything under `folder` and then the folder; the result is that
// of removing the folder. Links are removed, never followed; read-only
// items go too; paths of any length.
bool RemoveFilesUnderPath(const wchar_t* folder);
// Removes the file or folder tree at the absolute `path` with the walk
// above. True when nothing is left there (also when nothing was). A relative
// path or a drive root is refused (false, ERROR_INVALID_PARAMETER), so a
// removal never lands in the current folder.
bool RemoveTreeAt(const wchar_t* path);
// `path` in the "\\?\" form the file functions take beyond MAX_PATH, when
// it is absolute and that long; otherwise as given.
std::wstring ExtendedLengthPath(const std::wstring& path);
// Deletes `path`; a locked file is moved into the temp folder and deleted
// there, or else marked for deletion at the next start.
bool DeleteFileOrMoveToTemp(const wchar_t* path);
// "MZ", and "PE\0\0" at the offset stored at byte 60.
bool IsPortableExecutable(const wchar_t* path);
// The same test on a file's bytes in memory.
bool IsPortableExecutableImage(const unsigned char* data, size_t size);
// The signed-in user's account has administrator privilege (Netapi32).
bool IsCurrentUserAdmin();
// Removes `folder` and all below it breadth-first, going on past failures;
// paths of any length. False only for a missing argument.
bool RemoveFolderTree(const wchar_t* folder);

// One item under a listed folder: its path relative to that folder.
struct TreeEntry {
    std::wstring path;
    DWORD attributes = 0;
};
// Everything under `folder`, each folder before what it holds. Links are
// listed, never followed.
void ListTree(const std::wstring& folder, std::vector<TreeEntry>* out);
