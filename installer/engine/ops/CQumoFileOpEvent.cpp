#include "CQumoFileOpEvent.h"

#include "ErrorRecords.h"
#include "FolderRoutines.h"
#include "InstallerFileIo.h"
#include "PathSafety.h"
#include "ProductPathHelper.h"
#include "PublisherCheck.h"
#include "SystemHelpers.h"

namespace {
const int kCtx = 6;
const int kRollbackCtx = 12;
}  // namespace

CQumoFileOpEvent::CQumoFileOpEvent(const FileJob& job, const InstallScope& scope)
    : m_job(job), m_bin(scope.binFolder), m_uninstall(scope.uninstallFolder), m_data(scope.dataFolder) {}

CStdString CQumoFileOpEvent::SourcePath() const { return m_job.src + m_job.name.GetData(); }

CStdString CQumoFileOpEvent::TargetPath() const {
    return m_job.dest + (m_job.destname.IsEmpty() ? m_job.name.GetData() : m_job.destname.GetData());
}

bool CQumoFileOpEvent::Copy(int* error) {
    if (m_job.dest.IsEmpty()) {
        *error = kErrBadParameter;
        ErrorOccur(L"", kErrBadParameter, kCtx, "To add or remove file, the dest cannot be empty", 0);
        return false;
    }
    if (InstallerFileIo()->Copy(SourcePath().GetData(), TargetPath().GetData(), FALSE)) {
        m_copied = m_job.op == FILE_OP_ADD;
        return true;
    }
    DWORD err = GetLastError();
    if (IsDiskFull()) {
        *error = kErrDiskFull;
        ErrorOccur(m_job.name, kErrDiskFull, kCtx, "CopyFile Failed", err);
    } else {
        *error = kErrCopyFile;
        if (!IsOptional()) ErrorOccur(m_job.name, kErrCopyFile, kCtx, "CopyFile Failed", err);
    }
    return false;
}

bool CQumoFileOpEvent::Execute(int* error) {
    *error = 0;
    switch (m_job.op) {
    case FILE_OP_NONE:
        *error = kErrBadParameter;
        ErrorOccur(L"", kErrBadParameter, kCtx, "File op is NONE", 0);
        return false;
    case FILE_OP_ADD:
    case FILE_OP_MOVE:
        return Copy(error);
    case FILE_OP_REMOVE: {
        CStdString path = m_job.dest + m_job.name.GetData();
        if (DeleteFileOrMoveToTemp(path.GetData())) return true;
        *error = kErrDeleteFile;
        if (!IsOptional()) ErrorOccur(path, kErrDeleteFile, kCtx, "DeleteFile Failed", GetLastError());
        return false;
    }
    case FILE_OP_ADD_DIR:
        if (m_job.dest.IsEmpty()) break;
        if (InstallerFileIo()->CreateFolder(m_job.dest.GetData()) || GetLastError() == ERROR_ALREADY_EXISTS) return true;
        *error = kErrCreateFolder;
        ErrorOccur(m_job.dest, kErrCreateFolder, kCtx, "CreateDirectory Failed", GetLastError());
        return false;
    case FILE_OP_REMOVE_DIR:
        if (m_job.dest.IsEmpty()) break;
        if (CQumoProductPathHelper::RecursiveRemoveDirA(m_job.dest.GetData())) return true;
        *error = kErrRemoveTree;
        ErrorOccur(m_job.dest, kErrRemoveTree, kCtx, "RemoveDirectory Failed", GetLastError());
        return false;
    default:
        *error = kErrBadParameter;
        ErrorOccur(L"", kErrBadParameter, kCtx, "Not supported operation type", 0);
        return false;
    }
    *error = kErrBadParameter;
    ErrorOccur(L"", kErrBadParameter, kCtx,
               m_job.op == FILE_OP_ADD_DIR ? "To add dir, the dest cannot be empty" : "To remove dir, the dest cannot be empty", 0);
    return false;
}

void CQumoFileOpEvent::Rollback() {
    if (m_job.op == FILE_OP_NONE) {
        ErrorOccur(L"", kErrBadParameter, kRollbackCtx, "Operation type cannot be NONE", 0);
        return;
    }
    if (m_job.src.IsEmpty() || m_job.name.IsEmpty()) {
        ErrorOccur(L"", kErrBadParameter, kRollbackCtx, "File op's src and name cannot be empty", 0);
        return;
    }
    // Only what this add wrote goes: a failed copy wrote nothing, and a file
    // that was there before (and may be someone's open file) stays.
    if (m_job.op != FILE_OP_ADD || !m_copied) return;
    m_copied = false;
    CStdString target = TargetPath();
    if (!DeleteFileOrMoveToTemp(target.GetData()) && !IsOptional())
        ErrorOccur(target, kErrDeleteFile, kRollbackCtx, "DeleteFile Failed", GetLastError());
}

bool CQumoFileOpEvent::UnderScope(const CStdString& path) const {
    for (const std::wstring* folder : {&m_bin, &m_uninstall, &m_data})
        if (!folder->empty() && IsPathUnder(path.GetData(), *folder)) return true;
    return false;
}

bool CQumoFileOpEvent::CheckSafety(int* error) {
    CStdString place;
    switch (m_job.op) {
    case FILE_OP_ADD:
    case FILE_OP_MOVE: place = TargetPath(); break;
    case FILE_OP_REMOVE: place = m_job.dest + m_job.name.GetData(); break;
    case FILE_OP_ADD_DIR:
    case FILE_OP_REMOVE_DIR: place = m_job.dest; break;
    default:
        *error = kErrBadParameter;
        ErrorOccur(L"", kErrBadParameter, kCtx, "Not supported operation type", 0);
        return false;
    }
    // Places outside the product's folders are refused on every system.
    if (!UnderScope(place)) {
        *error = kErrJobFile;
        ErrorOccur(place, kErrJobFile, kCtx, "Failed to pass security check", 0);
        return false;
    }
    if (IsPreVistaSystem() || (m_job.op != FILE_OP_ADD && m_job.op != FILE_OP_MOVE)) return true;
    CStdString source = SourcePath();
    bool ok = GetFileAttributesW(source.GetData()) != INVALID_FILE_ATTRIBUTES;
    if (ok && IsPortableExecutable(source.GetData())) ok = VerifyFilePublisher(source.GetData(), InstallerPublisherName()) != FALSE;
    if (!ok) {
        *error = kErrJobFile;
        ErrorOccur(source, kErrJobFile, kCtx, "Failed to pass security check", GetLastError());
    }
    return ok;
}
