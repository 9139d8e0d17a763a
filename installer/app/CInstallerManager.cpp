#include "CInstallerManager.h"

#include <shellapi.h>

#include "CallerReport.h"
#include "InstallerEntry.h"
#include "InstallerLog.h"
#include "InstallerMessages.h"
#include "Registrations.h"
#include "SystemHelpers.h"

#ifndef VQ_FEEDBACK_SITE
#define VQ_FEEDBACK_SITE L"https://support.kovrano.example"
#endif

namespace {
CInstallerManager* g_manager = nullptr;
const wchar_t kKbArticle[] = L"https://support.microsoft.com/kb/971187";
}  // namespace

CInstallerManager* GetInstallerManager() { return g_manager; }

CStdString LoadInstallerString(UINT id) {
    wchar_t buf[256] = {};
    HINSTANCE module = InstallerInstance() ? InstallerInstance() : GetModuleHandleW(nullptr);
    int n = LoadStringW(module, id, buf, 256);
    return n > 0 ? CStdString(buf, n) : CStdString();
}

CStdString CInstallerManager::TitleForCommand(int command) {
    UINT id = 101;
    if (command == CMD_UPGRADE) id = 102;
    else if (command == CMD_UNINSTALL) id = 103;
    else if (command == CMD_ADD_FIREWALL) id = 112;
    else if (command == CMD_INSTALL_PELLOR) id = 120;
    else if (command == CMD_INSTALL_SERVICE) id = 122;
    CStdString title = LoadInstallerString(id);
    if (title.IsEmpty()) title = CStdString(L"Kovrano Meetings") + L" Installer";
    return title;
}

CInstallerManager::CInstallerManager(const wchar_t* commandLine) : m_options(commandLine) { g_manager = this; }

CInstallerManager::~CInstallerManager() {
    if (m_hRuntimeProcess) CloseHandle(m_hRuntimeProcess);
    if (g_manager == this) g_manager = nullptr;
}

bool CInstallerManager::Init(HWND hwnd, const wchar_t* programFolder) {
    // Before anything else looks at the program folders: an update that
    // ended half-way gives the earlier version back.
    RecordBounds bounds;
    KeptRegistrations(&bounds);
    bounds.paths = KeptLinks();
    m_installer.RecoverUnfinishedUpdates(bounds);
    m_installer.SetJournal(&m_backup);
    m_options.ResolveOptions(programFolder);
    // A window of another program gets no reports: the run goes on as one
    // without a caller.
    if (m_options.ipcWindow && !IsWindowOfParentProcess(m_options.ipcWindow)) {
        LogLine(LOG_WARNING) << "[CInstallerManager::Init] caller window " << (long long)(INT_PTR)m_options.ipcWindow
                             << " is not the starting program's: running without a caller";
        m_options.ipcWindow = nullptr;
    }
    m_hWnd = hwnd;
    m_installer.SetNotifyWindow(hwnd);
    m_enCommand = m_options.command;
    if (m_enCommand == CMD_UPGRADE) m_bTwoPhase = true;
    return true;
}

bool CInstallerManager::SilentReports() const { return m_options.silent && m_options.ipcWindow; }

void CInstallerManager::Quit() { RequestQuit(); }

