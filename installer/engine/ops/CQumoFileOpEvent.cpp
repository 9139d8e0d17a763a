#include "CQumoFileOpEvent.h"

#include "ErrorRecords.h"
#include "ExtractedFiles.h"
#include "FolderRoutines.h"
#include "FolderTake.h"
#include "FileIo.h"
#include "PathSafety.h"
#include "ProductPathHelper.h"
#include "RunnableFiles.h"
#include "SystemHelpers.h"

namespace {
const int kCtx = 6;
const int kRollbackCtx = 12;
}  // namespace

CQumoFileOpEvent::CQumoFileOpEvent(const FileJob& job, const InstallScope& scope)
    : m_job(job),
      m_bin(NormalizePath(scope.binFolder)),
      m_uninstall(NormalizePath(scope.uninstallFolder)),
      m_data(NormalizePath(scope.dataFolder)),
      m_source(NormalizePath(scope.sourceFolder)),
      m_extracted(scope.extracted),
      m_journal(scope.journal) {}

CQumoFileOpEvent::~CQumoFileOpEvent() {
    if (!m_aside.empty()) RemoveTreeAt(m_aside.c_str());
}

CStdString CQumoFileOpEvent::SourcePath() const { return m_job.src + m_job.name.GetData(); }

CStdString CQumoFileOpEvent::TargetPath() const {
    return m_job.dest + (m_job.destname.IsEmpty() ? m_job.name.GetData() : m_job.destname.GetData());
}

CStdString CQumoFileOpEvent::Place() const {
    switch (m_job.op) {
    case FILE_OP_ADD:
    case FILE_OP_MOVE: return TargetPath();
    case FILE_OP_REMOVE: return m_job.dest + m_job.name.GetData();
    case FILE_OP_ADD_DIR:
    case FILE_OP_REMOVE_DIR: return m_job.dest;
    default: return CStdString();
    }
}

bool CQumoFileOpEvent::PutAside(const std::wstring& path) {
    if (!m_aside.empty()) return true;
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    static LONG counter = 0;
    std::wstring aside = path + L".vqold-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                         std::to_wstring(InterlockedIncrement(&counter));
    if (m_journal && !m_journal->Covers(path)) m_journal->WillMoveAside(path, aside);
    // Only a move: a copy would leave the original in place, where the
    // operation cannot replace it and a rollback could not put the copy back.
    if (!MoveFileExW(path.c_str(), aside.c_str(), 0)) return false;
    m_asidePlace = path;
    m_aside = aside;
    return true;
}

