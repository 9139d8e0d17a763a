#pragma once
#include <windows.h>

#include <vector>

#include "LogHandlers.h"
#include "LogTypes.h"

// Hands raw text and records to its handlers, under one lock. Built from a
// configuration delegate by Init; Uninit discards handlers, formatter and
// filter so that a later Init builds them again.
class Logger : public ILogger {
public:
    Logger();
    ~Logger() override;

    bool Init(ILoggerDelegate* delegate) override;
    void Uninit() override;
    void Write(const std::string& text) override;
    void Log(const LogRecord& record) override;
    void Release() override { delete this; }

    // Lends the logger's formatter and filter to `handler` and takes it over.
    void AddHandler(Handler* handler);
    size_t HandlerCount() const { return handlers_.size(); }
    bool IsInitialized() const { return initialized_; }
    IFormatter* GetFormatter() const { return formatter_; }
    IFilter* GetFilter() const { return filter_; }

private:
    void Lock();
    void Unlock();

    std::vector<IHandler*> handlers_;
    bool initialized_ = false;
    CRITICAL_SECTION lock_;
    bool lockReady_ = false;
    IFormatter* formatter_ = nullptr;
    IFilter* filter_ = nullptr;
};
