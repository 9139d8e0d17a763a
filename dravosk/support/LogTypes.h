#pragma once
// Interfaces and records of the capture host's logging framework. Text is
// narrow and written unchanged; only file names are wide.
#include <cstdint>
#include <string>

typedef int32_t LogLevel;  // 0 DEBUG .. 5 FATAL; -1 raw text

struct LogRecord {
    LogLevel level = 1;
    const std::string& message;  // not owned
    std::string label;
    explicit LogRecord(const std::string& msg, LogLevel lvl = 1, const std::string& lbl = std::string())
        : level(lvl), message(msg), label(lbl) {}
};

struct LogFileConfig {
    std::wstring directory;
    std::wstring baseName;   // also the prefix of the "_logIndex" settings key
    std::wstring extension;  // without the dot
    int32_t maxSize = 0;
    int32_t fileCount = 0;
    bool rotate = false;
    bool append = false;
};

class ILogPlugin {
public:
    virtual void Write(const std::string& text, LogLevel level) = 0;
protected:
    ~ILogPlugin() = default;
};

class ILoggerDelegate {
public:
    virtual bool UseFormatter() = 0;
    virtual bool UseFilter() = 0;
    virtual ILogPlugin* GetPlugin() = 0;
    virtual bool GetFileConfig(LogFileConfig& out) = 0;
    virtual bool GetNetConfig(unsigned char* options) = 0;
    virtual bool GetConsoleConfig(unsigned char* options) = 0;
    virtual int32_t GetLevel() = 0;
    virtual ~ILoggerDelegate() = default;
};

class IFilter {
public:
    virtual bool IsFiltered(LogLevel level) = 0;  // true drops the record
    virtual void Release() = 0;
    virtual ~IFilter() = default;
};

class IFormatter {
public:
    virtual std::string Format(const LogRecord& record) = 0;
    virtual std::string LevelName(LogLevel level) = 0;
    virtual void Release() = 0;
    virtual ~IFormatter() = default;
};

class IHandler {
public:
    virtual void Write(const std::string& text) = 0;
    virtual void Handle(const LogRecord& record) = 0;
    virtual void Release() = 0;
    virtual ~IHandler() = default;
    virtual void Output(const std::string& text, LogLevel level) = 0;
};

class ILogger {
public:
    virtual bool Init(ILoggerDelegate* delegate) = 0;
    virtual void Uninit() = 0;
    virtual void Write(const std::string& text) = 0;
    virtual void Log(const LogRecord& record) = 0;
    virtual void Release() = 0;  // deletes the logger
    virtual ~ILogger() = default;
};
