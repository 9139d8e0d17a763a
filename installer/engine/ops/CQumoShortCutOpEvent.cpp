#include "CQumoShortCutOpEvent.h"

#include <shlobj.h>

#include "ErrorRecords.h"
#include "FileIo.h"
#include "PathSafety.h"
#include "ProductPathHelper.h"
#include "Registrations.h"

namespace {
const int kAddCtx = 10;
const int kRemoveCtx = 11;
}  // namespace

CQumoShortCutOpEvent::CQumoShortCutOpEvent(const ShortCutJob& job, const InstallScope& scope)
    : m_job(job),
      m_bin(scope.binFolder),
      m_uninstall(scope.uninstallFolder),
      m_desktop(scope.desktopFolder),
      m_programs(scope.programsFolder) {}

bool CQumoShortCutOpEvent::Execute(int* error) {
    *error = 0;
    switch (m_job.op) {
    case SC_OP_ADD: {
        HRESULT hr = CreateShellLink(m_job.target, m_job.args, m_job.linkFile, m_job.description, m_job.showMode,
                                     m_job.currDir, m_job.iconFile, m_job.iconIdx, m_job.needAppID);
        if (SUCCEEDED(hr)) return true;
        *error = kErrShortcut;
        ErrorOccur(m_job.linkFile, kErrShortcut, kAddCtx, "CreateShortCut failed", (DWORD)hr);
        return false;
    }
    case SC_OP_REMOVE: {
        if (DeleteFileW(m_job.linkFile)) return true;
        DWORD err = GetLastError();
        if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) return true;
        if (err == ERROR_ACCESS_DENIED) {
            *error = kErrShortcutAccess;
            OccurFatal("DeleteFile failed", 5, m_job.linkFile);
            return false;
        }
        *error = kErrDeleteFile;
        ErrorOccur(m_job.linkFile, kErrDeleteFile, kRemoveCtx, "DeleteFile failed", err);
        return false;
    }
    case SC_OP_ADD_DIR:
        if (m_job.target.IsEmpty()) {
            *error = kErrBadParameter;
            ErrorOccur(L"", kErrBadParameter, kAddCtx, "To add dir for ShortCut, the dest cannot be empty", 0);
            return false;
        }
        if (FileIo()->CreateFolder(m_job.target) || GetLastError() == ERROR_ALREADY_EXISTS) return true;
        *error = kErrCreateFolder;
        ErrorOccur(m_job.target, kErrCreateFolder, kAddCtx, "CreateDirectory Failed", GetLastError());
        return false;
    case SC_OP_REMOVE_DIR:
        if (m_job.target.IsEmpty()) {
            *error = kErrBadParameter;
            ErrorOccur(L"", kErrBadParameter, kRemoveCtx, "To remove dir for ShortCut, the dest cannot be empty", 0);
            return false;
        }
        if (CQumoProductPathHelper::RecursiveRemoveDirA(m_job.target)) return true;
        *error = kErrRemoveTree;
        ErrorOccur(m_job.target, kErrRemoveTree, 6, "RemoveDirectory Failed", GetLastError());
        return false;
    default:
        *error = kErrBadParameter;
        ErrorOccur(L"", kErrBadParameter, kAddCtx, "Unknown ShortCut op type", 0);
        return false;
    }
}

bool CQumoShortCutOpEvent::Refuse(int* error, const wchar_t* place) {
    *error = kErrJobFile;
    ErrorOccur(place, kErrJobFile, kAddCtx, "Failed to pass security check", 0);
    return false;
}

namespace {

// `path` lies in or under the sign-in's start-up folder (the user's or all
// users'), where every link starts its program at sign-in.
bool UnderStartupFolder(const std::wstring& path) {
    for (int csidl : {CSIDL_STARTUP, CSIDL_ALTSTARTUP, CSIDL_COMMON_STARTUP, CSIDL_COMMON_ALTSTARTUP}) {
        wchar_t folder[MAX_PATH + 1] = {};
        if (SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder)) && folder[0] &&
            IsPathUnder(path, folder))
            return true;
    }
    return false;
}

bool IsLinkFileName(const std::wstring& path) {
    return path.size() > 4 && _wcsicmp(path.c_str() + path.size() - 4, L".lnk") == 0;
}

}  // namespace

bool CQumoShortCutOpEvent::CheckSafety(int* error) {
    auto under = [](const wchar_t* path, const std::wstring& folder) {
        return !folder.empty() && path && *path && IsPathUnder(path, folder);
    };
    // A folder below the programs folder: the folder itself holds every
    // other program's links.
    auto below = [](const wchar_t* path, const std::wstring& folder) {
        std::wstring place = path ? NormalizePath(path) : std::wstring(), top = NormalizePath(folder);
        return !top.empty() && place.size() > top.size() && IsNormalizedPathUnder(place, top);
    };
    switch (m_job.op) {
    case SC_OP_ADD:
        if (NormalizePath(m_job.target.GetData()).size() > 520) return Refuse(error, m_job.target);
        if (!under(m_job.target, m_bin) && !under(m_job.target, m_uninstall)) return Refuse(error, m_job.target);
        // The link file's place is checked like a removal's.
        [[fallthrough]];
    case SC_OP_REMOVE:
        // Only link files, never in the start-up folder: a link there would
        // start a program at every sign-in, and any other file on the
        // desktop is the user's own.
        if ((!under(m_job.linkFile, m_desktop) && !under(m_job.linkFile, m_programs)) ||
            !IsLinkFileName(NormalizePath(m_job.linkFile.GetData())) || UnderStartupFolder(m_job.linkFile.GetData()))
            return Refuse(error, m_job.linkFile);
        return true;
    case SC_OP_ADD_DIR:
    case SC_OP_REMOVE_DIR:
        if (!below(m_job.target, m_programs) || UnderStartupFolder(m_job.target.GetData())) return Refuse(error, m_job.target);
        return true;
    default:
        *error = kErrBadParameter;
        ErrorOccur(L"", kErrBadParameter, kAddCtx, "Unknown ShortCut op type", 0);
        return false;
    }
}
