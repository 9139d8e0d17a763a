#include "Logger.h"

#include <algorithm>

#include "FileHandler.h"
#include "LogFormatters.h"

Logger::Logger() {
    lockReady_ = InitializeCriticalSectionAndSpinCount(&lock_, 4000) != FALSE;
}

Logger::~Logger() {
    Uninit();
    if (lockReady_) DeleteCriticalSection(&lock_);
}

void Logger::Lock() {
    if (lockReady_) EnterCriticalSection(&lock_);
}

void Logger::Unlock() {
    if (lockReady_) LeaveCriticalSection(&lock_);
}

bool Logger::Init(ILoggerDelegate* delegate) {
    if (initialized_) return true;
    if (!delegate) return false;
    Uninit();  // drops what an Init without handlers left behind
    if (delegate->UseFormatter()) {
        LogFileConfig probe;
        bool withPid = delegate->GetFileConfig(probe) ? probe.append : false;
        formatter_ = new TextFormatter(withPid);
    }
    if (delegate->UseFilter()) {
        LevelFilter* filter = new LevelFilter();
        filter->level = delegate->GetLevel();
        filter_ = filter;
    }
    if (ILogPlugin* plugin = delegate->GetPlugin()) handlers_.push_back(new PluginHandler(plugin));
    LogFileConfig file;
    if (delegate->GetFileConfig(file)) AddHandler(new FileHandler(file));
    unsigned char options = 0;
    if (delegate->GetNetConfig(&options)) AddHandler(new NetHandler(options));
    if (delegate->GetConsoleConfig(&options)) AddHandler(new ConsoleHandler(options));
    initialized_ = !handlers_.empty();
    return initialized_;
}

void Logger::AddHandler(Handler* handler) {
    if (!handler) return;
    if (formatter_) handler->formatter = formatter_;
    if (filter_) handler->filter = filter_;
    if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) handlers_.push_back(handler);
}

void Logger::Uninit() {
    if (!initialized_) {
        // A failed Init may still have built a formatter or filter.
        if (formatter_) formatter_->Release();
        if (filter_) filter_->Release();
        formatter_ = nullptr;
        filter_ = nullptr;
        return;
    }
    initialized_ = false;
    Lock();
    for (IHandler* h : handlers_) h->Release();
    handlers_.clear();
    Unlock();
    if (formatter_) formatter_->Release();
    formatter_ = nullptr;
    if (filter_) filter_->Release();
    filter_ = nullptr;
}

void Logger::Write(const std::string& text) {
    if (!initialized_) return;
    Lock();
    for (IHandler* h : handlers_) h->Write(text);
    Unlock();
}

void Logger::Log(const LogRecord& record) {
    if (!initialized_) return;
    Lock();
    for (IHandler* h : handlers_) h->Handle(record);
    Unlock();
}
