#include "host/HostEnvironment.h"

HostEnvironment::HostEnvironment(const HostSampleData& data)
    : m_app(new HostApp(&m_log, &m_loop, data)), m_conf(new HostConfMgr(&m_log)) {
    Cmm::ICmmMessageQueueService* queue = CmmMQ_GetService();
    m_registeredApp = queue->RegisterClient(m_app.get());
    m_registeredConf = queue->RegisterClient(m_conf.get());
    m_registeredSipcall = queue->RegisterClient(&m_sipcall);
    m_registeredUsage = queue->RegisterClient(&m_usage);
}

HostEnvironment::~HostEnvironment() {
    if (m_registeredSipcall) CmmMQ_GetService()->UnregisterClient(&m_sipcall);
    if (m_registeredUsage) CmmMQ_GetService()->UnregisterClient(&m_usage);
    UnregisterConf();
    UnregisterApp();
}

void HostEnvironment::UnregisterApp() {
    if (m_registeredApp) CmmMQ_GetService()->UnregisterClient(m_app.get());
    m_registeredApp = false;
}

void HostEnvironment::UnregisterConf() {
    if (m_registeredConf) CmmMQ_GetService()->UnregisterClient(m_conf.get());
    m_registeredConf = false;
}

int HostEnvironment::PumpPending() {
    int handled = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            m_quitSeen = true;
            continue;
        }
        ++handled;
        if (!m_loop.PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return handled;
}

int HostEnvironment::PumpFor(unsigned ms) {
    int handled = 0;
    DWORD start = GetTickCount();
    do {
        handled += PumpPending();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount() - start < ms);
    return handled + PumpPending();
}
