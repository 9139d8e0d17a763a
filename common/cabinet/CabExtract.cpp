#include "CabExtract.h"

#include <fcntl.h>

#include <cstdlib>

#include "FileIo.h"
#include "EntryNames.h"
#include "SystemHelpers.h"

namespace Cabinet {

namespace {

// FDI hands paths back as we gave them: we give UTF-8.
std::wstring FromUtf8(const char* text) {
    wchar_t* w = nullptr;
    WideFromUtf8(text, &w);
    std::wstring s = w ? w : L"";
    delete[] w;
    return s;
}

std::string ToUtf8(const std::wstring& text) {
    char* u = nullptr;
    Utf8FromWide(text.c_str(), &u);
    std::string s = u ? u : "";
    delete[] u;
    return s;
}

thread_local DWORD t_ioError = 0;  // a failed write's error, for the caller

void* DIAMONDAPI MemAlloc(ULONG cb) { return malloc(cb); }
void DIAMONDAPI MemFree(void* p) { free(p); }

INT_PTR DIAMONDAPI FileOpen(char* name, int oflag, int) {
    bool write = (oflag & (_O_WRONLY | _O_RDWR)) != 0;
    HANDLE h = CreateFileW(FromUtf8(name).c_str(), write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                           FILE_SHARE_READ, nullptr, (oflag & _O_CREAT) ? CREATE_ALWAYS : OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    return h == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<INT_PTR>(h);
}

UINT DIAMONDAPI FileRead(INT_PTR hf, void* pv, UINT cb) {
    DWORD got = 0;
    return ReadFile(reinterpret_cast<HANDLE>(hf), pv, cb, &got, nullptr) ? got : (UINT)-1;
}

UINT DIAMONDAPI FileWrite(INT_PTR hf, void* pv, UINT cb) {
    DWORD done = 0;
    if (FileIo()->Write(reinterpret_cast<HANDLE>(hf), pv, cb, &done)) return done;
    t_ioError = GetLastError();
    return (UINT)-1;
}

int DIAMONDAPI FileClose(INT_PTR hf) { return CloseHandle(reinterpret_cast<HANDLE>(hf)) ? 0 : -1; }

LONG DIAMONDAPI FileSeek(INT_PTR hf, LONG dist, int seektype) {
    DWORD r = SetFilePointer(reinterpret_cast<HANDLE>(hf), dist, nullptr, seektype);
    return r == INVALID_SET_FILE_POINTER ? -1 : (LONG)r;
}

// Creates every folder above `path` below `root`.
void MakeParents(const std::wstring& root, const std::wstring& path) {
    for (size_t i = root.size() + 1; i < path.size(); ++i)
        if (path[i] == L'\\') CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
}

}  // namespace

CExtract::CExtract(Callbacks* callbacks) : m_callbacks(callbacks) {}

CExtract::~CExtract() {
    if (m_fdi) FDIDestroy(m_fdi);
}

bool CExtract::CreateFDIContext() {
    if (!m_fdi) m_fdi = FDICreate(MemAlloc, MemFree, FileOpen, FileRead, FileWrite, FileClose, FileSeek, cpuUNKNOWN, &m_erf);
    return m_fdi != nullptr;
}

bool CExtract::IsCabinet(const wchar_t* path) {
    if (!m_fdi || !path) return false;
    INT_PTR hf = FileOpen(const_cast<char*>(ToUtf8(path).c_str()), _O_RDONLY, 0);
    if (hf == -1) {
        m_systemError = GetLastError();
        return false;
    }
    FDICABINETINFO info = {};
    BOOL cab = FDIIsCabinet(m_fdi, hf, &info);
    FileClose(hf);
    return cab != FALSE;
}

bool CExtract::ExtractFile(const wchar_t* cabPath, const wchar_t* destFolder, void* param) {
    if (!m_fdi || !cabPath || !destFolder) return false;
    m_dest = destFolder;
    while (!m_dest.empty() && m_dest.back() == L'\\') m_dest.pop_back();
    m_param = param;
    m_unsafeName = false;
    m_writeFailed = false;
    m_systemError = 0;
    std::wstring full = cabPath;
    size_t slash = full.find_last_of(L"\\/");
    std::string name = ToUtf8(slash == std::wstring::npos ? full : full.substr(slash + 1));
    std::string folder = ToUtf8(slash == std::wstring::npos ? std::wstring() : full.substr(0, slash + 1));
    t_ioError = 0;
    bool ok = FDICopy(m_fdi, const_cast<char*>(name.c_str()), const_cast<char*>(folder.c_str()), 0,
                      &CExtract::Notify, nullptr, this) != FALSE;
    // Some FDI versions (Wine's) go on after a failed write: a write
    // failure fails the extraction here whatever FDI says.
    if (t_ioError != 0) {
        ok = false;
        m_writeFailed = true;
    }
    if (!ok && !m_systemError) m_systemError = t_ioError;
    return ok;
}

INT_PTR DIAMONDAPI CExtract::Notify(FDINOTIFICATIONTYPE type, PFDINOTIFICATION info) {
    CExtract* self = static_cast<CExtract*>(info->pv);
    switch (type) {
    case fdintCOPY_FILE: return self->OnCopyFile(info);
    case fdintCLOSE_FILE_INFO: return self->OnCloseFile(info);
    case fdintNEXT_CABINET: return -1;  // packages are one cabinet
    default: return 0;
    }
}

INT_PTR CExtract::OnCopyFile(PFDINOTIFICATION info) {
    std::wstring name;
    if (info->attribs & _A_NAME_IS_UTF) {
        name = FromUtf8(info->psz1);
    } else {
        wchar_t* w = MultiByteToWideString(info->psz1);
        name = w ? w : L"";
        delete[] w;
    }
    for (auto& c : name)
        if (c == L'/') c = L'\\';
    std::wstring full = m_dest + L"\\" + name;
    if (!IsSafeEntryName(name.c_str()) || !FitsPathLimit(full.c_str(), false)) {
        m_unsafeName = true;
        return -1;
    }
    if (m_callbacks && !m_callbacks->OnBeforeCopyFile(name.c_str(), m_param)) return 0;
    m_currentFile = full;
    MakeParents(m_dest, m_currentFile);
    HANDLE h = CreateFileW(m_currentFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        m_systemError = GetLastError();
        return -1;
    }
    return reinterpret_cast<INT_PTR>(h);
}

INT_PTR CExtract::OnCloseFile(PFDINOTIFICATION info) {
    HANDLE h = reinterpret_cast<HANDLE>(info->hf);
    FILETIME local, utc;
    if (DosDateTimeToFileTime(info->date, info->time, &local) && LocalFileTimeToFileTime(&local, &utc))
        SetFileTime(h, nullptr, nullptr, &utc);
    CloseHandle(h);
    DWORD attrs = info->attribs & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                   FILE_ATTRIBUTE_ARCHIVE);
    if (attrs) SetFileAttributesW(m_currentFile.c_str(), attrs);
    if (m_callbacks) m_callbacks->OnAfterCopyFile(m_currentFile.c_str(), m_param);
    return TRUE;
}

std::wstring CExtract::LastErrorText() const {
    if (m_unsafeName) return L"entry name points outside the destination or is too long";
    if (m_writeFailed) return L"target file cannot be written";
    switch (m_erf.erfOper) {
    case FDIERROR_NONE: return L"no error";
    case FDIERROR_CABINET_NOT_FOUND: return L"cabinet not found";
    case FDIERROR_NOT_A_CABINET: return L"not a cabinet";
    case FDIERROR_UNKNOWN_CABINET_VERSION: return L"unknown cabinet version";
    case FDIERROR_CORRUPT_CABINET: return L"corrupt cabinet";
    case FDIERROR_ALLOC_FAIL: return L"out of memory";
    case FDIERROR_BAD_COMPR_TYPE: return L"unknown compression type";
    case FDIERROR_MDI_FAIL: return L"data cannot be decompressed";
    case FDIERROR_TARGET_FILE: return L"target file cannot be written";
    case FDIERROR_RESERVE_MISMATCH: return L"reserve mismatch";
    case FDIERROR_WRONG_CABINET: return L"wrong cabinet";
    case FDIERROR_USER_ABORT: return L"aborted";
    default: return L"unknown error";
    }
}

}  // namespace Cabinet
