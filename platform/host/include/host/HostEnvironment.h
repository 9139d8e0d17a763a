#pragma once
#include <memory>

#include "atl/WtlMessageLoop.h"
#include "host/HostApp.h"
#include "host/HostUsageEvents.h"
#include "host/HostCallLog.h"
#include "host/HostConfMgr.h"
#include "host/HostEvents.h"
#include "host/HostSampleData.h"
#include "host/HostSipcallScript.h"

// The whole in-process host: the call log, the UI thread's message loop, the
// host application and the meeting-process manager, registered with the
// process's message-queue service for the life of this object. One at a time
// per process (the client names are unique).
class HostEnvironment {
public:
    explicit HostEnvironment(const HostSampleData& data = HostSampleData::BuiltIn(0));
    ~HostEnvironment();
    HostEnvironment(const HostEnvironment&) = delete;
    HostEnvironment& operator=(const HostEnvironment&) = delete;

    // Whether both clients got their names in the queue.
    bool Registered() const { return m_registeredApp && m_registeredConf; }
    // Takes one client out of the queue (to test a host without it).
    void UnregisterApp();
    void UnregisterConf();

    // Handles every message already queued for this thread, through the
    // loop's filters as Run would; returns how many were handled. A WM_QUIT
    // (the module asking the host to end) is consumed and remembered in
    // QuitSeen().
    int PumpPending();
    // Pumps messages for `ms` milliseconds of real time (for system timers).
    int PumpFor(unsigned ms);
    bool QuitSeen() const { return m_quitSeen; }

    HostCallLog& Log() { return m_log; }
    WTL::CMessageLoop& Loop() { return m_loop; }
    HostApp& App() { return *m_app; }
    HostConfMgr& Conf() { return *m_conf; }
    // Events to raise later on the UI thread.
    HostEvents& Events() { return m_events; }
    // The stand-in SIP-call plug-in's script (registered with the queue).
    HostSipcallScript& SipcallPlugin() { return m_sipcall; }

private:
    HostCallLog m_log;
    WTL::CMessageLoop m_loop;
    std::unique_ptr<HostApp> m_app;
    std::unique_ptr<HostConfMgr> m_conf;
    HostEvents m_events{&m_log};
    HostSipcallScript m_sipcall{&m_log};
    bool m_registeredSipcall = false;
    HostUsageEvents m_usage{&m_log};
    bool m_registeredUsage = false;
    bool m_registeredApp = false;
    bool m_registeredConf = false;
    bool m_quitSeen = false;
};
