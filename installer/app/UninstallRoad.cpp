// The uninstall road (command 4), the upgrade road (command 8) and the
// removal of an old version that the install road shares.
#include <shlobj.h>

#include "CInstallerManager.h"
#include "CookieCleanup.h"
#include "ErrorRecords.h"
#include "HalvoryAPIWrapper.h"
#include "InstallerEntry.h"
#include "InstallerLog.h"
#include "InstallerMessages.h"
#include "Registrations.h"
#include "SystemHelpers.h"

namespace {
bool g_uninstallBusy = false;
bool g_upgradeBusy = false;

void RemoveUserRegistrations(CQumoInstaller& engine) {
    UnRegQumoInstaller();
    UnregBrowserEmulation();
    UnregisterBrowserIntegration();
    CQumoInstallThread::RemoveQumoShortCuts(engine.DesktopFolder(), engine.ProgramsFolder());
}

bool IsErrorState(int state) { return (state >= 1000 && state <= 1006) || state == 3000; }
}  // namespace

void CInstallerManager::ProcessUnInstallCommand() {
    if (g_uninstallBusy) return;
    g_uninstallBusy = true;
    switch (m_enState) {
    case INSTALLSTATE_START: m_enState = INSTALLSTATE_FIND_PRODUCTS; break;
    case INSTALLSTATE_FIND_PRODUCTS:
        m_products.clear();
        m_installer.FindInstalledProducts(&m_products);
        LogProducts();
        if (!m_products.empty()) {
            PrepareCookieCleanup();  // loaded for the uninstall road only
            CookieCleanupStart();
            UpdateProgress(1, 0, 0);
        } else {
            RemoveUserRegistrations(m_installer);
        }
        UnregProductConfig();
        m_enState = m_products.empty() ? INSTALLSTATE_UNINSTALLED : INSTALLSTATE_CLEANUP_COOKIES;
        break;
    case INSTALLSTATE_CLEANUP_COOKIES:
        if (CookieCleanupPending()) break;
        ReleaseCookieCleanup();
        m_enState = INSTALLSTATE_UNINSTALL_OLD;
        break;
    case INSTALLSTATE_UNINSTALL_OLD:
        if (!m_products.empty() && IsWin7OrLater()) {
            wchar_t* folder = MultiByteToWideString(m_products[0].path.c_str());
            HalvoryAPIWrapper capture(folder, false);
            int r = capture.UninstallCaptureService();
            LogLine(LOG_INFO) << "[CInstallerManager::ProcessUnInstallCommand] capture service removal:" << r;
            delete[] folder;
        }
        m_enState = INSTALLSTATE_UNINSTALLING_OLD;
        UninstallOldVersion();
        break;
    case INSTALLSTATE_UNINSTALLED:
        LogLine(LOG_ERROR) << "[CInstallerManager::ProcessUnInstallCommand] State is: INSTALLSTATE_UNINSTALLED";
        Quit();
        break;
    default:
        if (IsErrorState(m_enState)) FailRoad("[CInstallerManager::ProcessUnInstallCommand]");
        break;
    }
    g_uninstallBusy = false;
}

void CInstallerManager::ProcessUpgradeCommand() {
    if (g_upgradeBusy) return;
    g_upgradeBusy = true;
    switch (m_enState) {
    case INSTALLSTATE_START:
        ShowStatusText();
        m_products.clear();
        m_installer.FindInstalledProducts(&m_products);
        LogProducts();
        m_enState = INSTALLSTATE_PREPARE_RESOURCES;
        break;
    case INSTALLSTATE_PREPARE_RESOURCES: StepUnpack(INSTALLSTATE_UNINSTALL_OLD); break;
    case INSTALLSTATE_UNINSTALL_OLD:
        KeepEarlierVersion(false);  // the settings key below goes only for good
        UnregProductConfig();
        if (m_products.empty()) {
            m_enState = INSTALLSTATE_START_INSTALL;
        } else {
            m_enState = INSTALLSTATE_UNINSTALLING_OLD;
            UninstallOldVersion();
        }
        break;
    case INSTALLSTATE_START_INSTALL: StartInstallStep(); break;
    case INSTALLSTATE_REGISTER: FinishInstall(); break;
    default:
        if (IsErrorState(m_enState)) FailRoad("[CInstallerManager::ProcessUpgradeCommand]");
        break;
    }
    g_upgradeBusy = false;
}

void CInstallerManager::UninstallOldVersion() {
    ShowStatusText();
    bool ended = TerminateMakerPrograms();
    UpdateProgress(2, 0, 0);
    bool gone = TerminateConfApp();
    UpdateProgress(3, 0, 0);
    if (!ended || !gone) {
        PostMessageW(m_hWnd, WM_INSTALLER_UNINSTALL_COMPLETE, kResultProgramsRunning, 0);
        return;
    }
    if (m_enCommand != CMD_UNINSTALL) {
        // Installing over it: the earlier version moves aside whole and
        // goes once the new one is in place (or comes back).
        if (!KeepEarlierVersion(true)) {
            PostMessageW(m_hWnd, WM_INSTALLER_UNINSTALL_COMPLETE, kResultProgramsRunning, 0);
            return;
        }
        RemoveUserRegistrations(m_installer);
        PostMessageW(m_hWnd, WM_INSTALLER_UNINSTALL_COMPLETE, 0, 0);
        return;
    }
    RemoveUserRegistrations(m_installer);
    // Only folders that hold the client's files were listed: the bin
    // folders; the data folder stays.
    int error = 0;
    if (!m_installer.UninstallOldVersions(&error, m_products))
        LogLine(LOG_ERROR) << "[CInstallerManager::UninstallOldVersion] Failed to uninstall, err:" << error;
    PostMessageW(m_hWnd, WM_INSTALLER_UNINSTALL_COMPLETE, 0, 0);
}
