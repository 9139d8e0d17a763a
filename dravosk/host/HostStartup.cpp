#include "HostStartup.h"

#include "host/SharingSessionObject.h"

#include <process.h>
#include <shellapi.h>

#include <cwchar>
#include <string>

#include "capture/CrashReportProperties.h"
#include "host/ControlThread.h"
#include "host/HostMainWindow.h"
#include "host/SessionRegistry.h"
#include "support/HostSettings.h"
#include "support/MachineFacts.h"
#include "support/ProcessFacts.h"
#include "support/ResourceStrings.h"
#include "support/SystemUtils.h"

namespace {
const int kExitCode = static_cast<int>(0x80004005L);

void RestrictDllSearch() {
    typedef BOOL(WINAPI * SetDirsFn)(DWORD);
    SetDirsFn set = reinterpret_cast<SetDirsFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    if (set) set(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

void InitSettings() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const wchar_t* user = FindArgValue(argc, argv, L"-user_path");
    std::wstring userFolder = user ? user : L"";
    if (argv) LocalFree(argv);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring full(path);
    size_t slash = full.find_last_of(L'\\');
    HostSettings& settings = GetHostSettings();
    settings.Init(slash == std::wstring::npos ? full : full.substr(slash + 1), full, userFolder);
    // Which file was read and what it said, for whoever debugs the host.
    int left, top, width, height;
    settings.GetLastShareRect(&left, &top, &width, &height);
    wchar_t line[MAX_PATH + 160];
    swprintf(line, MAX_PATH + 160, L"dravosk: settings %ls: mouserate=%d lastsharerect=%d,%d,%d,%d dumpimg=%d\n",
             settings.IniPath().c_str(), settings.GetMouseRate(), left, top, width, height,
             settings.IsDumpImageOn() ? 1 : 0);
    OutputDebugStringW(line);
}

void RunMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}
}  // namespace

int HostMain(const CrashReportHooks& crash) {
    RestrictDllSearch();
    InitSettings();
    bool ownsFacts = CreateMachineFacts();
    bool crashInstalled = crash.install && crash.install() == 0;
    if (crashInstalled) SetErrorMode(SEM_NOGPFAULTERRORBOX);
    if (crashInstalled) SetCrashReportFunctions(crash.addProperty, crash.errorReport);
    DefWindowProcW(nullptr, WM_NULL, 0, 0);
    CollectProcessFacts();
    if (HostMainWindow::Get()) {
        if (_beginthread(ControlThreadProc, 0, nullptr) != static_cast<uintptr_t>(-1L)) RunMessageLoop();
    }
    GetSessionRegistry().StopAllSharing();
    SharingSession::RestoreDragSettings();
    dvk_system_settings::RestoreAll();
    ShutdownResourceLibrary();
    if (crashInstalled) {
        SetCrashReportFunctions(nullptr, nullptr);
        if (crash.uninstall) crash.uninstall();
        SetErrorMode(0);
    }
    if (ownsFacts) DeleteMachineFacts(GetCurrentThreadId());
    return kExitCode;
}
