#include "CQumoInstaller.h"

#include "ErrorRecords.h"
#include "FolderRoutines.h"
#include "InstallBackup.h"
#include "InstallerLog.h"
#include "InstallerMessages.h"
#include "JobFileReader.h"
#include "Registrations.h"
#include "SystemHelpers.h"

namespace {
const wchar_t kUpdateRecord[] = L"unfinished-update.rec";
const wchar_t kSourceName[] = L"install_src";
}  // namespace

CQumoInstaller::CQumoInstaller() : m_worker(new CQumoInstallThread()) {
    wchar_t buf[MAX_PATH + 1] = {};
    if (GetDesktopFolder(buf))
        m_desktopFolder = buf;
    else
        ErrorOccur(L"", kErrSystemCall, 2, "[CQumoInstallThread::InitEnv] GetDesktopPath failed", GetLastError());
    buf[0] = 0;
    if (GetProgramsFolder(buf))
        m_programsFolder = buf;
    else
        ErrorOccur(L"", kErrSystemCall, 2, "[CQumoInstallThread::InitEnv] GetProgramsPath failed", GetLastError());
}

CQumoInstaller::~CQumoInstaller() {
    if (m_worker) m_worker->StopAndWait();
    ReleaseSourceFolder();
}

void CQumoInstaller::SetShellFolders(const wchar_t* desktop, const wchar_t* programs) {
    m_desktopFolder = desktop;
    m_programsFolder = programs;
}

bool CQumoInstaller::LoadJobFile(const CStdString& path) {
    if (path.IsEmpty() || m_srcFolder.IsEmpty()) {
        ErrorOccur(L"", kErrBadParameter, 2, "[CQumoInstallThread::InitEnv] XML config and src path cannot be EMPTY", 0);
        return false;
    }
    char* ansi = WideToMultiByte(path.GetData());
    if (!ansi) {
        ErrorOccur(L"", kErrNoObject, 2, "[CQumoInstallThread::InitEnv] ChW2A failed", 0);
        return false;
    }
    bool ok = JobFileReader::ParseFile(ansi, &m_jobs);
    delete[] ansi;
    if (!ok) ErrorOccur(path, kErrJobFile, 2, "[CQumoInstallThread::InitEnv] ParseFile failed", GetLastError());
    return ok;
}

bool CQumoInstaller::StartInstall(int* error, bool skipShortcutJobs) {
    if (!m_worker) {
        ErrorOccur(L"", kErrNoObject, 2, "[CQumoInstaller::StartInstall] No thread object", 0);
        *error = kErrNoObject;
        return false;
    }
    int count = m_preparedCount;
    CQumoEventItem* root = !skipShortcutJobs && m_prepared ? m_prepared.release() : InitEnv(&count, skipShortcutJobs);
    if (!root) {
        ErrorOccur(L"", kErrBadParameter, 2, "[CQumoInstaller::StartInstall] ComposeInstallJob failed", 0);
        *error = kErrBadParameter;
        return false;
    }
    m_worker->Init(root, m_notify, count);
    if (!m_worker->Start()) {
        // Without the thread no completion would ever arrive: say so.
        ErrorOccur(L"", kErrSystemCall, 2, "[CQumoInstaller::StartInstall] Failed to start thread", GetLastError());
        *error = kErrSystemCall;
        return false;
    }
    return true;
}

void CQumoInstaller::PreprocessFileOp(FileJob* job) const {
    job->src.Replace(L"$src$", m_srcFolder);
    job->dest.Replace(L"$bin$", m_binFolder);
    job->dest.Replace(L"$uninstall$", m_uninstallFolder);
    job->dest.Replace(L"$data$", m_dataFolder);
    job->src.AppendBackslash();
    job->dest.AppendBackslash();
}