LRESULT CInstallerManager::NotifyDataHandler(UINT message, WPARAM wParam, LPARAM lParam) {
    const char* origin = "[CInstallerManager::NotifyDataHandler] MSG: ";
    long long w = (long long)(INT_PTR)wParam;
    switch (message) {
    case WM_ADD_FW_COMPLETE:
        LogLine(LOG_INFO) << origin << "WM_ADD_FW_COMPLETE, success=" << w;
        m_bFirewallDone = true;
        break;
    case WM_INSTALL_SERVICE_COMPLETE:
        LogLine(LOG_INFO) << origin << "WM_INSTALL_SERVICE_COMPLETE, success=" << w;
        m_bServiceDone = true;
        break;
    case WM_INSTALL_ROOM_CHILD_COMPLETE:
        LogLine(LOG_INFO) << origin << "WM_INSTALL_ROOM_CHILD_COMPLETE, success=" << w;
        m_bRoomChildDone = true;
        break;
    case WM_INSTALLER_UNINSTALL_COMPLETE:
        m_nResult = (int)w;
        LogLine(LOG_INFO) << origin << "WM_INSTALLER_UNINSTALL_COMPLETE, ret=" << w << " m_enCommand=" << m_enCommand
                          << " success=" << (w == 0 ? 1 : 0);
        if (w != 0) {
            m_enState = INSTALLSTATE_FAILED;
        } else if (m_enCommand == CMD_INSTALL || m_enCommand == 3 || m_enCommand == CMD_UPGRADE) {
            m_enState = INSTALLSTATE_START_INSTALL;
        } else {
            m_enState = INSTALLSTATE_UNINSTALLED;
            CStdString done = LoadInstallerString(109);
            SendMessageW(m_hWnd, WM_INSTALLER_SET_STATUS_TEXT, (WPARAM)done.GetData(), 0);
            SendMessageW(m_hWnd, WM_INSTALLER_SET_PROGRESS, 100, 100);
            SendMessageW(m_hWnd, WM_INSTALLER_SHOW_DONE, 0, 0);
        }
        break;
    case WM_INSTALLER_INSTALL_COMPLETE:
        m_nResult = (int)w;
        LogLine(LOG_INFO) << origin << "WM_INSTALLER_INSTALL_COMPLETE, ret = " << w << " m_enCommand=" << m_enCommand
                          << " success=" << (w == 0 ? 1 : 0);
        m_enState = w == 0 ? INSTALLSTATE_REGISTER : INSTALLSTATE_FAILED;
        break;
    case WM_INSTALLER_STEP_PROGRESS:
        UpdateProgress(5, (int)wParam, (int)lParam);
        break;
    default:
        break;
    }
    return 1;
}

void CInstallerManager::OnSupportClicked() {
    if (m_nUiMode == 3) {
        DWORD major = 0, minor = 0, platform = 0;
        GetWindowsVersion(&major, &minor, &platform);
        CStdString url;
        url.Format(VQ_FEEDBACK_SITE L"/feed?os=win&v=%d_%d_%d&err=%d&state=%d", (int)platform, (int)major, (int)minor,
                   m_nResult, m_enState);
        ShellExecuteW(nullptr, L"open", url, nullptr, nullptr, SW_SHOWNORMAL);
    } else if (m_enState == INSTALLSTATE_DONE) {
        LaunchClient(m_options);
    }
    Quit();
}

void CInstallerManager::OnRetryClicked() {
    m_nProgressBase = m_nInstallPart = m_nUninstallPart = 0;
    m_nReportedPosition = -1;
    m_nUiMode = 0;
    if (m_enCommand == CMD_UNINSTALL) m_enState = INSTALLSTATE_FIND_PRODUCTS;
    else if (m_enCommand == CMD_INSTALL_PELLOR) m_enState = INSTALLSTATE_PREPARE_RESOURCES;
    else m_enState = INSTALLSTATE_START;
}

void CInstallerManager::OnClose(int) {
    if (m_enState >= 1000) Quit();
}

void CInstallerManager::ProcessCommand() {
    int before = m_enState;
    RunRoadStep();
    // A step that moved the road on is followed at once by the next one, not
    // a timer tick later; waiting states still wait for their ticks.
    if (m_enState != before && m_hWnd && !QuitRequested()) PostMessageW(m_hWnd, WM_TIMER, kRoadTimerId, 0);
}

void CInstallerManager::RunRoadStep() {
    switch (m_enCommand) {
    case CMD_INSTALL:
    case CMD_INSTALL_PELLOR: ProcessInstallCommand(); break;
    case CMD_UNINSTALL: ProcessUnInstallCommand(); break;
    case CMD_UPGRADE: ProcessUpgradeCommand(); break;
    case CMD_ADD_FIREWALL: ProcessAddFirewallException(); break;
    case CMD_INSTALL_SERVICE: ProcessInstallQumoService(); break;
    case CMD_CLEANUP: ProcessCleanupInstallFolder(); break;
    default:
        // Nothing to do (repair and the two registration commands): ending
        // at once rather than leaving a hidden process behind.
        Quit();
        break;
    }
}

