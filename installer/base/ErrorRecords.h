#pragma once
#include <windows.h>

#include <vector>

#include "StdString.h"

// Engine error codes (the extraction codes are in PackageCodes.h).
enum InstallerErrorCode {
    kErrNoObject = 10001,
    kErrBadParameter = 10002,
    kErrJobFile = 10003,  // also: no jobs, failed safety check
    kErrRemoveFolder = 10004,
    kErrStringList = 10005,
    kErrCopyFile = 10006,
    kErrDeleteFile = 10007,
    kErrCreateFolder = 10008,
    kErrRemoveTree = 10009,
    kErrRegCreate = 10010,
    kErrRegOpen = 10011,
    kErrRegSetString = 10012,
    kErrRegSetDword = 10013,
    kErrRegDelete = 10014,
    kErrShortcut = 10015,
    kErrDiskFull = 10016,
    kErrShortcutAccess = 10020,
    kErrSystemCall = 10088,
    // Another installer instance works with the same install source (the
    // system's "another installation is in progress").
    kErrOtherInstance = 1618,
};

// One reported failure: code, reporting area (ctx), the system error and the
// path or key the failing step worked on.
struct ErrorRecord {
    int code = 0;
    int ctx = 0;
    DWORD systemError = 0;
    CStdString reference;
};

// Records a failure and writes one ERROR line. A report with the same code as
// the newest record is logged but not appended. Safe from any thread.
void ErrorOccur(const wchar_t* reference, int code, int ctx, const char* message, DWORD systemError);
// A copy of the newest record; false (out untouched) when there is none.
bool GetLastErrorRecord(ErrorRecord* out);
// Logs a fatal failure (code 10020, ctx 11) without recording it.
void OccurFatal(const char* message, DWORD systemError, const wchar_t* reference);

// All records in order (tests and the error view read them).
std::vector<ErrorRecord> GetErrorRecords();
// Starts a fresh list. The installer itself never clears it; tests do.
void ClearErrorRecords();
