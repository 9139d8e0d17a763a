#pragma once
#include <windows.h>

// The file writes that can fail with a full disk go through here, so tests
// can make the n-th copy, folder creation or write fail with a chosen error
// (a full disk cannot be made on demand).
class IFileIo {
public:
    virtual ~IFileIo() = default;
    virtual BOOL Copy(const wchar_t* from, const wchar_t* to, BOOL failIfExists) = 0;
    // Moves a file or a folder; fails when the target exists (ERROR_ALREADY_EXISTS) or
    // lies on another volume (ERROR_NOT_SAME_DEVICE).
    virtual BOOL Move(const wchar_t* from, const wchar_t* to) = 0;
    virtual BOOL CreateFolder(const wchar_t* path) = 0;
    virtual BOOL Write(HANDLE file, const void* data, DWORD size, DWORD* written) = 0;
};

// The file I/O in use: the system's unless a test installed its own.
IFileIo* FileIo();
// Installs `io` (borrowed), or the system's again when null.
void SetFileIo(IFileIo* io);
