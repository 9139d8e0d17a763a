// Folder preparation, package extraction and the job tree of CQumoInstaller.
#include <memory>
#include <new>
#include <unordered_map>

#include "C7zWrap.h"
#include "CabPackageHelper.h"
#include "CQumoFileOpEvent.h"
#include "CQumoInstaller.h"
#include "CQumoRegistryOpEvent.h"
#include "CQumoShortCutOpEvent.h"
#include "ErrorRecords.h"
#include "FolderRoutines.h"
#include "FolderTake.h"
#include "InstallerLog.h"
#include "PackageCodes.h"
#include "PathSafety.h"
#include "SystemHelpers.h"

namespace {

bool ToWide(const std::string& ansi, CStdString* out) {
    wchar_t* w = MultiByteToWideString(ansi.c_str());
    if (!w) {
        ErrorOccur(L"", kErrNoObject, 2, "[CQumoInstaller::PrepareInstallResources] ChA2W return failed", 0);
        return false;
    }
    *out = w;
    delete[] w;
    return true;
}

// A file name alone, without any folder step.
bool IsPlainName(const CStdString& name) {
    std::wstring n = name.GetData();
    return !n.empty() && n != L"." && n != L".." && n.find_first_of(L"\\/:") == std::wstring::npos;
}

// Fills one job's entry of the folder-move plan; lets the add move its
// source when it is the source's last reader below the install source.
void PlanJob(const FileJob& job, CQumoFileOpEvent* op, const std::wstring& srcRoot,
             const std::unordered_map<std::wstring, std::pair<size_t, int>>& readers, FolderTakeJob* plan, size_t index) {
    plan->op = op;
    plan->fileOp = job.op;
    plan->placeKey = NormalizedPathKey(op->Place().GetData());
    if (job.op != FILE_OP_ADD) return;
    auto r = readers.find(plan->sourceKey);
    if (r == readers.end() || r->second.first != index || !IsNormalizedPathUnder(plan->sourceKey, srcRoot)) return;
    op->AllowTakingSource();
    // Read by this add alone, under its own name, from a folder below the
    // install source: the add may go with its whole folder.
    plan->sourceFolder = NormalizePath(job.src.GetData());
    plan->targetFolder = NormalizePath(job.dest.GetData());
    plan->name = job.name.GetData();
    plan->candidate = r->second.second == 1 && !job.optional && IsPlainName(job.name) &&
                      (job.destname.IsEmpty() || job.destname == job.name.GetData()) &&
                      plan->sourceFolder.size() > srcRoot.size() && IsNormalizedPathUnder(plan->sourceFolder, srcRoot) &&
                      !plan->targetFolder.empty();
}

}  // namespace

bool CQumoInstaller::ChooseFolders(CStdString* binFolder) {
    std::string base, bin;
    if (!FindWritableBase(&m_paths, &base, "install_src", "uninstall")) {
        ErrorOccur(L"", kErrSystemCall, 2, "[CQumoInstaller::PrepareInstallResources] GetWritablePath return failed",
                   GetLastError());
        return false;
    }
    static const char* const kBins[] = {"bin", "bin_00", "bin_01", "bin_02", "bin_03", "bin_04", "bin_05"};
    if (!FindWritableFolder(&m_paths, kBins, 7, &bin)) {
        ErrorOccur(L"", kErrSystemCall, 2, "[CQumoInstaller::PrepareInstallResources] GetWritablePathOr return failed",
                   GetLastError());
        return false;
    }
    CStdString wideBase;
    if (!ToWide(base, &wideBase)) return false;
    m_srcFolder = wideBase + L"install_src";
    m_uninstallFolder = wideBase + L"uninstall";
    m_dataFolder = wideBase + L"data";
    LogLine(LOG_INFO) << "[CInstallerManager::PrepareInstallResources] Install src dir:" << wideBase;
    if (!ToWide(bin, &m_binFolder)) return false;
    LogLine(LOG_INFO) << "[CInstallerManager::PrepareInstallResources] Dest bin dir:" << m_binFolder;
    *binFolder = m_binFolder + L"\\";
    return true;
}

