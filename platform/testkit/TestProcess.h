#pragma once
#include <windows.h>

#include <string>

namespace vqtest {

// The cap for waits on another process or thread: long enough for a slow,
// loaded machine, short of a test program's own time limit.
constexpr DWORD kWaitCapMs = 60000;

// Result of running a child process to its end.
struct ProcessResult {
    bool started = false;   // CreateProcessW succeeded
    bool finished = false;  // ended before the time limit (else it was killed)
    DWORD exitCode = 0;
    DWORD startError = 0;   // GetLastError of a failed start
};

// Starts `exe` with `args` (the part after the program name) and waits up to
// `timeoutMs` for it to end. A child still running then is terminated.
ProcessResult RunProcess(const std::wstring& exe, const std::wstring& args, DWORD timeoutMs = 30000);

// Starts `exe` without waiting; the caller owns the returned handles.
bool StartProcess(const std::wstring& exe, const std::wstring& args, PROCESS_INFORMATION* pi);

// Waits up to `capMs` for every running child process of this program whose
// file name is `exeName` (ignoring case), also those started through the
// shell, to end. Returns false when one still runs then.
bool WaitForChildProcesses(const wchar_t* exeName, DWORD capMs);

// Quotes one command-line argument the way CommandLineToArgvW reads it back.
std::wstring QuoteArg(const std::wstring& arg);

}  // namespace vqtest
