#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"

// Shared files as the chat views describe them. A file object is the host's
// (GetHostFileObjectById); none of these take it over.

// The display name of the file's owner; empty for a null object or an owner
// the messenger does not know.
Cmm::CStringT<wchar_t> GetFileOwnerName(void* fileObject);
// When the file was shared, in milliseconds. With an empty session id: the
// latest non-zero time of its shares, or its own time when it has none.
// Otherwise the time of its first share in that session (compared without
// case) or, for a one-to-one session, of a share with the user's own id. 0
// for a null object, without the messenger or its own-user object, or when
// no share matches.
int64_t GetFileShareTime(void* fileObject, const Cmm::CStringT<wchar_t>& sessionId);
// GetFileShareTime for many files of one session (a page of them): what
// every file's time needs of the messenger (the user's own id, whether the
// session is a group) is read once, when first needed. UI thread only; keep
// it no longer than the page.
class FileShareTimes {
public:
    explicit FileShareTimes(const Cmm::CStringT<wchar_t>& sessionId) : sessionId_(sessionId) {}
    // As GetFileShareTime (fileObject, sessionId).
    int64_t Of(void* fileObject);

private:
    Cmm::CStringT<wchar_t> sessionId_;
    Cmm::CStringT<wchar_t> myId_;
    bool myIdRead_ = false;
    int group_ = -1;  // not asked yet
};
// The conversations a shared file was shared in, as its shared-in menu
// lists them, and whether the file is the user's own (`mine`). The user's
// file: every conversation of its share list but contacts that keep out of
// share lists. Another's file: the groups of its list, and its owner where
// it was sent to the user directly (unless the owner keeps out). Sorted,
// each once. False, with `sessions` untouched, without the messenger, the
// user, the file or its share list.
bool CollectSharedSessions(const Cmm::CStringT<wchar_t>& fileId, std::vector<Cmm::CStringT<wchar_t>>& sessions,
                           bool& mine);
// Whether the user may manage the file in the session: it is the user's own
// file, or the user manages that (non-special) group. False when the file or
// the messenger is missing.
bool CanManageSharedFile(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& sessionId);
// Whether the host knows the file and keeps it as an image (kinds 1, 4, 5).
bool IsImageFileById(const Cmm::CStringT<wchar_t>& fileId);
// The same for a file object already in hand (false for null).
bool IsImageFileObject(void* fileObject);
// The file service's transfers of shared files, as the file rows' owner
// pages ask for them: a download to `path`, a thumbnail, the cancel of
// either. `requestId` receives the request's id. False without the file
// service or when it refused.
bool DownloadSharedFile(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& path,
                        Cmm::CStringT<wchar_t>& requestId);
bool RequestSharedFileThumbnail(const Cmm::CStringT<wchar_t>& fileId, Cmm::CStringT<wchar_t>& requestId);
bool CancelSharedFileRequest(const Cmm::CStringT<wchar_t>& requestId, const Cmm::CStringT<wchar_t>& fileId);

// The Win32 file calls of the emoji code.
// Opens a file to read (shared read, existing only); INVALID_HANDLE_VALUE on
// failure.
HANDLE OpenFileForRead(const wchar_t* path);
// One ReadFile of at most `count` bytes; the bytes read (0 for a count of 0
// or a failure).
DWORD ReadFileWhole(HANDLE file, void* buffer, DWORD count);
// The file's size; 0 when it cannot be read.
int64_t GetFileSize64(HANDLE file);

// A folder enumeration in progress (FindFirstFileW / FindNextFileW).
struct FindRecord {
    HANDLE handle = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW data = {};
};
// Ends the enumeration and marks the record closed (no handle, no name).
void CloseFind(FindRecord& record);
