#pragma once
#include <windows.h>

#include <string>

#include "MeetingClient.h"
#include "TestPaths.h"

namespace dvktest {

// A fresh folder as an absolute path (whatever form the shared helper gives).
inline std::wstring TempDir(const wchar_t* tag) {
    std::wstring dir = vqtest::MakeTempDir(tag);
    wchar_t full[MAX_PATH * 2] = {};
    DWORD n = GetFullPathNameW(dir.c_str(), MAX_PATH * 2, full, nullptr);
    return n ? std::wstring(full, n) : dir;
}

inline std::wstring HostExe() {
    return vqtest::ExeDir() + L"Dravosk.exe";
}

inline MeetingClient::Options HostOptions() {
    MeetingClient::Options o;
    o.hostExe = HostExe();
    return o;
}

// A running process of another, unsigned program (suspended cmd.exe) that
// stands for a foreign client; ends it on destruction.
class ForeignProcess {
public:
    ForeignProcess() {
        wchar_t system[MAX_PATH] = {};
        GetSystemDirectoryW(system, MAX_PATH);
        std::wstring exe = std::wstring(system) + L"\\cmd.exe";
        std::wstring cmd = L"cmd.exe /c exit";
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr,
                       nullptr, &si, &pi_);
    }
    ~ForeignProcess() { End(); }
    void End() {
        if (!pi_.hProcess) return;
        TerminateProcess(pi_.hProcess, 0);
        WaitForSingleObject(pi_.hProcess, 5000);
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
        pi_ = PROCESS_INFORMATION{};
    }
    DWORD Pid() const { return pi_.dwProcessId; }

private:
    PROCESS_INFORMATION pi_ = {};
};

// Section name carried by a 1000 event.
inline std::wstring AnnouncedName(const SinkEventRecord& e) {
    std::wstring name(reinterpret_cast<const wchar_t*>(e.data.data()), e.data.size() / sizeof(wchar_t));
    if (!name.empty() && name.back() == 0) name.pop_back();
    return name;
}

}  // namespace dvktest
