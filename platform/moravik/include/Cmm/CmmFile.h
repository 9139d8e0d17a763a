#pragma once
#include <windows.h>

#include <cstdint>

#include "Cmm/MoravikApi.h"

namespace Cmm {

// A file handle that closes itself.
class MORAVIK_API CFile {
public:
    CFile();
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens an existing file for reading (shared read/write). False when it
    // cannot be opened; a file already open is closed first.
    bool OpenExisting(const wchar_t* path);
    // Creates (or truncates) a file for writing.
    bool CreateAlways(const wchar_t* path);
    // Reads up to `size` bytes; returns the number read (0 at end or error).
    uint32_t Read(void* buffer, uint32_t size);
    // Writes `size` bytes; returns the number written.
    uint32_t Write(const void* buffer, uint32_t size);
    int64_t GetSize() const;
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    void Close();

protected:
    HANDLE m_handle;
};

}  // namespace Cmm
