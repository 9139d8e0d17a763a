#pragma once
#include "Logger.h"

// Owns a Logger and configures it as its own delegate: formatter and
// filter on, level 1, no plugin, no file, net or console output.
class LoggerWrapper : public ILoggerDelegate {
public:
    LoggerWrapper() : logger_(new Logger()) {}
    ~LoggerWrapper() override;

    bool UseFormatter() override { return true; }
    bool UseFilter() override { return true; }
    ILogPlugin* GetPlugin() override { return nullptr; }
    bool GetFileConfig(LogFileConfig&) override { return false; }
    bool GetNetConfig(unsigned char*) override { return false; }
    bool GetConsoleConfig(unsigned char*) override { return false; }
    int32_t GetLevel() override { return 1; }

    void Init();
    void Uninit();
    bool IsInitialized() const { return initialized_; }
    Logger* GetLogger() const { return logger_; }

private:
    Logger* logger_;
    bool initialized_ = false;
};

// The capture host's logger: one console handler (which writes nothing),
// plus a plugin or file handler when those members are set.
class dvk_logger : public LoggerWrapper {
public:
    ~dvk_logger() override { delete fileConfig; }
    ILogPlugin* GetPlugin() override { return plugin; }
    bool GetFileConfig(LogFileConfig& out) override;
    bool GetConsoleConfig(unsigned char*) override { return true; }

    ILogPlugin* plugin = nullptr;           // not owned
    LogFileConfig* fileConfig = nullptr;    // owned
};
