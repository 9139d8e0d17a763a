#pragma once
#include <windows.h>

#include <string>

// Runs a command line with its standard output and error going to a file,
// waits up to `timeoutMs` (then terminates it). Returns false when it could
// not be started or did not end in time; the output file holds what it wrote.
// The same file can be used again while something the command started
// still holds it open.
bool RunCapturingOutput(std::wstring commandLine, const std::wstring& outPath, DWORD timeoutMs, DWORD* exitCode);
