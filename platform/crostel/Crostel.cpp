#define CROSTEL_BUILD
#include "Crostel.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

struct Installed {
    bool active = false;
    std::wstring appName, appVersion, reportFolder;
    DWORD minidumpType = 0;
    LPTOP_LEVEL_EXCEPTION_FILTER previous = nullptr;
};

CRITICAL_SECTION g_lock;
Installed g_state;
std::map<std::wstring, std::wstring> g_properties;
std::wstring g_lastReport;
thread_local int t_threadRegistrations = 0;

struct Lock {
    Lock() { EnterCriticalSection(&g_lock); }
    ~Lock() { LeaveCriticalSection(&g_lock); }
};

std::wstring Text(const wchar_t* s) {
    return s ? std::wstring(s) : std::wstring();
}

void WriteUtf8(FILE* f, const std::wstring& text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n, 0);
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    fwrite(out.data(), 1, out.size(), f);
}

void WriteMinidump(const std::wstring& path, EXCEPTION_POINTERS* info, DWORD type) {
    // A dump needs the faulting thread's context; a report without one
    // (a filter called by hand) gets the text report only.
    if (!info || !info->ContextRecord) return;
    HMODULE dbghelp = LoadLibraryW(L"dbghelp.dll");
    if (!dbghelp) return;
    struct ExceptionInfo {
        DWORD threadId;
        EXCEPTION_POINTERS* pointers;
        BOOL clientPointers;
    } ex = {GetCurrentThreadId(), info, FALSE};
    typedef BOOL(WINAPI * DumpFn)(HANDLE, DWORD, HANDLE, DWORD, void*, void*, void*);
    DumpFn dump = reinterpret_cast<DumpFn>(reinterpret_cast<void*>(GetProcAddress(dbghelp, "MiniDumpWriteDump")));
    HANDLE file = dump ? CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)
                       : INVALID_HANDLE_VALUE;
    if (file != INVALID_HANDLE_VALUE) {
        dump(GetCurrentProcess(), GetCurrentProcessId(), file, type, &ex, nullptr, nullptr);
        CloseHandle(file);
    }
    FreeLibrary(dbghelp);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) InitializeCriticalSection(&g_lock);
    if (reason == DLL_PROCESS_DETACH) DeleteCriticalSection(&g_lock);
    return TRUE;
}

int WINAPI crInstallW(const CrostelInstallInfoW* info) {
    if (!info || info->cb < sizeof(CrostelInstallInfoW) || !info->reportFolder) return -1;
    DWORD attributes = GetFileAttributesW(info->reportFolder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return -1;
    Lock lock;
    if (g_state.active) return -2;
    g_state.appName = Text(info->appName);
    g_state.appVersion = Text(info->appVersion);
    g_state.reportFolder = info->reportFolder;
    g_state.minidumpType = info->minidumpType;
    g_state.previous = SetUnhandledExceptionFilter(CrostelExceptionFilter);
    g_state.active = true;
    return 0;
}

int WINAPI crUninstall(void) {
    Lock lock;
    if (!g_state.active) return -1;
    SetUnhandledExceptionFilter(g_state.previous);
    g_state = Installed();
    return 0;
}

int WINAPI crInstallToCurrentThread2(DWORD) {
    ++t_threadRegistrations;
    return 0;
}

int WINAPI crUninstallFromCurrentThread(void) {
    if (t_threadRegistrations == 0) return -1;
    --t_threadRegistrations;
    return 0;
}

int WINAPI crRegisterThread(void) {
    return crInstallToCurrentThread2(0);
}

int WINAPI crUnregisterThread(void) {
    return crUninstallFromCurrentThread();
}

int WINAPI crAddPropertyW(const wchar_t* name, const wchar_t* value) {
    if (!name || !*name) return -1;
    Lock lock;
    g_properties[name] = Text(value);
    return 0;
}

namespace {

// Writes a text report (and a dump when a context is at hand) named by
// `kind`; the caller holds the lock and has checked the handler is active.
void WriteReport(const wchar_t* kind, EXCEPTION_POINTERS* info) {
    wchar_t base[MAX_PATH * 2];
    swprintf(base, MAX_PATH * 2, L"%ls\\%ls_%lu_%lu", g_state.reportFolder.c_str(), kind, GetCurrentProcessId(),
             GetTickCount());
    std::wstring report = std::wstring(base) + L".txt";
    FILE* f = _wfopen(report.c_str(), L"wb");
    if (f) {
        wchar_t line[256];
        DWORD code = info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionCode : 0;
        void* address = info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionAddress : nullptr;
        swprintf(line, 256, L"application=%ls\r\nversion=%ls\r\ncode=0x%08lX\r\naddress=%p\r\n",
                 g_state.appName.c_str(), g_state.appVersion.c_str(), code, address);
        WriteUtf8(f, line);
        for (const auto& p : g_properties) WriteUtf8(f, p.first + L"=" + p.second + L"\r\n");
        fclose(f);
        g_lastReport = report;
    }
    WriteMinidump(std::wstring(base) + L".dmp", info, g_state.minidumpType);
}

}  // namespace

LONG WINAPI CrostelExceptionFilter(EXCEPTION_POINTERS* info) {
    Lock lock;
    if (!g_state.active) return EXCEPTION_CONTINUE_SEARCH;
    WriteReport(L"crash", info);
    return EXCEPTION_EXECUTE_HANDLER;
}

int WINAPI crWriteErrorReport(void) {
    Lock lock;
    if (!g_state.active) return -1;
    WriteReport(L"error", nullptr);
    return 0;
}

int WINAPI crGetLastReportPathW(wchar_t* buffer, int chars) {
    Lock lock;
    if (!buffer || chars <= 0) return 0;
    int n = static_cast<int>(g_lastReport.size());
    if (n >= chars) n = chars - 1;
    g_lastReport.copy(buffer, n);
    buffer[n] = 0;
    return n;
}
