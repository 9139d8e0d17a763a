#pragma once

#include <windows.h>

#include <cstdint>

// A small handle-based wrapper over minizip that lists the entries of a zip
// archive and extracts them under a base folder. Used by the emoji package
// download and the code-snippet archives. Not thread-safe per handle.

// Result codes. Every operation also stores its result as the last result.
enum : uint32_t {
    kZipOk = 0,
    kZipOpenFailed = 0x200,       // archive cannot be opened, is no zip, or the target cannot be created
    kZipWriteFailed = 0x400,      // writing the target file failed
    kZipBadLocalHeader = 0x700,   // the entry's local header cannot be read or disagrees with its record
    kZipBadExtraField = 0x800,    // the entry's local extra field cannot be read
    kZipPasswordFailed = 0x1000,  // the entry is encrypted and there is no password for it
    kZipBadArguments = 0x10000,   // null handle or record, entry index out of range, folder too long
    kZipWrongKind = 0x80000,      // the handle is not an archive opened for reading
    kZipBusy = 0x1000000,         // the object already has an archive or an entry open
    kZipReadFailed = 0x5000000,   // reading or inflating the entry failed or ended early
};

// One entry of an archive. In the summary (index -1) `index` is the number
// of entries and everything else is empty.
struct ZipEntryInfo {
    int32_t index;
    // UTF-16 name, cleaned of drive letters, leading separators and climbing
    // parts; empty when the name does not fit.
    wchar_t name[MAX_PATH];
    uint32_t attributes;  // FILE_ATTRIBUTE_* values
    FILETIME accessTime;
    FILETIME creationTime;
    FILETIME writeTime;
    uint32_t compressedSize;
    uint32_t size;
    // Nonzero when cleaning changed the archive's name: the entry was named
    // with a drive, a leading separator or a climbing part. A caller that
    // takes only plain names refuses it.
    uint32_t nameCleaned;
};

// The handle: kind 1 is an archive opened for reading; `object` is the
// wrapper's own state.
struct ZipHandle {
    int32_t kind;
    void* object;
};

// Opens an archive for reading; null when it cannot be opened or is no zip
// archive. The base folder starts as the current directory.
ZipHandle* OpenZipFile(const wchar_t* path);
// Sets the folder entries are extracted under ("\" is appended unless it
// ends in "\" or "/"). A folder that does not fit MAX_PATH is refused.
uint32_t SetUnzipBaseFolder(ZipHandle* handle, const wchar_t* folder);
// Fills `out` with entry `index` (-1: the summary). An index outside the
// entries gives kZipBadArguments, which ends a listing loop.
uint32_t GetZipItem(ZipHandle* handle, ZipEntryInfo* out, int index);
// Extracts entry `index` to `target` under the base folder; the result is
// the last result. A target that would lead outside the base folder (an
// absolute path, a drive, a ".." part) or that does not fit MAX_PATH is
// refused; a failed extraction leaves no file behind.
void UnzipZipItem(ZipHandle* handle, int index, const wchar_t* target);
// Closes the archive and frees the handle.
uint32_t CloseZipFile(ZipHandle* handle);
// The result of the last operation.
uint32_t GetLastZipResult();