void CInstallerManager::ShowStatusText() {
    UINT id = m_enCommand == CMD_UPGRADE ? 108 : m_enCommand == CMD_UNINSTALL ? 111 : 107;
    CStdString text = LoadInstallerString(id);
    if (!text.IsEmpty()) SendMessageW(m_hWnd, WM_INSTALLER_SET_STATUS_TEXT, (WPARAM)text.GetData(), 0);
}

void CInstallerManager::OnStepProgress(int total, int current) {
    if (m_enState == INSTALLSTATE_UNINSTALLING_OLD) UpdateProgress(4, total, current);
    else if (m_enState == INSTALLSTATE_INSTALLING) UpdateProgress(5, total, current);
}

void CInstallerManager::UpdateProgress(int kind, int total, int current) {
    if (kind == 0) m_nProgressBase += 30;
    else if (kind == 1) m_nProgressBase += 10;
    else if (kind == 2 || kind == 3) m_nProgressBase += 5;
    if (kind == 4 || kind == 5) {
        if (m_nProgressSpan == 0) {
            m_nProgressSpan = m_nProgressTotal - m_nProgressBase - 5;
            if (m_bTwoPhase) m_nProgressSpan /= 2;
        }
        int value = total > 0 ? (int)((long long)m_nProgressSpan * current / total) : 0;
        if (value > m_nProgressSpan) value = m_nProgressSpan;
        int& part = kind == 5 ? m_nInstallPart : m_nUninstallPart;
        if (value > part) part = value;
    }
    int position = Position();
    SendMessageW(m_hWnd, WM_INSTALLER_SET_PROGRESS, (WPARAM)m_nProgressTotal, (LPARAM)position);
    // The caller hears of each new position once: one report per job step
    // would cost thousands of cross-process calls for a large package.
    if (SilentReports() && position != m_nReportedPosition) {
        m_nReportedPosition = position;
        INT32 data = position;
        SendCallerReport(m_options.ipcWindow, COPYDATA_PROGRESS, &data, sizeof(data));
    }
}

void CInstallerManager::ShowError() {
    CStdString text;
    UINT replaced = m_nResult == 1601 ? 113 : m_nResult == 1618 ? 114 : m_nResult == 1619 ? 115 : m_nResult == 10016 ? 121 : 0;
    if (replaced) {
        text = LoadInstallerString(replaced);
    } else {
        CStdString format = LoadInstallerString(m_enCommand == CMD_UNINSTALL ? 123 : 110);
        if (!format.IsEmpty()) text.Format(format, m_nResult);
    }
    if (!text.IsEmpty()) SendMessageW(m_hWnd, WM_INSTALLER_SET_STATUS_TEXT, (WPARAM)text.GetData(), (LPARAM)m_nResult);
    SendMessageW(m_hWnd, WM_INSTALLER_SET_PROGRESS, 100, 100);
    m_nUiMode = 3;
    SendMessageW(m_hWnd, WM_INSTALLER_SHOW_DONE, 3, 1);
    if (m_nResult == 1612) {
        int answer = MessageBoxW(m_hWnd,
                                 L"Issue:\r\nUnable to update Qumo. Windows display error 1612.\r\n\r\nSolution:\r\nVisit "
                                 L"Microsoft Support and run Microsoft Fixit to resolve this issue.",
                                 L"Qumo Quick Helper", MB_ICONINFORMATION | MB_YESNO);
        if (answer == IDYES) ShellExecuteW(nullptr, L"open", kKbArticle, nullptr, nullptr, SW_SHOWNORMAL);
    }
}

void CInstallerManager::LogProducts() {
    for (const ProductRecord& r : m_products)
        LogLine(LOG_INFO) << " Found product " << r.id << " state:" << r.state << " at: " << r.path.c_str();
}
