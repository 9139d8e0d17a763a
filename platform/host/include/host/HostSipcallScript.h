#pragma once
#include <map>
#include <string>

#include "host/HostCallLog.h"
#include "sipcall/SipcallStandInScript.h"

// Drives the stand-in SIP-call plug-in: its controller's calls land in the
// host's call log as "Plugin.<name>", so they print with the host's own
// calls, and its answers come from `answers` (unset: the plug-in's default).
class HostSipcallScript : public ISipcallStandInScript {
public:
    explicit HostSipcallScript(HostCallLog* log) : m_log(log) {}

    int OnMessage(const char*, UINT_PTR, const char*, UINT_PTR) override { return 0; }
    const char* GetName() override { return SIPCALL_STANDIN_SCRIPT_CLIENT; }
    void RecordPluginCall(const char* name, const wchar_t* args) override {
        m_log->Record(("Plugin." + std::string(name ? name : "")).c_str(), args ? args : L"");
    }
    int PluginAnswer(const char* name, int fallback) override {
        auto it = answers.find(name ? name : "");
        return it == answers.end() ? fallback : it->second;
    }

    std::map<std::string, int> answers;

private:
    HostCallLog* m_log;
};
