#include "TestProcess.h"

#include <tlhelp32.h>

#include <vector>

namespace vqtest {

std::wstring QuoteArg(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') out.append(backslashes * 2 + 1, L'\\');
        else out.append(backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    out += L'"';
    return out;
}

namespace {

// This process's environment without gtest's own settings: a shard number or
// a filter meant for this run would make a test program started as a child
// (one test chosen by --gtest_filter) run nothing in every shard but one.
std::vector<wchar_t> ChildEnvironment() {
    std::vector<wchar_t> block;
    LPWCH strings = GetEnvironmentStringsW();
    if (!strings) return block;
    for (const wchar_t* entry = strings; *entry; entry += lstrlenW(entry) + 1) {
        if (CompareStringOrdinal(entry, 6, L"GTEST_", 6, TRUE) == CSTR_EQUAL) continue;
        block.insert(block.end(), entry, entry + lstrlenW(entry) + 1);
    }
    FreeEnvironmentStringsW(strings);
    block.push_back(0);
    if (block.size() == 1) block.push_back(0);
    return block;
}

}  // namespace

bool StartProcess(const std::wstring& exe, const std::wstring& args, PROCESS_INFORMATION* pi) {
    std::wstring cmd = QuoteArg(exe);
    if (!args.empty()) cmd += L" " + args;
    std::vector<wchar_t> buf(cmd.begin(), cmd.end());
    buf.push_back(0);
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    *pi = PROCESS_INFORMATION{};
    std::vector<wchar_t> environment = ChildEnvironment();
    return CreateProcessW(exe.c_str(), buf.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                          environment.data(), nullptr, &si, pi) != FALSE;
}

ProcessResult RunProcess(const std::wstring& exe, const std::wstring& args, DWORD timeoutMs) {
    ProcessResult r;
    PROCESS_INFORMATION pi;
    if (!StartProcess(exe, args, &pi)) {
        r.startError = GetLastError();
        return r;
    }
    r.started = true;
    if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0) {
        r.finished = true;
        GetExitCodeProcess(pi.hProcess, &r.exitCode);
    } else {
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, 5000);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return r;
}

namespace {

// Handles (SYNCHRONIZE) of this program's running children named `exeName`.
std::vector<HANDLE> OpenChildren(const wchar_t* exeName) {
    std::vector<HANDLE> children;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return children;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    const DWORD self = GetCurrentProcessId();
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID != self || lstrcmpiW(entry.szExeFile, exeName) != 0) continue;
        if (HANDLE child = OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID)) children.push_back(child);
    }
    CloseHandle(snapshot);
    return children;
}

}  // namespace

bool WaitForChildProcesses(const wchar_t* exeName, DWORD capMs) {
    const DWORD start = GetTickCount();
    bool ended = true;
    for (HANDLE child : OpenChildren(exeName)) {
        const DWORD spent = GetTickCount() - start;
        if (WaitForSingleObject(child, spent < capMs ? capMs - spent : 0) != WAIT_OBJECT_0) ended = false;
        CloseHandle(child);
    }
    return ended;
}

}  // namespace vqtest