void CQumoFileOpEvent::NoteCreate(const std::wstring& path) {
    if (m_journal && !m_journal->Covers(path) && GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        m_journal->WillCreate(path);
}

void CQumoFileOpEvent::PutBack() {
    if (m_aside.empty()) return;
    // What this operation left at the place goes; the old item returns.
    RemoveTreeAt(m_asidePlace.c_str());
    if (!MoveFileExW(m_aside.c_str(), m_asidePlace.c_str(), MOVEFILE_REPLACE_EXISTING))
        ErrorOccur(m_aside.c_str(), kErrDeleteFile, kRollbackCtx, "Restore of the replaced item failed", GetLastError());
    m_aside.clear();  // back in place, or kept under its other name: never deleted
}

bool CQumoFileOpEvent::Transfer(int* error) {
    if (m_job.dest.IsEmpty()) {
        *error = kErrBadParameter;
        ErrorOccur(L"", kErrBadParameter, kCtx, "To add or remove file, the dest cannot be empty", 0);
        return false;
    }
    if (m_take && m_job.op == FILE_OP_ADD && m_take->Take()) {
        m_copied = m_tookSource = m_withFolder = true;
        return true;
    }
    CStdString source = SourcePath(), target = TargetPath();
    NoteCreate(target.GetData());
    // Tried on a free target first; a taken one is put aside and tried again
    // (one look less per file in the usual case of an empty folder).
    bool done = false;
    for (int attempt = 0; attempt < 2 && !done; ++attempt) {
        if (attempt == 1) {
            DWORD err = GetLastError();
            if ((err != ERROR_ALREADY_EXISTS && err != ERROR_FILE_EXISTS) || !PutAside(target.GetData())) break;
        }
        if (m_mayTakeSource && m_job.op == FILE_OP_ADD) {
            done = FileIo()->Move(source.GetData(), target.GetData()) != FALSE;
            m_tookSource = done;
            if (!done && GetLastError() == ERROR_NOT_SAME_DEVICE) done = FileIo()->Copy(source, target, TRUE) != FALSE;
        } else {
            done = FileIo()->Copy(source, target, TRUE) != FALSE;
        }
    }
    if (done) {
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
        return Transfer(error);
    case FILE_OP_REMOVE: {
        CStdString path = m_job.dest + m_job.name.GetData();
        // Kept aside until the run is kept; what cannot move is deleted.
        if ((PutAside(path.GetData()) && GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) ||
            DeleteFileOrMoveToTemp(path.GetData()))
            return true;
        *error = kErrDeleteFile;
        if (!IsOptional()) ErrorOccur(path, kErrDeleteFile, kCtx, "DeleteFile Failed", GetLastError());
        return false;
    }
    case FILE_OP_ADD_DIR:
        if (m_job.dest.IsEmpty()) break;
        NoteCreate(NormalizePath(m_job.dest.GetData()));
        if (FileIo()->CreateFolder(m_job.dest.GetData()) || GetLastError() == ERROR_ALREADY_EXISTS) return true;
        *error = kErrCreateFolder;
        ErrorOccur(m_job.dest, kErrCreateFolder, kCtx, "CreateDirectory Failed", GetLastError());
        return false;
    case FILE_OP_REMOVE_DIR: {
        if (m_job.dest.IsEmpty()) break;
        std::wstring folder = m_job.dest.GetData();
        while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
        if ((PutAside(folder) && GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) ||
            CQumoProductPathHelper::RecursiveRemoveDirA(m_job.dest.GetData()))
            return true;
        *error = kErrRemoveTree;
        ErrorOccur(m_job.dest, kErrRemoveTree, kCtx, "RemoveDirectory Failed", GetLastError());
        return false;
    }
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
    if (m_job.op == FILE_OP_REMOVE || m_job.op == FILE_OP_REMOVE_DIR) PutBack();
    if (m_job.src.IsEmpty() || m_job.name.IsEmpty()) {
        ErrorOccur(L"", kErrBadParameter, kRollbackCtx, "File op's src and name cannot be empty", 0);
        return;
    }
    if (m_job.op != FILE_OP_ADD && m_job.op != FILE_OP_MOVE) return;
    if (m_withFolder) {
        m_take->PutBack();  // with every other file of the folder
        m_copied = m_tookSource = m_withFolder = false;
        return;
    }
    // Only what this add wrote goes: a failed copy wrote nothing, and a file
    // that was there before (and may be someone's open file) stays.
    CStdString target = TargetPath();
    if (m_tookSource && MoveFileExW(target, SourcePath(), MOVEFILE_REPLACE_EXISTING)) {
        m_copied = false;
    } else if (m_copied && !DeleteFileOrMoveToTemp(target.GetData()) && !IsOptional()) {
        ErrorOccur(target, kErrDeleteFile, kRollbackCtx, "DeleteFile Failed", GetLastError());
    }
    m_copied = m_tookSource = false;
    PutBack();
}

bool CQumoFileOpEvent::UnderScope(const CStdString& path) const {
    std::wstring place = NormalizePath(path.GetData());
    for (const std::wstring* folder : {&m_bin, &m_uninstall, &m_data})
        if (IsNormalizedPathUnder(place, *folder)) return true;
    return false;
}

bool CQumoFileOpEvent::CheckSafety(int* error) {
    if (m_safe) return true;
    if (m_job.op < FILE_OP_ADD || m_job.op > FILE_OP_REMOVE_DIR) {
        *error = kErrBadParameter;
        ErrorOccur(L"", kErrBadParameter, kCtx, "Not supported operation type", 0);
        return false;
    }
    CStdString place = Place();
    // Places outside the product's folders are refused on every system.
    if (!UnderScope(place)) {
        *error = kErrJobFile;
        ErrorOccur(place, kErrJobFile, kCtx, "Failed to pass security check", 0);
        return false;
    }
    if (m_job.op != FILE_OP_ADD && m_job.op != FILE_OP_MOVE) return m_safe = true;
    CStdString source = SourcePath();
    // What an install copies comes out of its own package, never from
    // elsewhere on the machine.
    bool ok = IsNormalizedPathUnder(NormalizePath(source.GetData()), m_source);
    // The extraction saw each file it wrote: only other files are looked at
    // on disk, whether they are there and whether they are programs.
    if (ok && !IsPreVistaSystem()) {
        int program = m_extracted ? m_extracted->IsProgram(source.GetData()) : -1;
        ok = (program >= 0 || GetFileAttributesW(source.GetData()) != INVALID_FILE_ATTRIBUTES) &&
             MayInstallFile(source.GetData(), TargetPath().GetData(), program);
    }
    if (!ok) {
        *error = kErrJobFile;
        ErrorOccur(source, kErrJobFile, kCtx, "Failed to pass security check", GetLastError());
    }
    return m_safe = ok;
}
