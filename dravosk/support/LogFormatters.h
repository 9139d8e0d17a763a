#pragma once
#include "LogTypes.h"

// Drops nothing: every level passes; the level is kept for configuration.
class LevelFilter : public IFilter {
public:
    bool IsFiltered(LogLevel) override { return false; }
    void Release() override { delete this; }
    int32_t level = 1;
};

// The message as it stands; level names as the logs spell them.
class Formatter : public IFormatter {
public:
    std::string Format(const LogRecord& record) override { return record.message; }
    std::string LevelName(LogLevel level) override;
    void Release() override {}
};

// "[time] [ pid] [ tid] [label] message\r\n" (pid only when asked for).
class TextFormatter : public Formatter {
public:
    explicit TextFormatter(bool withProcessId) : withProcessId_(withProcessId) {}
    std::string Format(const LogRecord& record) override;
    void Release() override { delete this; }
    bool WithProcessId() const { return withProcessId_; }

private:
    bool withProcessId_;
};
