#pragma once
// Crash reporting library: an unhandled-exception filter that writes a
// report (and a minidump where dbghelp is available) into a report folder,
// with properties the program adds along the way.
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef CROSTEL_BUILD
#define CROSTEL_API __declspec(dllexport)
#else
#define CROSTEL_API __declspec(dllimport)
#endif

typedef struct CrostelInstallInfoW {
    UINT cb;                      // sizeof(CrostelInstallInfoW)
    const wchar_t* appName;
    const wchar_t* appVersion;
    const wchar_t* emailSubject;
    const wchar_t* emailTo;
    const wchar_t* privacyPolicyUrl;
    const wchar_t* reportFolder;  // must exist
    int priorityHttp;
    int prioritySmtp;
    int priorityMapi;
    DWORD flags;
    DWORD minidumpType;           // MINIDUMP_TYPE bits
} CrostelInstallInfoW;

// 0 when the handler is installed; -1 bad record or folder, -2 already installed.
CROSTEL_API int WINAPI crInstallW(const CrostelInstallInfoW* info);
// 0 when a handler was removed (the previous filter is restored), else -1.
CROSTEL_API int WINAPI crUninstall(void);
// Per-thread registration of threads the program starts; 0 on success.
CROSTEL_API int WINAPI crInstallToCurrentThread2(DWORD flags);
CROSTEL_API int WINAPI crUninstallFromCurrentThread(void);
// The same registration without flags, for threads that need no handler
// options; 0 on success.
CROSTEL_API int WINAPI crRegisterThread(void);
CROSTEL_API int WINAPI crUnregisterThread(void);
// Adds or replaces a report property; 0 on success, -1 without a name.
CROSTEL_API int WINAPI crAddPropertyW(const wchar_t* name, const wchar_t* value);
// The filter itself: writes the report and lets the process end.
CROSTEL_API LONG WINAPI CrostelExceptionFilter(EXCEPTION_POINTERS* info);
// Writes a report of the properties gathered so far without a crash (for
// failures worth a report that the program survives); 0 when written, -1
// without an installed handler.
CROSTEL_API int WINAPI crWriteErrorReport(void);
// Path of the last report written, empty when none (for callers and tests).
CROSTEL_API int WINAPI crGetLastReportPathW(wchar_t* buffer, int chars);

#ifdef __cplusplus
}
#endif