void CQumoInstaller::PreprocessShortCutOp(ShortCutJob* job) const {
    job->target.Replace(L"$bin$", m_binFolder);
    job->target.Replace(L"$startMenu$", m_programsFolder);
    job->target.Replace(L"$uninstall$", m_uninstallFolder);
    job->iconFile.Replace(L"$bin$", m_binFolder);
    job->linkFile.Replace(L"$desktop$", m_desktopFolder);
    job->linkFile.Replace(L"$startMenu$", m_programsFolder);
}

int CQumoInstaller::FindInstalledProducts(std::vector<ProductRecord>* list) {
    char location[1024] = {};
    if (ReadInstallLocation(location, sizeof(location)) && location[0]) FindProductInFolder(location, "", list);
    return ListProducts(&m_paths, list);
}

bool CQumoInstaller::UninstallOldVersions(int* error, const std::vector<ProductRecord>& list) {
    if (list.empty()) {
        *error = kErrBadParameter;
        return true;
    }
    for (const ProductRecord& r : list) UninstallProduct(r);
    if (m_notify) PostMessageW(m_notify, WM_INSTALLER_THREAD_DONE, 100, 100);
    return true;
}

bool CQumoInstaller::UninstallProduct(const ProductRecord& record, int* error) {
    int dummy = 0;
    if (!error) error = &dummy;
    if (record.path.empty()) {
        *error = kErrBadParameter;
        ErrorOccur(L"", kErrBadParameter, 8, "[CQumoInstaller::UninstallProduct] Home is Empty", 0);
        return false;
    }
    wchar_t* wide = MultiByteToWideString(record.path.c_str());
    if (!wide) {
        *error = kErrNoObject;
        ErrorOccur(L"", kErrNoObject, 8, "[CQumoInstaller::UninstallProduct] ChA2W failed", 0);
        return false;
    }
    if (CQumoProductPathHelper::RecursiveRemoveDirA(wide)) {
        LogLine(LOG_INFO) << "[CInstallerManager::UninstallProduct] Success to remove dir:" << wide;
    } else {
        ErrorOccur(wide, kErrRemoveFolder, 8, "[CQumoInstaller::UninstallProduct] Remove Dir failed", GetLastError());
        std::wstring withSlash = std::wstring(wide) + L"\\";
        if (!RemoveFilesUnderPath(withSlash.c_str()))
            ErrorOccur(wide, kErrRemoveFolder, 8, "[CQumoInstaller::UninstallProduct] Remove files under path failed", GetLastError());
    }
    delete[] wide;
    return true;
}

void CQumoInstaller::RemoveInstallSource() {
    m_prepared.reset();
    // Only a folder this instance works in: another instance's stays.
    if (m_sourceLock == INVALID_HANDLE_VALUE || m_srcFolder.IsEmpty()) return;
    CQumoProductPathHelper::RecursiveRemoveDirA((m_srcFolder + L"\\").GetData());
    ReleaseSourceFolder();
}

std::wstring CQumoInstaller::UpdateRecordPath() const {
    std::wstring src = m_srcFolder.GetData();
    size_t slash = src.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : src.substr(0, slash + 1) + kUpdateRecord;
}

void CQumoInstaller::RecoverUnfinishedUpdates(RecordBounds bounds) {
    // An update moves aside the earlier versions it finds in any base folder.
    std::vector<std::wstring> bases;
    for (int slot = 0; slot < CQumoProductPathHelper::kSlots; ++slot) {
        std::string base;
        if (m_paths.GetBaseFolder(slot, false, &base) != 0) continue;
        wchar_t* wide = MultiByteToWideString(base.c_str());
        if (!wide) continue;
        std::wstring folder = wide;
        delete[] wide;
        bool again = false;
        for (const std::wstring& b : bases) again = again || _wcsicmp(b.c_str(), folder.c_str()) == 0;
        if (!again) bases.push_back(folder);
    }
    bounds.folders.insert(bounds.folders.end(), bases.begin(), bases.end());
    // The lock is the install source's: the instance at work there holds it.
    for (const std::wstring& folder : bases)
        CInstallBackup::Recover(folder + kUpdateRecord, folder + kSourceName + L".lock", bounds);
}
