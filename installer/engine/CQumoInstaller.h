#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "CQumoEventItem.h"
#include "CQumoInstallThread.h"
#include "ExtractedFiles.h"
#include "InstallBackup.h"
#include "JobFile.h"
#include "ProductPathHelper.h"
#include "StdString.h"

// The install engine: picks the folders, unpacks the package into a clean
// install-source folder, loads its job file, builds the job tree and runs
// it on the worker thread. Runs on its caller's thread, except the worker.
class CQumoInstaller {
public:
    CQumoInstaller();
    virtual ~CQumoInstaller();
    CQumoInstaller(const CQumoInstaller&) = delete;
    CQumoInstaller& operator=(const CQumoInstaller&) = delete;

    void SetNotifyWindow(HWND hwnd) { m_notify = hwnd; }
    // True when the install-source folder holds the unpacked package, the
    // job file is loaded and every file the install needs is present and
    // passes its check; *binFolder is then the bin folder plus "\". Nothing
    // of an installed version is touched. The install source is this
    // instance's until RemoveInstallSource or the end of the object: another
    // instance finding it in use fails with 1618.
    bool PrepareInstallResources(CStdString* binFolder, const CStdString& packagePath);
    // Builds the tree and starts the worker. False with *error 10001, 10002
    // or 10088 (the thread could not start); the caller then posts the
    // completion itself.
    bool StartInstall(int* error, bool skipShortcutJobs);
    // The job tree of the install section, or null; *count its operations.
    CQumoEventItem* InitEnv(int* count, bool skipShortcutJobs);
    bool LoadJobFile(const CStdString& path);

    int FindInstalledProducts(std::vector<ProductRecord>* list);
    bool UninstallOldVersions(int* error, const std::vector<ProductRecord>& list);
    bool UninstallProduct(const ProductRecord& record, int* error = nullptr);
    // Removes the install-source folder tree and gives it up.
    void RemoveInstallSource();
    // Where an update under way keeps its record: in the chosen base folder.
    std::wstring UpdateRecordPath() const;
    // Rolls back, from their records, the updates that ended half-way in any
    // base folder where no other installer is at work. A record may name
    // places below the base folders and what `bounds` adds.
    void RecoverUnfinishedUpdates(RecordBounds bounds);
    // Where the operations note their changes (borrowed; null: nowhere).
    void SetJournal(IFileJournal* journal) { m_journal = journal; }

    // Folder table, job file and folders (the manager and tests read them).
    CQumoProductPathHelper& PathTable() { return m_paths; }
    JobFile& Jobs() {
        m_prepared.reset();  // the caller may change the jobs
        return m_jobs;
    }
    const CStdString& SourceFolder() const { return m_srcFolder; }
    const CStdString& BinFolder() const { return m_binFolder; }
    const CStdString& DataFolder() const { return m_dataFolder; }
    const CStdString& UninstallFolder() const { return m_uninstallFolder; }
    const CStdString& DesktopFolder() const { return m_desktopFolder; }
    const CStdString& ProgramsFolder() const { return m_programsFolder; }
    // Where links go; the constructor reads the user's own folders.
    void SetShellFolders(const wchar_t* desktop, const wchar_t* programs);
    // Replaces the worker (owned), e.g. by one whose thread cannot start.
    void SetWorker(CQumoInstallThread* worker) { m_worker.reset(worker); }
    CQumoInstallThread* Worker() { return m_worker.get(); }

    // Macro expansion of one job (every occurrence, left to right).
    void PreprocessFileOp(FileJob* job) const;
    void PreprocessShortCutOp(ShortCutJob* job) const;

private:
    bool ChooseFolders(CStdString* binFolder);
    bool OwnSourceFolder();
    void ReleaseSourceFolder();
    bool MakeCleanSourceFolder();
    // 0 or the package result; a file that is no cabinet either keeps the
    // 7z reader's code.
    int Unpack(const CStdString& packagePath);
    bool CheckPackage();

    std::unique_ptr<CQumoInstallThread> m_worker;
    CStdString m_srcFolder, m_binFolder, m_dataFolder, m_uninstallFolder;
    CStdString m_desktopFolder, m_programsFolder;
    CQumoProductPathHelper m_paths;
    HWND m_notify = nullptr;
    IFileJournal* m_journal = nullptr;
    JobFile m_jobs;
    HANDLE m_sourceLock = INVALID_HANDLE_VALUE;
    CExtractedFiles m_extracted;  // what the last 7z extraction wrote
    std::unique_ptr<CQumoEventItem> m_prepared;  // the checked tree, until started
    int m_preparedCount = 0;
};
