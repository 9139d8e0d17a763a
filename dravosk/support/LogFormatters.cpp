#include "LogFormatters.h"

#include <windows.h>

#include <cstdio>

std::string Formatter::LevelName(LogLevel level) {
    static const char* const kNames[] = {"DEBUG", "INFO", "VERBOSE", "WARING", "ERROR", "FATAL"};
    if (level == -1) return std::string();
    if (level >= 0 && level <= 5) return kNames[level];
    return "UNKNOWN";
}

std::string TextFormatter::Format(const LogRecord& record) {
    SYSTEMTIME t;
    GetLocalTime(&t);
    char buf[256];
    snprintf(buf, sizeof(buf), "%d-%02d-%02d-%02d:%02d:%02d:%03d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
             t.wSecond, t.wMilliseconds);
    std::string line = "[" + std::string(buf) + "]";
    if (withProcessId_) {
        snprintf(buf, sizeof(buf), "%5d", static_cast<int>(GetCurrentProcessId()));
        line += " [" + std::string(buf) + "]";
    }
    snprintf(buf, sizeof(buf), "%5d", static_cast<int>(GetCurrentThreadId()));
    line += " [" + std::string(buf) + "]";
    if (!record.label.empty()) line += " [" + record.label + "]";
    line += " " + record.message + "\r\n";
    return line;
}
