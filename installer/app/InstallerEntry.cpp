#include "InstallerEntry.h"

#include <atomic>
#include <cwchar>

#include "CHivoraInstaller.h"
#include "CPluginImpHelper.h"
#include "CallerReport.h"
#include "CommandLine.h"
#include "ErrorRecords.h"
#include "InstallerLog.h"
#include "InstallerMessages.h"
#include "PublisherCheck.h"
#include "SystemHelpers.h"
#include "UiHelpers.h"

#ifndef VQ_WINHTTP_PUBLISHER_NAME
#define VQ_WINHTTP_PUBLISHER_NAME VQ_PUBLISHER_NAME
#endif

namespace {

HINSTANCE g_instance = nullptr;
std::atomic<bool> g_quit{false};
HANDLE g_instanceMutex = nullptr;

const wchar_t kCleanupEvent[] = L"{8E41D0B7-2F5C-4A93-B6E8-1D7C3F05A926}";
const wchar_t kMutexName[] = L"KovranoInstaller Mutex 1.0.0.0";
const wchar_t kWindowClass[] = L"Kovrano Installer Engine";

void RunMessageLoop() {
    MSG msg;
    while (!g_quit.load()) {
        BOOL r = GetMessageW(&msg, nullptr, 0, 0);
        if (r == 0 || r == -1) break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

std::string Utf8(const CStdString& s) {
    char* buf = nullptr;
    int n = Utf8FromWide(s.GetData(), &buf);
    std::string r = buf ? std::string(buf, n) : std::string();
    delete[] buf;
    return r;
}

// One argument of the client's command line: the opening quote the option
// kept is dropped, inner quotes are percent-encoded, the whole is quoted.
std::wstring QuotedArgument(const CStdString& value) {
    std::wstring v = value.GetData();
    if (!v.empty() && v.front() == L'"') v.erase(0, 1);
    if (!v.empty() && v.back() == L'"') v.pop_back();
    std::wstring r = L"\"";
    for (wchar_t c : v) r += c == L'"' ? std::wstring(L"%22") : std::wstring(1, c);
    return r + L"\"";
}

}  // namespace

HINSTANCE InstallerInstance() { return g_instance; }

void RequestQuit() {
    g_quit.store(true);
    PostQuitMessage(0);
}

bool QuitRequested() { return g_quit.load(); }

bool PassSingleInstanceGuard(const InstallerOptions& options) {
    int c = options.command;
    if (c == CMD_ADD_FIREWALL || c == CMD_INSTALL_SERVICE || options.asAdmin || c == CMD_CLEANUP) return true;
    bool passed = false;
    HANDLE existing = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, kMutexName);
    if (existing) {
        CloseHandle(existing);
    } else {
        HANDLE m = CreateMutexW(nullptr, FALSE, kMutexName);
        if (m && GetLastError() != ERROR_ALREADY_EXISTS && WaitForSingleObject(m, 10000) == WAIT_OBJECT_0) {
            g_instanceMutex = m;  // kept open for the life of the process
            passed = true;
        } else if (m) {
            CloseHandle(m);
        }
    }
    if (!passed) {
        if (HWND other = FindWindowW(kWindowClass, nullptr)) PostMessageW(other, WM_INSTALLER_OTHER_INSTANCE, 0, 0);
    }
    return passed;
}

void ReportRefusedInstance(const InstallerOptions& options) {
    // Options are not resolved in a refused instance: the silent mode is read here.
    if (options.confMode != L"silent" || !options.ipcWindow || !IsWindowOfParentProcess(options.ipcWindow)) return;
    INT32 result = kErrOtherInstance;
    SendCallerReport(options.ipcWindow, COPYDATA_ERROR, &result, sizeof(result));
}

void ReleaseSingleInstanceGuard() {
    if (!g_instanceMutex) return;
    ReleaseMutex(g_instanceMutex);
    CloseHandle(g_instanceMutex);
    g_instanceMutex = nullptr;
}

ClientLaunch BuildClientLaunch(const InstallerOptions& o) {
    ClientLaunch l;
    const std::pair<const wchar_t*, const CStdString*> params[] = {
        {L"confid", &o.cid}, {L"confno", &o.confNo}, {L"pwd", &o.pwd}, {L"pk", &o.pk}, {L"tk", &o.tk},
        {L"browser", &o.browser}, {L"zc", &o.zc}, {L"action", &o.action}, {L"stype", &o.stype},
        {L"sid", &o.sid}, {L"token", &o.launchToken}, {L"uid", &o.uid}, {L"uname", &o.uname}};
    for (const auto& p : params) {
        if (p.second->IsEmpty()) continue;
        l.names[l.count] = p.first;
        l.values[l.count] = p.second->GetData();
        ++l.count;
    }
    if (!o.url.IsEmpty()) l.commandText = L"Kovrano.exe --url=" + QuotedArgument(o.url);
    // A command text by design: passed on as it came.
    if (o.command == CMD_UPGRADE && !o.upgradeArgument.IsEmpty())
        l.commandText = std::wstring(L"Kovrano.exe ") + o.upgradeArgument.GetData();
    if (!o.actionId.IsEmpty()) l.commandText = L"Kovrano.exe --actionid=" + QuotedArgument(o.actionId);
    return l;
}

bool CopyWinHttp(const InstallerOptions& o, const wchar_t* programFolder) {
    if (!o.copyWinHttp) return false;
    CStdString folder = programFolder ? programFolder : L"";
    if (folder.IsEmpty()) GetModuleFolder(folder);
    CStdString from = folder + L"winhttp.dll";
    CStdString to = o.binHome + L"\\winhttp.dll";
    // A library dropped beside the client is loaded by it: only a signed one.
    if (!VerifyFilePublisher(from, VQ_WINHTTP_PUBLISHER_NAME)) {
        LogLine(LOG_WARNING) << "[LaunchClient] winhttp.dll not copied: publisher check failed for " << from;
        return false;
    }
    return CopyFileW(from, to, FALSE) != FALSE;
}

int LaunchClient(const InstallerOptions& options, const wchar_t* programFolder) {
    CopyWinHttp(options, programFolder);
    ClientLaunch l = BuildClientLaunch(options);
    CPluginImpHelper* helper = GetPluginImpHelper();
    for (int i = 0; i < l.count; ++i)
        helper->SetParameter(Utf8(CStdString(l.values[i].c_str())).c_str(), Utf8(CStdString(l.names[i].c_str())).c_str());
    std::string command = Utf8(CStdString(l.commandText.c_str()));
    return helper->LaunchPTApp(l.commandText.empty() ? nullptr : command.c_str());
}

int RunInstaller(HINSTANCE instance, const wchar_t* commandLine) {
    g_instance = instance;
    std::wstring line = commandLine ? commandLine : L"";
    bool cleanup = HasSwitch(SplitCommandLine(line), L"/cleanupinstallfolder");
    HANDLE cleanupEvent = cleanup ? CreateEventW(nullptr, FALSE, TRUE, kCleanupEvent) : nullptr;
    LogOpen(cleanup);
    LogLine(LOG_INFO) << "[Main] start, current time: [" << LogTimeStamp() << "]";
    if (!line.empty()) LogLine(LOG_INFO) << "[Main] Command line parameter:" << MaskSecrets(line);

    auto* app = new CHivoraInstaller(line.c_str());
    if (!PassSingleInstanceGuard(app->Manager()->Options())) {
        ReportRefusedInstance(app->Manager()->Options());
        LogLine(LOG_INFO) << "[Main] stop for not first instance, current time: [" << LogTimeStamp() << "]";
    } else if (!app->Init()) {
        LogLine(LOG_INFO) << "[Main] stop for failed to init, current time: [" << LogTimeStamp() << "]";
    } else {
        RunMessageLoop();
        app->DestroyMainWindow();
        LogLine(LOG_INFO) << "[Main] stop, current time: [" << LogTimeStamp() << "]";
    }
    LogClose();
    if (cleanupEvent) CloseHandle(cleanupEvent);
    delete app;
    return 0;
}