bool CQumoInstaller::OwnSourceFolder() {
    if (m_sourceLock != INVALID_HANDLE_VALUE) return true;
    // A lock file beside the folder, held without sharing for as long as
    // this instance works there and gone with the instance, whatever way it
    // ends. Another instance holding it means the folder is in use.
    CStdString lock = m_srcFolder + L".lock";
    m_sourceLock = CreateFileW(lock, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (m_sourceLock != INVALID_HANDLE_VALUE) return true;
    DWORD err = GetLastError();
    ErrorOccur(lock, err == ERROR_SHARING_VIOLATION ? kErrOtherInstance : kErrCreateFolder, 2,
               "[PrepareInstallResources] install source is in use by another installer", err);
    return false;
}

void CQumoInstaller::ReleaseSourceFolder() {
    if (m_sourceLock == INVALID_HANDLE_VALUE) return;
    CloseHandle(m_sourceLock);
    m_sourceLock = INVALID_HANDLE_VALUE;
}

bool CQumoInstaller::MakeCleanSourceFolder() {
    if (!OwnSourceFolder()) return false;
    DWORD attrs = GetFileAttributesW(m_srcFolder);
    if (attrs == INVALID_FILE_ATTRIBUTES) {
        if (CreateDirectoryW(m_srcFolder, nullptr)) return true;
        ErrorOccur(m_srcFolder, kErrCreateFolder, 2, "[PrepareInstallResources] CreateDirectoryA return failed", GetLastError());
        return false;
    }
    if (attrs != FILE_ATTRIBUTE_DIRECTORY) return true;  // used as it is
    CStdString withSlash = m_srcFolder + L"\\";
    if (!CQumoProductPathHelper::RecursiveRemoveDirA(withSlash)) {
        ErrorOccur(withSlash, kErrRemoveFolder, 2, "[PrepareInstallResources] RecursiveRemoveDir return failed", GetLastError());
        if (!RemoveFilesUnderPath(withSlash)) {
            ErrorOccur(withSlash, kErrRemoveFolder, 8, "[CQumoInstaller::PrepareInstallResources] Remove files under path failed",
                       GetLastError());
            return false;
        }
    }
    if (!CreateDirectoryW(m_srcFolder, nullptr)) {
        ErrorOccur(m_srcFolder, kErrCreateFolder, 2, "[PrepareInstallResources] CreateDirectoryA- return failed", GetLastError());
        return false;
    }
    LogLine(LOG_INFO) << "[CInstallerManager::PrepareInstallResources] Till here the source dir should be clean";
    return true;
}

int CQumoInstaller::Unpack(const CStdString& packagePath) {
    m_extracted.Clear();
    int code = QumoInstaller::C7zPackageHepler::Extract7zFile(packagePath, m_srcFolder, &m_extracted);
    if (code == 0) return 0;
    ErrorOccur(packagePath, code, 2, "[PrepareInstallResources] Failed to decompose 7z file", GetLastError());
    if (code == kPkgDiskFull) return code;
    m_extracted.Clear();  // the cabinet's files are looked at on disk
    int cab = CQumoCabPackageHelper::ExtractCabFile(nullptr, packagePath, m_srcFolder);
    // Not a cabinet either: the 7z reader's finding says what is wrong.
    return cab == kCabBadInput ? code : cab;
}

bool CQumoInstaller::CheckPackage() {
    int count = 0;
    DWORD t0 = GetTickCount();
    std::unique_ptr<CQumoEventItem> root(InitEnv(&count, false));
    if (!root) return false;
    LogLine(LOG_INFO) << "[PrepareInstallResources] job tree built in " << (long long)(GetTickCount() - t0) << " ms";
    // Every file the install cannot do without is there and passes its
    // check before anything of an installed version is touched.
    for (IQumoEventItem* item : root->Items()) {
        for (IQumoACIDEvent* e : static_cast<CQumoEventItem*>(item)->Events()) {
            auto* file = dynamic_cast<CQumoFileOpEvent*>(e);
            int error = 0;
            if (file && !file->IsOptional() && !file->CheckSafety(&error)) {
                LogLine(LOG_ERROR) << "[PrepareInstallResources] package refused: " << file->SourcePath() << " code:" << error;
                return false;
            }
        }
    }
    m_prepared = std::move(root);
    m_preparedCount = count;
    LogLine(LOG_INFO) << "[PrepareInstallResources] package checked, operations:" << count;
    return true;
}

bool CQumoInstaller::PrepareInstallResources(CStdString* binFolder, const CStdString& packagePath) {
    if (packagePath.IsEmpty()) return false;
    m_prepared.reset();
    if (!ChooseFolders(binFolder) || !MakeCleanSourceFolder()) return false;
    LogLine(LOG_INFO) << "[Installer::PrepareInstallResources] start, current time: [" << LogTimeStamp() << "]";
    int code = Unpack(packagePath);
    if (code == kPkgDiskFull) return false;
    LogLine(LOG_INFO) << "[Installer::PrepareInstallResources] End, current time: [" << LogTimeStamp()
                      << "] caberr:" << code;
    if (code != 0) {
        ErrorOccur(packagePath, code, 2, "[PrepareInstallResources] Failed to decompose cab file", GetLastError());
        return false;
    }
    CStdString jobFile = m_srcFolder + L"\\Install.xml";
    DWORD t0 = GetTickCount();
    if (!LoadJobFile(jobFile)) {
        ErrorOccur(jobFile, kErrJobFile, 2, "[PrepareInstallResources] Failed to parse config file", GetLastError());
        return false;
    }
    DWORD t1 = GetTickCount();
    bool ok = CheckPackage();
    LogLine(LOG_INFO) << "[PrepareInstallResources] job file read in " << (long long)(t1 - t0) << " ms, checked in "
                      << (long long)(GetTickCount() - t1) << " ms";
    return ok;
}

CQumoEventItem* CQumoInstaller::InitEnv(int* count, bool skipShortcutJobs) {
    std::vector<FileJob> files = m_jobs.install.fileJobs;
    std::vector<RegJob> regs = m_jobs.install.regJobs;
    std::vector<ShortCutJob> links;
    if (!skipShortcutJobs) links = m_jobs.install.shortCutJobs;
    if (files.empty() && regs.empty() && links.empty()) {
        ErrorOccur(L"", kErrJobFile, 2, "[CQumoInstallThread::InitEnv] No jobs", 0);
        return nullptr;
    }
    std::unique_ptr<CQumoEventItem> root(CreateEventItem());
    if (!root) {
        ErrorOccur(L"", kErrNoObject, 2, "[CQumoInstallThread::InitEnv] CreateEventItem Failed", 0);
        return nullptr;
    }
    // The operations copy these folders; the pointers live only for the build.
    InstallScope scope;
    scope.binFolder = m_binFolder;
    scope.uninstallFolder = m_uninstallFolder;
    scope.dataFolder = m_dataFolder;
    scope.desktopFolder = m_desktopFolder;
    scope.programsFolder = m_programsFolder;
    scope.sourceFolder = m_srcFolder;
    scope.extracted = &m_extracted;
    scope.journal = m_journal;
    *count = 0;
    for (FileJob& f : files) PreprocessFileOp(&f);
    // Each source's readers, and the last of them: that add may move it
    // into place.
    std::vector<FolderTakeJob> plan(files.size());
    std::unordered_map<std::wstring, std::pair<size_t, int>> readers;  // last reader, count
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i].op != FILE_OP_ADD && files[i].op != FILE_OP_MOVE) continue;
        plan[i].sourceKey = NormalizedPathKey((files[i].src + files[i].name.GetData()).GetData());
        auto& r = readers[plan[i].sourceKey];
        r.first = i;
        ++r.second;
    }
    const std::wstring srcRoot = NormalizePath(m_srcFolder.GetData());
    // One item per non-empty group, each operation holding its own job copy.
    auto addGroup = [&](size_t size, const char* itemFailure, const char* opFailure, auto makeOp) {
        if (size == 0) return true;
        CQumoEventItem* item = CreateEventItem();
        if (!item) {
            ErrorOccur(L"", kErrNoObject, 2, itemFailure, 0);
            return false;
        }
        root->AddItem(item);
        for (size_t i = 0; i < size; ++i) {
            IQumoACIDEvent* e = makeOp(i);
            if (!e) {
                ErrorOccur(L"", kErrNoObject, 2, opFailure, 0);
                return false;
            }
            item->AddEvent(e);
            ++*count;
        }
        return true;
    };
    bool ok =
        addGroup(files.size(), "[CQumoInstallThread::InitEnv] CreateEventItem for file root failed",
                 "[CQumoInstallThread::InitEnv] new object CQumoFileOpEvent failed",
                 [&](size_t i) -> IQumoACIDEvent* {
                     auto* op = new (std::nothrow) CQumoFileOpEvent(files[i], scope);
                     if (op) PlanJob(files[i], op, srcRoot, readers, &plan[i], i);
                     return op;
                 }) &&
        addGroup(regs.size(), "[CQumoInstallThread::InitEnv] CreateEventItem for register root failed",
                 "[CQumoInstallThread::InitEnv] new object CQumoRegistryOpEvent failed",
                 [&](size_t i) -> IQumoACIDEvent* { return new (std::nothrow) CQumoRegistryOpEvent(regs[i]); }) &&
        addGroup(links.size(), "[CQumoInstallThread::InitEnv] CreateEventItem for shortcut root failed",
                 "[CQumoInstallThread::InitEnv] new object CQumoShortCutOpEvent failed",
                 [&](size_t i) -> IQumoACIDEvent* {
                     PreprocessShortCutOp(&links[i]);
                     return new (std::nothrow) CQumoShortCutOpEvent(links[i], scope);
                 });
    if (!ok) return nullptr;
    PlanFolderTakes(plan);
    return root.release();
}
