#include "DebugOutputWatcher.h"

#include <process.h>

#ifndef DBG_PRINTEXCEPTION_WIDE_C
#define DBG_PRINTEXCEPTION_WIDE_C 0x4001000A
#endif

DebugOutputWatcher::~DebugOutputWatcher() {
    if (thread_) {
        WaitForSingleObject(thread_, 15000);
        CloseHandle(thread_);
    }
    if (ready_) CloseHandle(ready_);
    if (lockReady_) DeleteCriticalSection(&lock_);
}

bool DebugOutputWatcher::Launch(const std::wstring& exe, const std::wstring& commandLine, bool inheritHandles,
                                PROCESS_INFORMATION* out) {
    if (thread_) return false;
    InitializeCriticalSection(&lock_);
    lockReady_ = true;
    exe_ = exe;
    commandLine_ = commandLine;
    inherit_ = inheritHandles;
    ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ThreadMain, this, 0, nullptr));
    if (!thread_ || !ready_) return false;
    WaitForSingleObject(ready_, INFINITE);
    if (!started_) return false;
    // The debugging thread keeps its own copies of the handles.
    HANDLE self = GetCurrentProcess();
    *out = pi_;
    DuplicateHandle(self, pi_.hProcess, self, &out->hProcess, 0, FALSE, DUPLICATE_SAME_ACCESS);
    DuplicateHandle(self, pi_.hThread, self, &out->hThread, 0, FALSE, DUPLICATE_SAME_ACCESS);
    return true;
}

std::vector<std::wstring> DebugOutputWatcher::Lines() const {
    if (!lockReady_) return {};
    EnterCriticalSection(&lock_);
    std::vector<std::wstring> copy = lines_;
    LeaveCriticalSection(&lock_);
    return copy;
}

void DebugOutputWatcher::Append(const std::wstring& line) {
    EnterCriticalSection(&lock_);
    lines_.push_back(line);
    LeaveCriticalSection(&lock_);
}

unsigned __stdcall DebugOutputWatcher::ThreadMain(void* self) {
    static_cast<DebugOutputWatcher*>(self)->Run();
    return 0;
}

void DebugOutputWatcher::Run() {
    std::vector<wchar_t> cmd(commandLine_.begin(), commandLine_.end());
    cmd.push_back(0);
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    started_ = CreateProcessW(exe_.c_str(), cmd.data(), nullptr, nullptr, inherit_, DEBUG_ONLY_THIS_PROCESS, nullptr,
                              nullptr, &si, &pi_) != FALSE;
    if (!started_) launchError_ = GetLastError();
    SetEvent(ready_);
    if (!started_) return;
    DebugSetProcessKillOnExit(FALSE);
    for (;;) {
        DEBUG_EVENT e = {};
        if (!WaitForDebugEvent(&e, INFINITE)) break;
        DWORD status = DBG_CONTINUE;
        if (e.dwDebugEventCode == OUTPUT_DEBUG_STRING_EVENT) {
            const OUTPUT_DEBUG_STRING_INFO& s = e.u.DebugString;
            size_t units = s.nDebugStringLength;
            std::wstring line;
            SIZE_T got = 0;
            if (s.fUnicode) {
                line.resize(units);
                ReadProcessMemory(pi_.hProcess, s.lpDebugStringData, &line[0], units * sizeof(wchar_t), &got);
            } else {
                std::string narrow(units, 0);
                ReadProcessMemory(pi_.hProcess, s.lpDebugStringData, &narrow[0], units, &got);
                line.assign(narrow.begin(), narrow.end());
            }
            while (!line.empty() && (line.back() == 0 || line.back() == L'\n')) line.pop_back();
            Append(line);
        } else if (e.dwDebugEventCode == EXCEPTION_DEBUG_EVENT) {
            DWORD code = e.u.Exception.ExceptionRecord.ExceptionCode;
            // The start-up breakpoint is ours to pass; anything else is the program's.
            if (code != EXCEPTION_BREAKPOINT || !e.u.Exception.dwFirstChance) status = DBG_EXCEPTION_NOT_HANDLED;
            if (code == DBG_PRINTEXCEPTION_WIDE_C) status = DBG_EXCEPTION_NOT_HANDLED;
        } else if (e.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT) {
            if (e.u.CreateProcessInfo.hFile) CloseHandle(e.u.CreateProcessInfo.hFile);
        } else if (e.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT) {
            if (e.u.LoadDll.hFile) CloseHandle(e.u.LoadDll.hFile);
        }
        ContinueDebugEvent(e.dwProcessId, e.dwThreadId, status);
        if (e.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT) break;
    }
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
}
