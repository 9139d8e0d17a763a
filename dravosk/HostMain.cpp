#include <windows.h>

#include "CrashReport.h"
#include "Crostel.h"
#include "host/HostStartup.h"

// The meeting client starts the capture host; the process exit code is
// E_FAIL whatever happens, as the client expects.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    CrashReportHooks crash;
    crash.install = InstallCrashReport;
    crash.uninstall = UninstallCrashReport;
    crash.addProperty = crAddPropertyW;
    crash.errorReport = [] { crWriteErrorReport(); };
    return HostMain(crash);
}
