#pragma once
#include <windows.h>

#include <string>

#include "InstallerOptions.h"

// The program's run from its command line to its stop line; returns 0.
int RunInstaller(HINSTANCE instance, const wchar_t* commandLine);

// The module instance kept for resource loading.
HINSTANCE InstallerInstance();

// Ends every road: sets the process-wide quit flag and posts WM_QUIT.
void RequestQuit();
bool QuitRequested();

// The single-instance guard (mutex "KovranoInstaller Mutex 1.0.0.0"): helper
// commands 16, 17, 99 and admin copies pass without it. A refused instance
// posts WM_INSTALLER_OTHER_INSTANCE to the running installer's window.
bool PassSingleInstanceGuard(const InstallerOptions& options);
// A refused silent instance tells its caller, once (result 1618).
void ReportRefusedInstance(const InstallerOptions& options);
// Lets the next installer pass the guard (the program's end does the same).
void ReleaseSingleInstanceGuard();

// What LaunchClient hands the launch helper: the named parameters in order
// and the client command text (empty when no rule applies).
struct ClientLaunch {
    std::wstring names[13];
    std::wstring values[13];
    int count = 0;
    std::wstring commandText;
};
ClientLaunch BuildClientLaunch(const InstallerOptions& options);

// Copies "winhttp.dll" from `programFolder` into options.binHome when asked
// and the file carries the expected publisher's signature; then starts the
// client through the launch helper. Returns the helper's result.
int LaunchClient(const InstallerOptions& options, const wchar_t* programFolder = nullptr);
// The copy step alone: true when the file was copied.
bool CopyWinHttp(const InstallerOptions& options, const wchar_t* programFolder);
