// An install or upgrade replaces the earlier version only once the new one
// is in place: until then the earlier one is kept aside, and a failure puts
// it back as it was. A failed road then ends or shows its error.
#include "CInstallerManager.h"
#include "CallerReport.h"
#include "FolderRoutines.h"
#include "InstallerLog.h"
#include "Registrations.h"
#include "SystemHelpers.h"

bool CInstallerManager::KeepEarlierVersion(bool moveFolders) {
    if (m_enCommand == CMD_UNINSTALL) return true;
    if (!m_keptRegistrations) {
        SaveUserRegistrations(&m_backup);
        for (const std::wstring& link : KeptLinks()) m_backup.SaveFiles(link);
        m_keptRegistrations = true;
        // Written before anything is removed or moved: a run that ends
        // half-way is rolled back from it at the next start.
        std::wstring record = m_installer.UpdateRecordPath();
        if (!record.empty()) {
            m_backup.KeepRecord(record);
            m_backup.Persist();
        }
    }
    if (!moveFolders) return true;
    for (const std::wstring& f : EarlierFolders()) {
        if (!m_backup.MoveAside(f)) return false;
    }
    return true;
}

std::vector<std::wstring> CInstallerManager::KeptLinks() const {
    std::vector<std::wstring> links;
    std::wstring desktop = m_installer.DesktopFolder().GetData(), programs = m_installer.ProgramsFolder().GetData();
    if (!desktop.empty()) {
        links.push_back(desktop + L"\\Kovrano Meetings.lnk");
        links.push_back(desktop + L"\\Kovrano.lnk");
    }
    if (!programs.empty()) {
        links.push_back(programs + L"\\Kovrano");
        links.push_back(programs + L"\\Kovrano Meetings");
    }
    return links;
}

std::vector<std::wstring> CInstallerManager::EarlierFolders() const {
    std::vector<std::wstring> folders;
    for (const ProductRecord& r : m_products) {
        wchar_t* wide = MultiByteToWideString(r.path.c_str());
        if (wide) folders.push_back(wide);
        delete[] wide;
    }
    // The new version goes into an empty bin folder, whatever stood there.
    folders.push_back(m_installer.BinFolder().GetData());
    return folders;
}

void CInstallerManager::DiscardEarlierVersion() {
    m_backup.Discard();
    // Copies that runs ended half-way (a crash, a shutdown) kept go too: the
    // new version is in place.
    for (const std::wstring& f : EarlierFolders()) CInstallBackup::RemoveLeftOvers(f);
}

void CInstallerManager::NoteNewFolders() {
    for (const CStdString* f : {&m_installer.BinFolder(), &m_installer.DataFolder(), &m_installer.UninstallFolder()})
        if (!f->IsEmpty() && GetFileAttributesW(*f) == INVALID_FILE_ATTRIBUTES) m_backup.NoteNewFolder(f->GetData());
    m_backup.Persist();
}

void CInstallerManager::PutBackEarlierVersion() {
    if (m_backup.Active()) m_backup.Restore();
    m_keptRegistrations = false;
    m_installer.RemoveInstallSource();
}

void CInstallerManager::FailRoad(const char* origin) {
    LogLine(LOG_ERROR) << origin << " Error, install state is:" << m_enState;
    PutBackEarlierVersion();
    m_enState = INSTALLSTATE_ERROR_SHOWN;
    if (SilentReports()) {
        INT32 result = m_nResult;
        SendCallerReport(m_options.ipcWindow, COPYDATA_ERROR, &result, sizeof(result));
        Quit();
        return;
    }
    // Nobody could answer an error view that is not shown: the run ends.
    if (!m_hWnd || !IsWindowVisible(m_hWnd)) {
        LogLine(LOG_ERROR) << origin << " no window is shown: ending with result " << m_nResult;
        Quit();
        return;
    }
    ShowError();
}
