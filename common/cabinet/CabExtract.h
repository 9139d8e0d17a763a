#pragma once
#include <windows.h>
#include <fdi.h>

#include <string>

namespace Cabinet {

// Extracts every file of a cabinet into a folder through Cabinet.dll's FDI.
// Paths are wide; entry names (UTF-8 or the ANSI code page, as the cabinet
// says) must stay inside the destination, else the extraction stops.
class CExtract {
public:
    // Decides per file whether it is extracted (all by default).
    class Callbacks {
    public:
        virtual ~Callbacks() = default;
        virtual bool OnBeforeCopyFile(const wchar_t* /*relativeName*/, void* /*param*/) { return true; }
        virtual void OnAfterCopyFile(const wchar_t* /*fullPath*/, void* /*param*/) {}
    };

    explicit CExtract(Callbacks* callbacks);  // borrowed; may be null
    ~CExtract();
    CExtract(const CExtract&) = delete;
    CExtract& operator=(const CExtract&) = delete;

    bool CreateFDIContext();
    bool IsCabinet(const wchar_t* path);
    // Extracts all (accepted) files under `destFolder`, creating sub-folders.
    bool ExtractFile(const wchar_t* cabPath, const wchar_t* destFolder, void* param);

    // Why the last call failed: the FDI error text or our own.
    std::wstring LastErrorText() const;
    // An entry name pointed outside the destination or was too long.
    bool SawUnsafeName() const { return m_unsafeName; }
    // The system error when a file operation failed (e.g. ERROR_DISK_FULL).
    DWORD LastSystemError() const { return m_systemError; }

private:
    static INT_PTR DIAMONDAPI Notify(FDINOTIFICATIONTYPE type, PFDINOTIFICATION info);
    INT_PTR OnCopyFile(PFDINOTIFICATION info);
    INT_PTR OnCloseFile(PFDINOTIFICATION info);

    Callbacks* m_callbacks;
    HFDI m_fdi = nullptr;
    ERF m_erf = {};
    std::wstring m_dest;
    void* m_param = nullptr;
    bool m_unsafeName = false;
    bool m_writeFailed = false;
    DWORD m_systemError = 0;
    std::wstring m_currentFile;
};

}  // namespace Cabinet
