// VqHostProbe.dll: a minimal UI module for the host's tests. It answers the
// host the way the real module does (client name, the four host messages,
// IHVUIProvider) and, from inside its own DLL, finds the host's interfaces
// by name and run-time cast, registers with them and records what happened.
#include <windows.h>

#include <cstring>
#include <string>

#include "Cmm/CmmMessageQueue.h"
#include "Cmm/HVMBMessages.h"
#include "Cmm/IHVUIProvider.h"
#include "atl/WtlMessageLoop.h"
#include "host/ICmmConfMgrAPI.h"
#include "host/IHVPTAppAPI.h"

namespace {

std::string g_events;

void Event(const std::string& e) { g_events += e + ";"; }

template <typename T>
int ParseResult(const char* message) {
    T msg;
    return msg.ParseMsg(message) ? 0 : 7;
}

class ProbeClient : public Cmm::ICmmMessageQueueClient, public Cmm::IHVUIProvider, public WTL::CMessageFilter {
public:
    ~ProbeClient() override { Event("deleted"); }

    int OnMessage(const char* name, UINT_PTR, const char* message, UINT_PTR) override {
        if (!name) return 4;
        int r = 0;
        if (!std::strcmp(name, HVMB_MSG_NOTIFY_CLIENT_REGISTRY)) r = ParseResult<CHVMBMessage_NotifyClientRegistry>(message);
        else if (!std::strcmp(name, HVMB_MSG_NOTIFY_CLIENT_UNREGISTRY)) r = ParseResult<CHVMBMessage_NotifyClientUnRegistry>(message);
        else if (!std::strcmp(name, HVMB_MSG_NOTIFY_AFTER_INIT)) r = ParseResult<CHVMBMessage_NotifyAfterInit>(message);
        else if (!std::strcmp(name, HVMB_MSG_NOTIFY_BEFORE_TERM)) r = ParseResult<CHVMBMessage_NotifyBeforeTerm>(message);
        Event(std::string("msg:") + name + "=" + std::to_string(r));
        return r;
    }
    const char* GetName() override { return "com.Hivora.module.PTUI"; }

    HWND GetMainWindow() override { return nullptr; }
    int Init(UINT_PTR, UINT_PTR) override {
        Cmm::ICmmMessageQueueService* queue = CmmMQ_GetService();
        m_app = dynamic_cast<IHVPTAppAPI*>(queue->FindClient(HV_CLIENT_PTAPP));
        m_conf = dynamic_cast<ICmmConfMgrAPI*>(queue->FindClient(HV_CLIENT_CONFAPP));
        Event(m_app ? "app" : "no-app");
        Event(m_conf ? "conf" : "no-conf");
        if (m_app) {
            m_app->SetSink(nullptr);
            m_app->SetUILanguage(L"en-US");
            m_loop = m_app->GetMessageLoop();
            if (m_loop) m_loop->AddMessageFilter(this);
        }
        if (m_conf) m_conf->SetDeviceSink(nullptr);
        return 1;
    }
    int Uninit(UINT_PTR) override {
        if (m_loop) m_loop->RemoveMessageFilter(this);
        m_loop = nullptr;
        Event("uninit");
        return 1;
    }
    int IsWindowVisible(int) override { return 0; }
    int ShowWindow(int command, int mode) override {
        Event("show:" + std::to_string(command) + "," + std::to_string(mode));
        return 1;
    }
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }

private:
    IHVPTAppAPI* m_app = nullptr;
    ICmmConfMgrAPI* m_conf = nullptr;
    WTL::CMessageLoop* m_loop = nullptr;
};

}  // namespace

extern "C" __declspec(dllexport) void* InitModule() {
    g_events.clear();
    Event("init-module");
    return static_cast<Cmm::ICmmMessageQueueClient*>(new ProbeClient);
}

extern "C" __declspec(dllexport) int TermModule(void* client) {
    delete static_cast<Cmm::ICmmMessageQueueClient*>(client);
    Event("term-module");
    return -1;
}

// The events so far, ";"-separated.
extern "C" __declspec(dllexport) const char* ProbeEvents() { return g_events.c_str(); }
