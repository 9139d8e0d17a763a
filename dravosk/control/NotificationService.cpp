#include "control/NotificationService.h"

#include <cstring>
#include <vector>

namespace {
const DWORD kMaxListBytes = 0x3FFFF;
const DWORD kPollMs = 20;
// A service that will not stop must not hold the dispatch thread forever.
const DWORD kStopBoundMs = 30000;

struct KnownName {
    KnownName() { InitializeCriticalSection(&lock); }
    CRITICAL_SECTION lock;
    std::string name;
};

KnownName& Known() {
    static KnownName known;
    return known;
}

bool IsStopped(SC_HANDLE service, bool* stopped) {
    SERVICE_STATUS status = {};
    if (!QueryServiceStatus(service, &status)) return false;
    *stopped = status.dwCurrentState == SERVICE_STOPPED;
    return true;
}

bool WaitStopped(SC_HANDLE service) {
    for (DWORD waited = 0; waited <= kStopBoundMs; waited += kPollMs) {
        bool stopped = false;
        if (!IsStopped(service, &stopped)) return false;
        if (stopped) return true;
        Sleep(kPollMs);
    }
    return false;
}
}  // namespace

bool FindActiveSharedService(const char* prefix, std::string* name) {
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ENUMERATE_SERVICE);
    if (!manager) return false;
    DWORD needed = 0, count = 0, resume = 0;
    BOOL listed = EnumServicesStatusA(manager, SERVICE_WIN32_SHARE_PROCESS, SERVICE_ACTIVE, nullptr, 0, &needed,
                                      &count, &resume);
    bool found = false;
    if (!listed && GetLastError() == ERROR_MORE_DATA && needed <= kMaxListBytes) {
        std::vector<unsigned char> buffer(needed + 1);
        auto* services = reinterpret_cast<ENUM_SERVICE_STATUSA*>(buffer.data());
        resume = 0;
        if (EnumServicesStatusA(manager, SERVICE_WIN32_SHARE_PROCESS, SERVICE_ACTIVE, services, needed + 1, &needed,
                                &count, &resume)) {
            size_t length = strlen(prefix);
            for (DWORD i = 0; i < count && !found; ++i) {
                if (services[i].lpServiceName && strncmp(services[i].lpServiceName, prefix, length) == 0) {
                    *name = services[i].lpServiceName;
                    found = true;
                }
            }
        }
    }
    CloseServiceHandle(manager);
    return found;
}

bool FindNotificationServiceName(std::string* name) {
    KnownName& known = Known();
    EnterCriticalSection(&known.lock);
    bool found = !known.name.empty() || FindActiveSharedService("WpnUserService", &known.name);
    if (found) *name = known.name;
    LeaveCriticalSection(&known.lock);
    return found;
}

bool RestartService(const char* name) {
    if (!name || !*name) return false;
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (!manager) return false;
    SC_HANDLE service = OpenServiceA(manager, name, SERVICE_QUERY_STATUS | SERVICE_STOP | SERVICE_START);
    bool ok = false;
    if (service) {
        bool stopped = false;
        SERVICE_STATUS status = {};
        if (IsStopped(service, &stopped) && (stopped || ControlService(service, SERVICE_CONTROL_STOP, &status)))
            ok = WaitStopped(service) && StartServiceA(service, 0, nullptr);
        CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
    return ok;
}
