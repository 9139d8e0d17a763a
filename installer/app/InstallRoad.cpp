// The install road (commands 1 and 50) and the clean-up command (99).
#include <shlobj.h>

#include <memory>

#include "CInstallerManager.h"
#include "CabPackageHelper.h"
#include "CallerReport.h"
#include "ErrorRecords.h"
#include "FirewallUtil.h"
#include "FolderRoutines.h"
#include "InstallerClock.h"
#include "InstallerEntry.h"
#include "InstallerLog.h"
#include "InstallerMessages.h"
#include "PublisherCheck.h"
#include "Registrations.h"
#include "RunnableFiles.h"
#include "SystemHelpers.h"
#include "UiHelpers.h"

#ifndef VQ_RUNTIME_PUBLISHER_NAME
#define VQ_RUNTIME_PUBLISHER_NAME VQ_PUBLISHER_NAME
#endif

namespace {
const wchar_t kCleanupEvent[] = L"{8E41D0B7-2F5C-4A93-B6E8-1D7C3F05A926}";
const DWORD kCleanupWaitLimitMs = 60000;
const DWORD kFirewallWaitMs = 5000;
bool g_installBusy = false;

bool RuntimePresent() {
    static const wchar_t* const kKeys[] = {
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{FF66E9F6-83E7-3A3E-AF14-8DE9A809A6A4}",
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{9A25302D-30C0-39D9-BD6F-21E6EC160475}",
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{1F1C2DFC-2D24-3E06-BCB8-725134ADF989}",
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{9BE518E6-ECC6-35A9-88E4-87755C07200F}"};
    bool key = false;
    for (const wchar_t* k : kKeys) {
        HKEY h = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, k, 0, KEY_QUERY_VALUE, &h) == ERROR_SUCCESS) {
            RegCloseKey(h);
            key = true;
            break;
        }
    }
    if (!key) return false;
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    WIN32_FIND_DATAW fd;
    HANDLE f = FindFirstFileW((std::wstring(windows) + L"\\winsxs\\x86_microsoft.vc90.crt_*").c_str(), &fd);
    if (f == INVALID_HANDLE_VALUE) return false;
    FindClose(f);
    return true;
}

// A new folder of ours in the temporary folder; empty when none can be made.
std::wstring NewStagingFolder(const wchar_t* prefix) {
    wchar_t temp[MAX_PATH + 1] = {};
    if (!GetTempPathW(MAX_PATH, temp)) return std::wstring();
    static LONG counter = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::wstring folder = std::wstring(temp) + prefix + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(InterlockedIncrement(&counter));
        if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return std::wstring();
}

