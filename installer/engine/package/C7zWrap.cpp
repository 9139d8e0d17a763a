#include "C7zWrap.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

extern "C" {
#include "7zCrc.h"
}

#include "FolderRoutines.h"
#include "FileIo.h"
#include "InstallerLog.h"
#include "PackageCodes.h"
#include "PackageWriters.h"

namespace QumoInstaller {

namespace {

void* AllocMain(void*, size_t size) { return size ? malloc(size) : nullptr; }
void FreeMain(void*, void* p) { free(p); }

}  // namespace

C7zWrap::C7zWrap(const wchar_t* source, const wchar_t* dest) : m_source(source), m_dest(dest) {
    m_alloc.Alloc = AllocMain;
    m_alloc.Free = FreeMain;
    m_allocTemp = m_alloc;
    File_Construct(&m_file.file);
    SzArEx_Init(&m_db);
}

C7zWrap::~C7zWrap() {
    m_stream.Wait();  // the decoding thread uses the buffer and the file
    m_alloc.Free(&m_alloc, m_outBuffer);
    SzArEx_Free(&m_db, &m_alloc);
    if (m_fileOpen) File_Close(&m_file.file);
}

int C7zWrap::OpenFile() {
    if (m_source.IsEmpty()) {
        LogLine(LOG_ERROR) << "C7zWrap::OpenFile() source file is empty.";
        return kPkgEmptyPath;
    }
    WRes w = InFile_OpenW(&m_file.file, m_source.GetData());
    if (w != 0) {
        LogLine(LOG_ERROR) << "C7zWrap::OpenFile() invalid source file, filename:" << m_source
                           << ", 7z return error code = " << (long)w;
        return kPkgCannotOpen;
    }
    m_fileOpen = true;
    FileInStream_CreateVTable(&m_file);
    LookToRead_CreateVTable(&m_look, False);
    m_look.realStream = &m_file.s;
    LookToRead_Init(&m_look);
    CrcGenerateTable();
    SRes r = SzArEx_Open(&m_db, &m_look.s, &m_alloc, &m_allocTemp);
    if (r != SZ_OK) {
        LogLine(LOG_ERROR) << "C7zWrap::OpenFile() invalid source file, filename:" << m_source
                           << ", 7z return error code = " << (int)r;
        return kPkgCannotOpen;
    }
    m_opened = true;
    return kPkgOk;
}

CStdString C7zWrap::EntryName(UInt32 index) const {
    size_t len = SzArEx_GetFileNameUtf16(&m_db, index, nullptr);
    CStdString name;
    if (len == 0) return name;
    UInt16* buf = new (std::nothrow) UInt16[len];
    if (!buf) return name;
    SzArEx_GetFileNameUtf16(&m_db, index, buf);
    for (size_t i = 0; i < len; ++i)
        if (buf[i] == '/') buf[i] = '\\';
    name = reinterpret_cast<const wchar_t*>(buf);
    delete[] buf;
    return name;
}

bool C7zWrap::CreateDir(const wchar_t* fullName) { return FileIo()->CreateFolder(fullName) != FALSE; }

SRes C7zWrap::ExtractOneFile(UInt32 index) {
    return SzArEx_Extract(&m_db, &m_look.s, index, &m_blockIndex, &m_outBuffer, &m_outBufferSize, &m_offset,
                          &m_outSize, &m_alloc, &m_allocTemp);
}

int C7zWrap::OutFile(UInt32 index, const wchar_t* fullName) {
    return WriteEntry(index, fullName, m_outBuffer + m_offset, m_outSize);
}

int C7zWrap::WriteEntry(UInt32 index, const wchar_t* fullName, const Byte* data, size_t size) {
    // The archive's attributes are given at creation: setting them afterwards
    // costs three more trips to the file system per file.
    const CSzFileItem& item = m_db.db.Files[index];
    DWORD attributes = item.AttribDefined ? item.Attrib & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                                            FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE)
                                          : 0;
    HANDLE f = CreateFileW(fullName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes ? attributes : FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    int code = kPkgOk;
    DWORD err = 0;
    if (f == INVALID_HANDLE_VALUE) {
        err = GetLastError();
        LogLine(LOG_ERROR) << "C7zWrap::OutFile(), open dest file failed, filename is:" << fullName;
        code = kPkgCreateFile;
    } else {
        size_t left = size;
        while (left > 0 && code == kPkgOk) {
            DWORD chunk = left > (1u << 24) ? (1u << 24) : (DWORD)left, written = 0;
            if (!FileIo()->Write(f, data, chunk, &written) || written != chunk) {
                err = GetLastError();
                LogLine(LOG_ERROR) << "C7zWrap::OutFile(), write dest file failed, filename is:" << fullName;
                code = kPkgWriteFile;
            }
            data += chunk;
            left -= chunk;
        }
        if (!CloseHandle(f) && code == kPkgOk) {
            err = GetLastError();
            LogLine(LOG_ERROR) << "C7zWrap::OutFile(), close dest file failed, filename is:" << fullName;
            code = kPkgCloseFile;
        }
    }
    if (code != kPkgOk) {
        SetLastError(err);
        return err == ERROR_DISK_FULL ? kPkgDiskFull : code;
    }
    return kPkgOk;
}

// Makes entry `index` (of block `folder`) available in m_outBuffer at
// m_offset/m_outSize: a streamed block is decoded ahead on its own thread,
// any other block by the SDK in one piece.
int C7zWrap::PrepareEntry(UInt32 index, UInt32 folder) {
    if (folder != m_streamFolder) {
        if (m_streaming && m_stream.Finish() != SZ_OK) return kPkgDecode;
        m_streaming = false;
        m_streamFolder = folder;
        m_folderCursor = m_db.FolderStartFileIndex[folder];
        m_folderOffset = 0;
        if (CFolderStream::CanStream(&m_db, folder)) {
            UInt64 size = SzFolder_GetUnpackSize(&m_db.db.Folders[folder]);
            m_alloc.Free(&m_alloc, m_outBuffer);
            m_outBuffer = static_cast<Byte*>(m_alloc.Alloc(&m_alloc, (size_t)size));
            m_outBufferSize = m_outBuffer ? (size_t)size : 0;
            m_blockIndex = 0xFFFFFFFF;  // the SDK's cache no longer holds a block
            if (!m_outBuffer && size) return kPkgDecode;
            m_stream.Start(&m_db, folder, &m_look.s, m_outBuffer, (size_t)size, &m_allocTemp);
            m_streaming = true;
        }
    }
    if (!m_streaming) return ExtractOneFile(index) == SZ_OK ? kPkgOk : kPkgDecode;
    for (; m_folderCursor < index; ++m_folderCursor)
        if (m_db.db.Files[m_folderCursor].HasStream) m_folderOffset += (size_t)m_db.db.Files[m_folderCursor].Size;
    const CSzFileItem& item = m_db.db.Files[index];
    m_offset = m_folderOffset;
    m_outSize = (size_t)item.Size;
    if (!m_stream.WaitFor(m_offset + m_outSize)) return kPkgDecode;
    if (item.CrcDefined && CrcCalc(m_outBuffer + m_offset, m_outSize) != item.Crc) return kPkgDecode;
    return kPkgOk;
}

int C7zWrap::ExtractAll() {
    int code = OpenFile();
    if (code != kPkgOk) return code;
    // Decoded entries are written by a few threads: file creation, not
    // decoding, is what costs most under some systems.
    CPackageWriters writers(4);
    auto fail = [&](int failure) {
        int pending = writers.Drain();  // an earlier entry's failure comes first
        if (m_streaming) m_stream.Wait();
        return pending != kPkgOk ? pending : failure;
    };
    for (UInt32 i = 0; i < EntryCount(); ++i) {
        CStdString name = EntryName(i);
        // An unsafe name would write outside the destination: refused as a bad name.
        if (!IsSafeEntryName(name.GetData())) {
            LogLine(LOG_ERROR) << "C7zWrap::ExtractAll(), empty or unsafe entry name:" << name;
            return fail(kPkgBadName);
        }
        CStdString full = m_dest.IsEmpty() ? name : m_dest + L"\\" + name.GetData();
        if (!FitsPathLimit(full.GetData(), IsDir(i))) {
            LogLine(LOG_ERROR) << "C7zWrap::ExtractAll(), entry path too long:" << full;
            return fail(kPkgBadName);
        }
        if (IsDir(i)) {
            // Files listed before this folder are written before it exists.
            if ((code = writers.Drain()) != kPkgOk) return fail(code);
            if (!CreateDir(full.GetData())) {
                LogLine(LOG_ERROR) << "C7zWrap::CreateDir(), create directory failed, directory is:" << full;
                return fail(kPkgMakeFolder);
            }
            continue;
        }
        const Byte* data = nullptr;
        size_t size = 0;
        if (m_db.db.Files[i].HasStream) {
            UInt32 folder = m_db.FileIndexToFolderIndexMap[i];
            // A new block replaces the buffer the pending writes read from.
            if (folder != m_streamFolder && (code = writers.Drain()) != kPkgOk) return fail(code);
            if (PrepareEntry(i, folder) != kPkgOk) {
                LogLine(LOG_ERROR) << "C7zWrap::ExtractOneFile(), extract file failed, filename is:" << full
                                   << ", 7z return error code = " << (int)SZ_ERROR_DATA;
                return fail(kPkgDecode);
            }
            data = m_outBuffer + m_offset;
            size = m_outSize;
        }
        if (m_record) m_record->Add(full.GetData(), IsPortableExecutableImage(data, size));
        writers.Submit([this, i, full, data, size] { return WriteEntry(i, full.GetData(), data, size); });
    }
    code = writers.Drain();
    if (m_streaming && (code == kPkgOk ? m_stream.Finish() : m_stream.Wait()) != SZ_OK && code == kPkgOk)
        code = kPkgDecode;
    return code;
}

int C7zPackageHepler::Extract7zFile(const wchar_t* archive, const wchar_t* dest, CExtractedFiles* record) {
    if (!archive || !*archive || !dest || !*dest) {
        LogLine(LOG_ERROR) << "[C7zPackageHepler::Extract7zFile] source file or dest path is empty";
        return kPkgEmptyPath;
    }
    C7zWrap* wrap = new (std::nothrow) C7zWrap(archive, dest);
    if (!wrap) {
        LogLine(LOG_ERROR) << "[C7zPackageHepler::Extract7zFile] source file decompress failed";
        return kPkgNoWrapper;
    }
    wrap->SetRecord(record);
    int code = wrap->ExtractAll();
    delete wrap;
    return code;
}

}  // namespace QumoInstaller
