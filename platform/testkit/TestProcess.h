#pragma once
#include <windows.h>

#include <string>

namespace vqtest {

// Result of running a child process to its end.
struct ProcessResult {
    bool started = false;   // CreateProcessW succeeded
    bool finished = false;  // ended before the time limit (else it was killed)
    DWORD exitCode = 0;
};

// Starts `exe` with `args` (the part after the program name) and waits up to
// `timeoutMs` for it to end. A child still running then is terminated.
ProcessResult RunProcess(const std::wstring& exe, const std::wstring& args, DWORD timeoutMs = 30000);

// Starts `exe` without waiting; the caller owns the returned handles.
bool StartProcess(const std::wstring& exe, const std::wstring& args, PROCESS_INFORMATION* pi);

// Quotes one command-line argument the way CommandLineToArgvW reads it back.
std::wstring QuoteArg(const std::wstring& arg);

}  // namespace vqtest