// Every program file and every file of a runnable type among the staged
// files carries the installer's publisher signature, as the files of an
// install's jobs must.
bool StagedFilesPass(const std::wstring& staging) {
    std::vector<TreeEntry> files;
    ListTree(staging, &files);
    for (const TreeEntry& f : files) {
        if (f.attributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::wstring path = staging + L"\\" + f.path;
        if (!MayInstallFile(path, f.path, -1)) {
            ErrorOccur(f.path.c_str(), kErrJobFile, 6, "Failed to pass security check", GetLastError());
            return false;
        }
    }
    return true;
}

bool CopyStagedFiles(const std::wstring& staging, const std::wstring& folder) {
    std::vector<TreeEntry> files;
    ListTree(staging, &files);
    for (const TreeEntry& f : files) {
        std::wstring to = folder + L"\\" + f.path;
        bool ok = (f.attributes & FILE_ATTRIBUTE_DIRECTORY)
                      ? CreateDirectoryW(to.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS
                      : CopyFileW((staging + L"\\" + f.path).c_str(), to.c_str(), FALSE) != FALSE;
        if (!ok) {
            LogLine(LOG_ERROR) << "[CInstallerManager::StepPellor] cannot write:" << to << " error:" << (long long)GetLastError();
            return false;
        }
    }
    return true;
}

}  // namespace

void CInstallerManager::ProcessInstallCommand() {
    if (g_installBusy) return;
    g_installBusy = true;
    StepInstall();
    g_installBusy = false;
}

void CInstallerManager::StepInstall() {
    switch (m_enState) {
    case INSTALLSTATE_START:
        if (m_enCommand == CMD_INSTALL_PELLOR) m_enState = INSTALLSTATE_PREPARE_RESOURCES;
        else m_enState = m_options.installRuntime ? INSTALLSTATE_INSTALL_RUNTIME : INSTALLSTATE_RUNTIME_DONE;
        break;
    case INSTALLSTATE_INSTALL_RUNTIME: StepRuntime(); break;
    case INSTALLSTATE_RUNTIME_DONE: m_enState = INSTALLSTATE_PREPARE_RESOURCES; break;
    case INSTALLSTATE_PREPARE_RESOURCES:
        if (!StepPrepareResources()) break;
        if (m_enCommand == CMD_INSTALL_PELLOR) {
            StepPellor();
        } else {
            // The package is unpacked and checked while the client still
            // runs: a package that cannot install stops nothing.
            StepUnpack(INSTALLSTATE_CHECK_FIREWALL);
            if (m_enState == INSTALLSTATE_CHECK_FIREWALL) {
                TerminateMakerPrograms();
                TerminateConfApp();
            }
        }
        break;
    case INSTALLSTATE_CHECK_FIREWALL: StepFirewallCheck(); break;
    case INSTALLSTATE_WAIT_FIREWALL:
        if (m_bFirewallDone || InstallerClock()->TickCount() - m_dwFirewallStart >= kFirewallWaitMs) m_enState = INSTALLSTATE_FIND_PRODUCTS;
        break;
    case INSTALLSTATE_FIND_PRODUCTS:
        LogProducts();
        m_bTwoPhase = !m_products.empty();
        m_enState = m_products.empty() ? INSTALLSTATE_START_INSTALL : INSTALLSTATE_UNINSTALL_OLD;
        break;
    case INSTALLSTATE_UNINSTALL_OLD:
        m_enState = INSTALLSTATE_UNINSTALLING_OLD;
        UninstallOldVersion();
        break;
    case INSTALLSTATE_START_INSTALL: StartInstallStep(); break;
    case INSTALLSTATE_REGISTER: FinishInstall(); break;
    case INSTALLSTATE_DONE: Quit(); break;
    default:
        if ((m_enState >= 1000 && m_enState <= 1006) || m_enState == 3000) FailRoad("[CInstallerManager::ProcessInstallCommand]");
        break;
    }
}

void CInstallerManager::StepRuntime() {
    if (m_hRuntimeProcess) {
        if (WaitForSingleObject(m_hRuntimeProcess, 0) != WAIT_OBJECT_0) {
            Sleep(10);
            return;
        }
        CloseHandle(m_hRuntimeProcess);
        m_hRuntimeProcess = nullptr;
        if (RuntimePresent()) UpdateProgress(0, 0, 0);
        m_enState = INSTALLSTATE_RUNTIME_DONE;
        return;
    }
    CStdString folder;
    GetModuleFolder(folder);
    CStdString path = folder + L"vcredist_x86.exe";
    // Runs with the user's rights but from a download folder: only the
    // runtime's own signer is started.
    if (!VerifyFilePublisher(path, VQ_RUNTIME_PUBLISHER_NAME)) {
        LogLine(LOG_ERROR) << "[CInstallerManager::LaunchVS2008RedInstaller] publisher check failed for:" << path;
        m_enState = INSTALLSTATE_RUNTIME_DONE;
        return;
    }
    CStdString line = CStdString(L"\"") + path + L"\" /q";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::wstring buffer = line.GetData();
    if (!CreateProcessW(path, &buffer[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        LogLine(LOG_ERROR) << "[CInstallerManager::LaunchVS2008RedInstaller] Failed created a process:" << (long long)GetLastError();
        m_enState = INSTALLSTATE_RUNTIME_DONE;
        return;
    }
    CloseHandle(pi.hThread);
    m_hRuntimeProcess = pi.hProcess;
}

// Waits (at most a minute) while a clean-up instance runs; then lists the
// installed products. False while still waiting.
bool CInstallerManager::StepPrepareResources() {
    HANDLE e = OpenEventW(EVENT_ALL_ACCESS, FALSE, kCleanupEvent);
    if (e) {
        CloseHandle(e);
        if (!m_bCleanupWaiting) m_dwCleanupWaitStart = InstallerClock()->TickCount();
        m_bCleanupWaiting = true;
        if (InstallerClock()->TickCount() - m_dwCleanupWaitStart < kCleanupWaitLimitMs) return false;
        LogLine(LOG_WARNING) << "[CInstallerManager::ProcessInstallCommand] clean-up instance still running after 60 s, going on";
    }
    m_bCleanupWaiting = false;
    m_products.clear();
    m_installer.FindInstalledProducts(&m_products);
    return true;
}

void CInstallerManager::StepUnpack(int next) {
    CStdString bin;
    if (m_installer.PrepareInstallResources(&bin, m_options.packagePath)) {
        m_options.binHome = m_installer.BinFolder();
        m_enState = next;
        return;
    }
    ErrorRecord last;
    if (GetLastErrorRecord(&last)) m_nResult = last.code;
    m_enState = INSTALLSTATE_FAILED;
}

void CInstallerManager::StepPellor() {
    std::vector<CStdString> folders;
    auto add = [&folders](const CStdString& f) {
        for (const CStdString& g : folders)
            if (g == f.GetData()) return;
        folders.push_back(f);
    };
    CStdString running;
    if (FindRunningInstance(&running)) add(running);
    for (const ProductRecord& r : m_products) {
        if (IsUnderProgramFilesX86(r.path.c_str())) continue;
        wchar_t* wide = MultiByteToWideString(r.path.c_str());
        if (wide) add(CStdString(wide));
        delete[] wide;
    }
    if (folders.empty()) {
        m_nResult = kResultNoInstallForPellor;
        m_enState = INSTALLSTATE_FAILED;
        return;
    }
    // Unpacked once into a folder of its own and checked whole before any
    // file reaches a client folder: a refused file changes nothing.
    std::wstring staging = NewStagingFolder(L"KovranoPellor");
    bool ok = !staging.empty() && CQumoCabPackageHelper::ExtractCabFile(nullptr, m_options.packagePath, staging.c_str()) == 0 &&
              StagedFilesPass(staging);
    for (size_t i = 0; ok && i < folders.size(); ++i) ok = CopyStagedFiles(staging, folders[i].GetData());
    if (!staging.empty()) RemoveTreeAt(staging.c_str());
    if (!ok) {
        m_nResult = kResultPellorFailed;
        m_enState = INSTALLSTATE_FAILED;
        return;
    }
    m_enState = INSTALLSTATE_DONE;
    if (HWND bar = FindWindowW(L"QPToolBarParentWndClass", nullptr)) SendMessageW(bar, 9916, 0, 0);
    Quit();
}

void CInstallerManager::StepFirewallCheck() {
    bool missing = false;
    if (m_options.actionCode == 0 && !IsPreVistaSystem()) {
        CQumoFirewallUtil util(m_firewall);
        if (util.Usable()) {
            CStdString bin = m_installer.BinFolder();
            missing = !util.HasAllowRule(bin + L"\\Kovrano.exe") || !util.HasAllowRule(bin + L"\\pellor.exe");
            wchar_t self[MAX_PATH] = {};
            GetModuleFileNameW(nullptr, self, MAX_PATH);
            if (missing && IsCurrentUserAdmin() &&
                LaunchAddFirewallExceptionInstaller(m_hWnd, bin, bin, self)) {
                m_dwFirewallStart = InstallerClock()->TickCount();
                m_enState = INSTALLSTATE_WAIT_FIREWALL;
                return;
            }
        }
    }
    LogLine(LOG_ERROR) << "[CInstallerManager::ProcessInstallCommand] didn't launch installer as administrator, required:"
                       << (missing ? 1 : 0);
    m_enState = INSTALLSTATE_FIND_PRODUCTS;
}

void CInstallerManager::StartInstallStep() {
    ShowStatusText();
    m_enState = INSTALLSTATE_INSTALLING;
    int error = 0;
    if (!KeepEarlierVersion(true)) {
        PostMessageW(m_hWnd, WM_INSTALLER_INSTALL_COMPLETE, (WPARAM)kResultProgramsRunning, 0);
        return;
    }
    NoteNewFolders();
    if (!m_installer.StartInstall(&error, false)) PostMessageW(m_hWnd, WM_INSTALLER_INSTALL_COMPLETE, (WPARAM)error, 0);
}

void CInstallerManager::FinishInstall() {
    const CStdString& bin = m_installer.BinFolder();
    if (m_enCommand != CMD_UPGRADE) MoveAutostartValue(bin);
    RegQumoInstaller(m_installer.UninstallFolder(), bin);
    RegBrowserEmulation();
    RegisterBrowserIntegration(bin);
    CheckCptService();
    // The new version is in place: a run that ends from here on keeps it.
    m_backup.Commit();
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    m_enState = INSTALLSTATE_DONE;
    // A silent run for a caller hands it the client's path instead of
    // starting the client; only a path that cannot be converted starts it.
    bool handedOver = false;
    if (m_enCommand != CMD_UPGRADE && SilentReports()) {
        char* path = WideToMultiByte((bin + L"\\Kovrano.exe").GetData());
        if (path) {
            SendCallerReport(m_options.ipcWindow, COPYDATA_CLIENT_PATH, path, (DWORD)strlen(path));
            handedOver = true;
        }
        delete[] path;
    }
    if (!handedOver) LaunchClient(m_options);
    // The caller has its client: the earlier version and the unpacked
    // package go for good now.
    DiscardEarlierVersion();
    m_installer.RemoveInstallSource();
    Quit();
}

void CInstallerManager::ProcessCleanupInstallFolder() {
    if (m_nCleanupCountdown > 1) {
        --m_nCleanupCountdown;  // no process id to wait for is given
        return;
    }
    OutputDebugStringW(L"ProcessCleanupInstallFolder-start");
    wchar_t appData[MAX_PATH] = {};
    // Without the folder there is nothing to clean: the run ends either way
    // (it has no window anybody could close).
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, appData)))
        RemoveFolderTree((std::wstring(appData) + L"\\Kovrano").c_str());
    else
        LogLine(LOG_ERROR) << "[CInstallerManager::ProcessCleanupInstallFolder] no application data folder";
    OutputDebugStringW(L"ProcessCleanupInstallFolder-end");
    Quit();
}
