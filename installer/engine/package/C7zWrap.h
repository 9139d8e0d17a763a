#pragma once
#include <windows.h>

extern "C" {
#include "7z.h"
#include "7zFile.h"
}

#include "ExtractedFiles.h"
#include "FolderStream.h"
#include "StdString.h"

namespace QumoInstaller {

// One 7z archive being extracted into a folder through the LZMA SDK. The
// extraction cache keeps the last decoded solid block for the next entries.
class C7zWrap {
public:
    C7zWrap(const wchar_t* source, const wchar_t* dest);
    virtual ~C7zWrap();
    C7zWrap(const C7zWrap&) = delete;
    C7zWrap& operator=(const C7zWrap&) = delete;

    // Opens the archive database; 0, 10100 or 10101.
    int OpenFile();
    UInt32 EntryCount() const { return m_opened ? m_db.db.NumFiles : 0; }
    // The entry's name from the archive (UTF-16), "/" turned into "\".
    CStdString EntryName(UInt32 index) const;
    bool IsDir(UInt32 index) const { return m_db.db.Files[index].IsDir != 0; }
    // Creates one folder level; an existing folder fails too.
    bool CreateDir(const wchar_t* fullName);
    // Decodes the entry through the cache; the SDK result (0 = success).
    SRes ExtractOneFile(UInt32 index);
    // Writes the decoded entry to `fullName`; 0 or a package result.
    int OutFile(UInt32 index, const wchar_t* fullName);

    // The whole loop: 0 or the first failure's code, in archive order.
    int ExtractAll();
    // Where ExtractAll notes each file it writes (borrowed; may be null).
    void SetRecord(CExtractedFiles* record) { m_record = record; }

private:
    int WriteEntry(UInt32 index, const wchar_t* fullName, const Byte* data, size_t size);
    int PrepareEntry(UInt32 index, UInt32 folder);

    CFolderStream m_stream;  // decodes the current block ahead of the writes
    bool m_streaming = false;
    UInt32 m_streamFolder = 0xFFFFFFFF;
    UInt32 m_folderCursor = 0;
    size_t m_folderOffset = 0;
    CStdString m_source;
    CStdString m_dest;
    CFileInStream m_file;
    CLookToRead m_look;
    CSzArEx m_db;
    ISzAlloc m_alloc;
    ISzAlloc m_allocTemp;
    bool m_fileOpen = false;
    bool m_opened = false;
    UInt32 m_blockIndex = 0xFFFFFFFF;  // no block cached
    Byte* m_outBuffer = nullptr;
    size_t m_outBufferSize = 0;
    size_t m_offset = 0;
    size_t m_outSize = 0;
    CExtractedFiles* m_record = nullptr;
};

// Extracts a 7z package into a folder.
class C7zPackageHepler {
public:
    virtual ~C7zPackageHepler() = default;
    // 0 on success, else a package result code. `record` (optional) learns
    // which files were written and which of them are program images.
    static int Extract7zFile(const wchar_t* archive, const wchar_t* dest, CExtractedFiles* record = nullptr);
};

}  // namespace QumoInstaller
