// The elevated helper commands (16 and 17) and the capture-service check of
// the install and upgrade roads.
#include "CInstallerManager.h"
#include "FirewallUtil.h"
#include "HalvoryAPIWrapper.h"
#include "InstallerEntry.h"
#include "InstallerLog.h"
#include "InstallerMessages.h"
#include "PublisherCheck.h"
#include "SystemHelpers.h"

namespace {

void TellInstallerWindow(UINT message, bool success) {
    CStdString title = LoadInstallerString(101);
    HWND w = FindWindowW(L"Kovrano Installer Engine", title.IsEmpty() ? nullptr : title.GetData());
    if (w) SendMessageW(w, message, success ? 1 : 0, 0);
}

// A rule lets a program through the firewall: only for the product's own.
bool AddCheckedRules(const CStdString& binHome) {
    CStdString pellor = binHome + L"\\pellor.exe", client = binHome + L"\\Kovrano.exe";
    bool pellorOk = VerifyFilePublisher(pellor, VQ_PUBLISHER_NAME) != FALSE;
    bool clientOk = VerifyFilePublisher(client, VQ_PUBLISHER_NAME) != FALSE;
    if (!pellorOk || !clientOk)
        LogLine(LOG_WARNING) << "[CInstallerManager::ProcessAddFirewallException] unsigned program skipped, pellor:"
                             << (pellorOk ? 1 : 0) << " client:" << (clientOk ? 1 : 0);
    CQumoFirewallUtil util;
    if (IsPreVistaSystem()) return true;
    bool added = pellorOk && util.AddFirewallException(L"Pellor service for Kovrano", pellor);
    return clientOk && util.AddFirewallException(L"Kovrano", client) && added;
}

}  // namespace

void CInstallerManager::ProcessAddFirewallException() {
    if (IsWin7OrLater()) {
        HalvoryAPIWrapper capture(m_options.srcHome, true);
        int code = 0;
        int r = capture.InstallCaptureService(&code);
        LogLine(LOG_INFO) << "[CInstallerManager::ProcessAddFirewallException] Src path:" << m_options.srcHome;
        LogLine(LOG_INFO) << "[CInstallerManager::ProcessAddFirewallException] cpt service install ret:" << code
                          << " Error:" << r;
    }
    bool both = AddCheckedRules(m_options.binHome);
    TellInstallerWindow(WM_ADD_FW_COMPLETE, both);
    Quit();
}

void CInstallerManager::ProcessInstallQumoService() {
    HalvoryAPIWrapper capture(m_options.binHome, true);
    int code = 0;
    int r = capture.InstallCaptureService(&code);
    LogLine(LOG_INFO) << "[CInstallerManager::ProcessInstallQumoService] Error:" << r << " Ret:" << code;
    TellInstallerWindow(WM_INSTALL_SERVICE_COMPLETE, r == 0);
    Quit();
}

void CInstallerManager::CheckCptService() {
    if (!IsWin7OrLater()) {
        LogLine(LOG_INFO) << "[CInstallerManager::CheckCptService] system is lower than win7.";
        return;
    }
    HalvoryAPIWrapper capture(m_installer.BinFolder(), false);
    bool canInstall = false;
    int r = capture.QueryCaptureService(&canInstall);
    LogLine(LOG_INFO) << "[CInstallerManager::CheckCptService] bin path:" << m_installer.BinFolder()
                      << ",check state ret:" << r << ",can install:" << (canInstall ? 1 : 0);
    if (r != 0) {
        LogLine(LOG_INFO) << "[CInstallerManager::CheckCptService] CheckState failed, ret:" << r;
    } else if (canInstall) {
        LogLine(LOG_INFO) << "[CInstallerManager::CheckCptService] install ret:" << capture.InstallCaptureService();
    }
}
