#pragma once
#include <windows.h>

#include <vector>

#include "CQumoInstaller.h"
#include "ICommunicationInterface.h"
#include "InstallBackup.h"
#include "InstallerOptions.h"
#include "ProductPathHelper.h"
#include "StdString.h"

// Road states shared by the install, uninstall and upgrade roads.
enum InstallState {
    INSTALLSTATE_START = 0,
    INSTALLSTATE_INSTALL_RUNTIME = 4,
    INSTALLSTATE_RUNTIME_DONE = 5,
    INSTALLSTATE_WAIT_FIREWALL = 10,
    INSTALLSTATE_PREPARE_RESOURCES = 30,
    INSTALLSTATE_CHECK_FIREWALL = 40,
    INSTALLSTATE_FIND_PRODUCTS = 50,
    INSTALLSTATE_CLEANUP_COOKIES = 51,
    INSTALLSTATE_UNINSTALL_OLD = 53,
    INSTALLSTATE_UNINSTALLING_OLD = 54,
    INSTALLSTATE_UNINSTALLED = 55,
    INSTALLSTATE_START_INSTALL = 56,
    INSTALLSTATE_INSTALLING = 57,
    INSTALLSTATE_REGISTER = 58,
    INSTALLSTATE_FAILED = 1005,
    INSTALLSTATE_DONE = 2000,
    INSTALLSTATE_ERROR_SHOWN = 2001,
};

// The road timer's id (every 100 ms on the installer window).
const UINT_PTR kRoadTimerId = 1000;
// The result when the maker's programs, or the folders they run from, could
// not be freed before an earlier version was to go.
const int kResultProgramsRunning = 3000;
// The results of the Pellor road.
const int kResultNoInstallForPellor = 13001;
const int kResultPellorFailed = 13002;

class IFirewallPolicy;

// The installer's controller: owns the options, the install engine and the
// list of installed products, and drives every road as a state machine that
// the window timer advances one step per tick. Main thread only.
class CInstallerManager : public ICommunicationInterface {
public:
    explicit CInstallerManager(const wchar_t* commandLine);
    ~CInstallerManager() override;
    CInstallerManager(const CInstallerManager&) = delete;
    CInstallerManager& operator=(const CInstallerManager&) = delete;

    // Resolves the options and keeps the window (`programFolder`: where the
    // package is looked for; empty: the program's own folder).
    bool Init(HWND hwnd, const wchar_t* programFolder = nullptr);
    InstallerOptions& Options() { return m_options; }

    LRESULT NotifyDataHandler(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSupportClicked() override;
    void OnRetryClicked() override;
    void OnClose(int reason) override;
    void ProcessCommand() override;
    void ShowStatusText() override;
    void OnStepProgress(int total, int current) override;

    // Progress kinds: 0 +30, 1 +10, 2 and 3 +5, 4 uninstall jobs, 5 install jobs.
    void UpdateProgress(int kind, int total, int current);
    // Error text, full bar and the error view with its two buttons.
    void ShowError();
    // The window title for a command (strings 101-122, with the fall-back).
    static CStdString TitleForCommand(int command);

    // Replaces the firewall rules used by the install road (not owned; null:
    // the system's firewall).
    void SetFirewallRules(IFirewallPolicy* rules) { m_firewall = rules; }

    int State() const { return m_enState; }
    void SetState(int state) { m_enState = state; }
    int Result() const { return m_nResult; }
    int Position() const { return m_nUninstallPart + m_nProgressBase + m_nInstallPart; }
    const CStdString& Title() const { return m_strTitle; }
    void SetTitle(const CStdString& title) { m_strTitle = title; }
    CQumoInstaller& Engine() { return m_installer; }
    std::vector<ProductRecord>& Products() { return m_products; }

    // Road steps (one tick each).
    void ProcessInstallCommand();
    void ProcessUnInstallCommand();
    void ProcessUpgradeCommand();
    void ProcessCleanupInstallFolder();
    void ProcessAddFirewallException();
    void ProcessInstallQumoService();
    void UninstallOldVersion();
    void CheckCptService();
    // The earlier version's registrations and shortcuts (and, with
    // `moveFolders`, its program folders and the bin folder) are kept aside
    // until the new version is in place; false when a folder cannot move.
    // Not on the uninstall road.
    bool KeepEarlierVersion(bool moveFolders);
    // After a failure: what the failed run made goes, the earlier version
    // comes back, the install source goes.
    void PutBackEarlierVersion();
    // After a success: the earlier version goes for good, with what runs
    // that never finished left of theirs beside its folders.
    void DiscardEarlierVersion();

private:
    void RunRoadStep();
    void StepInstall();
    void StepRuntime();
    bool StepPrepareResources();
    void StepPellor();
    void StepFirewallCheck();
    void StepUnpack(int next);
    void StartInstallStep();
    void FinishInstall();
    void LogProducts();
    // A road's error state: log, put the earlier version back, then report
    // to the caller and end, end when no window is shown, or show the view.
    void FailRoad(const char* origin);
    void NoteNewFolders();
    // The folders an earlier version occupies: the products found and the
    // bin folder.
    std::vector<std::wstring> EarlierFolders() const;
    // The links and menu folders an update keeps and may put back.
    std::vector<std::wstring> KeptLinks() const;
    bool SilentReports() const;
    void Quit();

    int m_enState = 0;
    int m_enCommand = 0;
    CStdString m_strTitle;
    HWND m_hWnd = nullptr;
    InstallerOptions m_options;
    HANDLE m_hRuntimeProcess = nullptr;
    int m_nProgressBase = 0;
    int m_nProgressTotal = 100;
    bool m_bTwoPhase = false;
    int m_nProgressSpan = 0;
    int m_nInstallPart = 0;
    int m_nUninstallPart = 0;
    bool m_bFirewallDone = false;
    DWORD m_dwFirewallStart = 0;
    bool m_bServiceDone = false;
    bool m_bRoomChildDone = false;
    int m_nResult = 0;
    int m_nUiMode = 0;
    int m_nReportedPosition = -1;  // last position sent to the caller
    DWORD m_dwCleanupWaitStart = 0;
    bool m_bCleanupWaiting = false;
    int m_nCleanupCountdown = 100;
    CQumoInstaller m_installer;
    std::vector<ProductRecord> m_products;
    IFirewallPolicy* m_firewall = nullptr;
    CInstallBackup m_backup;
    bool m_keptRegistrations = false;
};

// The process's manager while it exists, else null.
CInstallerManager* GetInstallerManager();
// String-table text (at most 255 characters); empty when missing.
CStdString LoadInstallerString(UINT id);
