#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

class CStdString;

// The installer's per-user log "installer.txt". Every line is
// "[pid:tid ] <level tag> [hh:mm:ss.ms] " followed by its pieces. A line is
// collected per thread and written in one piece, so lines written at the
// same moment by several threads never interleave.
enum InstallerLogLevel { LOG_INFO = 0, LOG_WARNING = 1, LOG_ERROR = 2, LOG_FATAL = 3 };

// Opens the per-user log (roaming app data\Kovrano\installer.txt), or in a
// clean-up run a new "cleanfolderLog" temp file, and reopens stderr on it.
// False when no folder or name could be had: the program runs without a log.
bool LogOpen(bool cleanupRun);
// Appends to `path` (tests, tools); stderr is left alone.
bool LogOpenPath(const wchar_t* path);
// The file in use, empty when none.
std::wstring LogPath();
void LogClose();

// Starts a line at `level` (stored in *holder) with the prefix.
void LogLineBegin(int level, uint32_t* holder);
// Ends the line begun with `holder`: newline, write, flush.
void LogLineEnd(uint32_t* holder);
// Pieces of the current line of this thread.
void LogPiece(const char* text);  // ASCII or UTF-8, as is
void LogPiece(const wchar_t* text);
void LogPiece(const CStdString& text);  // UTF-8, or "NULL" when empty
void LogPiece(long long number);
void LogPiece(const void* handle);

// A whole line: LogLine(LOG_INFO) << "[Part] text:" << value;
class LogLine {
public:
    explicit LogLine(int level) { LogLineBegin(level, &m_holder); }
    ~LogLine() { LogLineEnd(&m_holder); }
    LogLine(const LogLine&) = delete;
    LogLine& operator=(const LogLine&) = delete;

    LogLine& operator<<(const char* t) { LogPiece(t); return *this; }
    LogLine& operator<<(const wchar_t* t) { LogPiece(t); return *this; }
    LogLine& operator<<(const CStdString& t) { LogPiece(t); return *this; }
    LogLine& operator<<(const std::wstring& t) { LogPiece(t.c_str()); return *this; }
    LogLine& operator<<(const std::string& t) { LogPiece(t.c_str()); return *this; }
    LogLine& operator<<(int n) { LogPiece((long long)n); return *this; }
    LogLine& operator<<(long n) { LogPiece((long long)n); return *this; }
    LogLine& operator<<(unsigned long n) { LogPiece((long long)n); return *this; }
    LogLine& operator<<(unsigned int n) { LogPiece((long long)n); return *this; }
    LogLine& operator<<(long long n) { LogPiece(n); return *this; }
    LogLine& operator<<(HWND h) { LogPiece((const void*)h); return *this; }

private:
    uint32_t m_holder = 0;
};

// "y/m/d-h:min:ms" from the local time, numbers unpadded (the start and stop
// lines' format: the last field is the millisecond count, not the seconds).
std::string LogTimeStamp();
