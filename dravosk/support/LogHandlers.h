#pragma once
#include "LogTypes.h"

// Base handler: filters and formats records with what the logger lends it,
// then hands the text to Output, which subclasses implement.
class Handler : public IHandler {
public:
    void Write(const std::string& text) override { Output(text, -1); }
    void Handle(const LogRecord& record) override;
    void Release() override { delete this; }
    void Output(const std::string&, LogLevel) override {}

    IFormatter* formatter = nullptr;  // lent by the logger
    IFilter* filter = nullptr;        // lent by the logger
};

// Console output is configured but deliberately writes nothing.
class ConsoleHandler : public Handler {
public:
    explicit ConsoleHandler(unsigned char) {}
};

class NetHandler : public Handler {
public:
    explicit NetHandler(unsigned char) {}
};

// Forwards text to an outside sink (not owned).
class PluginHandler : public Handler {
public:
    explicit PluginHandler(ILogPlugin* plugin) : plugin_(plugin) {}
    void Output(const std::string& text, LogLevel level) override {
        if (plugin_) plugin_->Write(text, level);
    }

private:
    ILogPlugin* plugin_;
};
