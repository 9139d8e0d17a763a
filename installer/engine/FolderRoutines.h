#pragma once
#include <windows.h>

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
// of removing the folder.
bool RemoveFilesUnderPath(const wchar_t* folder);
// Deletes `path`; a locked file is moved into the temp folder and deleted
// there, or else marked for deletion at the next start.
bool DeleteFileOrMoveToTemp(const wchar_t* path);
// "MZ", and "PE\0\0" at the offset stored at byte 60.
bool IsPortableExecutable(const wchar_t* path);
// The signed-in user's account has administrator privilege (Netapi32).
bool IsCurrentUserAdmin();
// Removes `folder` and all below it breadth-first, going on past failures;
// paths of any length. False only for a missing argument.
bool RemoveFolderTree(const wchar_t* folder);
