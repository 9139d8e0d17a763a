#include "InstallerLog.h"

#include <shlobj.h>

#include <cstdio>
#include <mutex>

#include "InstallerClock.h"
#include "StdString.h"
#include "SystemHelpers.h"

namespace {

std::mutex g_fileLock;
FILE* g_file = nullptr;
bool g_ownFile = false;  // opened by LogOpenPath, not stderr
std::wstring g_path;
thread_local std::string t_line;

const char* LevelTag(int level) {
    switch (level) {
    case LOG_INFO: return "[  INFO ]";
    case LOG_WARNING: return "[WARNING]";
    case LOG_ERROR: return "[ ERROR ]";
    default: return "[ FATAL ]";
    }
}

std::string ToUtf8(const wchar_t* text) {
    char* buf = nullptr;
    int n = Utf8FromWide(text, &buf);
    std::string s = buf ? std::string(buf, n) : std::string();
    delete[] buf;
    return s;
}

bool UserLogPath(bool cleanupRun, std::wstring* path) {
    wchar_t buf[MAX_PATH + 1] = {};
    if (cleanupRun) {
        wchar_t temp[MAX_PATH + 1] = {};
        if (!GetTempPathW(MAX_PATH, temp)) return false;
        if (!GetTempFileNameW(temp, L"cleanfolderLog", 0, buf)) return false;
        *path = buf;
        return true;
    }
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buf))) return false;
    std::wstring folder = std::wstring(buf) + L"\\Kovrano";
    CreateDirectoryW(folder.c_str(), nullptr);
    *path = folder + L"\\installer.txt";
    return true;
}

}  // namespace

bool LogOpen(bool cleanupRun) {
    std::wstring path;
    if (!UserLogPath(cleanupRun, &path)) return false;
    std::lock_guard<std::mutex> lock(g_fileLock);
    if (!_wfreopen(path.c_str(), L"a+", stderr)) return false;
    g_file = stderr;
    g_ownFile = false;
    g_path = path;
    return true;
}

bool LogOpenPath(const wchar_t* path) {
    LogClose();
    FILE* f = _wfopen(path, L"a+");
    if (!f) return false;
    std::lock_guard<std::mutex> lock(g_fileLock);
    g_file = f;
    g_ownFile = true;
    g_path = path;
    return true;
}

std::wstring LogPath() {
    std::lock_guard<std::mutex> lock(g_fileLock);
    return g_path;
}

void LogClose() {
    std::lock_guard<std::mutex> lock(g_fileLock);
    if (g_file) {
        fflush(g_file);
        if (g_ownFile) fclose(g_file);
    }
    g_file = nullptr;
    g_ownFile = false;
    g_path.clear();
}

void LogLineBegin(int level, uint32_t* holder) {
    if (holder) *holder = (uint32_t)level;
    SYSTEMTIME t;
    InstallerClock()->LocalTime(&t);
    char prefix[128];
    snprintf(prefix, sizeof(prefix), "[%lu:%lu ] %s [%02u:%02u:%02u.%u] ", GetCurrentProcessId(),
             GetCurrentThreadId(), LevelTag(level), t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
    t_line = prefix;
}

void LogLineEnd(uint32_t* holder) {
    (void)holder;
    t_line += "\n";
    std::lock_guard<std::mutex> lock(g_fileLock);
    if (g_file) {
        fwrite(t_line.data(), 1, t_line.size(), g_file);
        fflush(g_file);  // every level: a crash must not lose the last lines
    }
    t_line.clear();
}

void LogPiece(const char* text) { t_line += text ? text : "(null)"; }

void LogPiece(const wchar_t* text) { t_line += ToUtf8(text); }

void LogPiece(const CStdString& text) {
    std::string s = ToUtf8(text.GetData());
    t_line += s.empty() ? "NULL" : s;
}

void LogPiece(long long number) { t_line += std::to_string(number); }

void LogPiece(const void* handle) {
    char buf[32];
    snprintf(buf, sizeof(buf), "%p", handle);
    t_line += buf;
}

std::string LogTimeStamp() {
    SYSTEMTIME t;
    InstallerClock()->LocalTime(&t);
    char buf[64];
    snprintf(buf, sizeof(buf), "%u/%u/%u-%u:%u:%u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
             t.wMilliseconds);
    return buf;
}
