#pragma once
#include <windows.h>

#include "StdString.h"

// Command codes chosen by the command line's switches.
enum InstallerCommand {
    CMD_INSTALL = 1,
    CMD_UNINSTALL = 4,
    CMD_UPGRADE = 8,
    CMD_ADD_FIREWALL = 16,
    CMD_INSTALL_SERVICE = 17,
    CMD_INSTALL_PELLOR = 50,
    CMD_REPAIR = 51,
    CMD_REGPBX = 52,
    CMD_REGIM = 53,
    CMD_CLEANUP = 99,
};

// The parsed command line of one installer process.
class InstallerOptions {
public:
    InstallerOptions() = default;
    explicit InstallerOptions(const wchar_t* commandLine) { ParseCommandLine(commandLine); }

    // Fills the fields from the command line (switches only as whole
    // arguments, options only at an argument's start).
    void ParseCommandLine(const wchar_t* commandLine);
    // Codes, defaults and the package path (`programFolder` ends in "\";
    // empty: the running program's folder).
    void ResolveOptions(const wchar_t* programFolder = nullptr);

    int command = CMD_INSTALL;
    CStdString actionId;
    CStdString packageName = L"ZodOriz.cab";
    CStdString productCode = L"{3A7C1E52-94D0-4B6F-8E21-C05D7F9A4B38}";
    CStdString browser, action, confMode;
    CStdString cred, fbid, token;
    CStdString cid, confNo, pwd, zc, pk, tk;
    CStdString url;
    CStdString stype, sid, launchToken, uid, uname;
    int browserCode = 0;
    int actionCode = 0;
    BYTE silent = 0;
    HWND ipcWindow = nullptr;
    BYTE installRuntime = 0;
    BYTE copyWinHttp = 0;
    CStdString packagePath;
    CStdString upgradeArgument;
    CStdString binHome;
    CStdString srcHome;
    BYTE asAdmin = 0;
    BYTE hideWindow = 0;
};
