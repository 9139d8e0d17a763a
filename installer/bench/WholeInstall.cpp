#include "WholeInstall.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdio>

#include "CQumoInstallThread.h"
#include "CallerReport.h"
#include "ProductPathHelper.h"
#include "Registrations.h"

namespace {

bool g_reported = false;

LRESULT CALLBACK CallerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COPYDATA && reinterpret_cast<COPYDATASTRUCT*>(l)->dwData == COPYDATA_CLIENT_PATH) g_reported = true;
    if (m == WM_COPYDATA) return TRUE;
    return DefWindowProcW(h, m, w, l);
}

void RemoveTree(const std::wstring& path) { CQumoProductPathHelper::RecursiveRemoveDirA(path.c_str()); }

}  // namespace

void RemoveInstall() {
    wchar_t appData[MAX_PATH] = {}, desktop[MAX_PATH] = {}, programs[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, desktop);
    SHGetFolderPathW(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, programs);
    // The installer's log of the runs stays for a look at where the time went.
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring log = std::wstring(appData) + L"\\Kovrano\\installer.txt";
    CopyFileW(log.c_str(), (std::wstring(temp) + L"vqbench-installer.txt").c_str(), FALSE);
    RemoveTree(std::wstring(appData) + L"\\Kovrano");
    UnRegQumoInstaller();
    UnregBrowserEmulation();
    UnregisterBrowserIntegration();
    CQumoInstallThread::RemoveQumoShortCuts(desktop, programs);
}

double TimeSilentInstall(const std::wstring& installerExe, const std::wstring& package, double* toEnd) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp) + L"vqbench-install";
    CreateDirectoryW(folder.c_str(), nullptr);
    if (!CopyFileW(installerExe.c_str(), (folder + L"\\Installer.exe").c_str(), FALSE) ||
        !CopyFileW(package.c_str(), (folder + L"\\ZodOriz.cab").c_str(), FALSE))
        return -1;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CallerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VqBenchCaller";
    RegisterClassW(&wc);
    HWND caller = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    std::wstring line = L"\"" + folder + L"\\Installer.exe\" --conf.mode=silent --ipc_wnd=" +
                        std::to_wstring((UINT_PTR)caller);
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    wchar_t desktop[] = L"winsta0\\default";  // the interactive desktop, whatever this console has
    si.lpDesktop = desktop;
    PROCESS_INFORMATION pi = {};
    LARGE_INTEGER f, t0, t1;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t0);
    double seconds = -1;
    g_reported = false;
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) {
        printf("installer not started: %lu\n", GetLastError());
    } else {
        while (!g_reported && MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 600000, QS_ALLINPUT) != WAIT_OBJECT_0) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        }
        QueryPerformanceCounter(&t1);
        if (g_reported) seconds = double(t1.QuadPart - t0.QuadPart) / f.QuadPart;
        WaitForSingleObject(pi.hProcess, 120000);
        QueryPerformanceCounter(&t1);
        if (toEnd) *toEnd = double(t1.QuadPart - t0.QuadPart) / f.QuadPart;
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        if (!g_reported) printf("installer ended with %lu and no report\n", code);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    DestroyWindow(caller);
    UnregisterClassW(wc.lpszClassName, wc.hInstance);
    RemoveTree(folder);
    return seconds;
}
