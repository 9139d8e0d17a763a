#include "host/HostModuleLoader.h"

#include "Cmm/HVMBMessages.h"

HostModuleLoader::~HostModuleLoader() {
    Stop();
    Unload();
}

double HostModuleLoader::Now() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return 1000.0 * static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

bool HostModuleLoader::Load(const std::wstring& path) {
    if (m_module) return true;
    m_steps.push_back("LoadLibrary");
    m_loadStart = Now();
    m_module = LoadLibraryW(path.c_str());
    m_loadMs = Now() - m_loadStart;
    if (!m_module) {
        m_error = L"cannot load " + path + L" (error " + std::to_wstring(GetLastError()) + L")";
        return false;
    }
    m_init = reinterpret_cast<InitModuleFn>(reinterpret_cast<void*>(GetProcAddress(m_module, "InitModule")));
    m_term = reinterpret_cast<TermModuleFn>(reinterpret_cast<void*>(GetProcAddress(m_module, "TermModule")));
    if (!m_init || !m_term) {
        m_error = L"InitModule or TermModule missing in " + path;
        Unload();
        return false;
    }
    return true;
}

int HostModuleLoader::SendHostMessage(const char* name, const char* body) {
    m_steps.push_back(name);
    int result = m_client ? m_client->OnMessage(name, 0, body, 0) : -1;
    m_messageResults.push_back(result);
    return result;
}

bool HostModuleLoader::Start() {
    if (!m_init || m_client) return m_client != nullptr;
    m_steps.push_back("InitModule");
    double start = Now();
    m_client = static_cast<Cmm::ICmmMessageQueueClient*>(m_init());
    m_initModuleMs = Now() - start;
    if (!m_client) {
        m_error = L"InitModule returned null (error " + std::to_wstring(GetLastError()) + L")";
        return false;
    }
    const char* name = m_client->GetName();
    m_clientName = name ? name : "";
    m_provider = dynamic_cast<Cmm::IHVUIProvider*>(m_client);
    m_registered = CmmMQ_GetService()->RegisterClient(m_client);
    if (!m_registered) {
        m_error = L"the module client's name is missing or taken";
        return false;
    }
    CHVMBMessage_NotifyClientRegistry msg;
    msg.SetClientName(m_clientName.c_str());
    SendHostMessage(msg.GetMsgName(), msg.BuildMsg().c_str());
    return true;
}

bool HostModuleLoader::InitUI() {
    if (!m_provider) {
        m_error = L"the module client has no UI provider";
        return false;
    }
    m_steps.push_back("Init");
    double start = Now();
    m_provider->Init(0, 0);
    m_initMs = Now() - start;
    m_uiStarted = true;
    m_loadToReadyMs = Now() - m_loadStart;
    CHVMBMessage_NotifyAfterInit msg;
    SendHostMessage(msg.GetMsgName(), msg.BuildMsg().c_str());
    return true;
}

int HostModuleLoader::ShowWindow(int command, int mode) {
    if (!m_provider) return -1;
    m_steps.push_back("ShowWindow");
    return m_provider->ShowWindow(command, mode);
}

void HostModuleLoader::StopUI() {
    if (!m_client || !m_uiStarted) return;
    CHVMBMessage_NotifyBeforeTerm before;
    SendHostMessage(before.GetMsgName(), before.BuildMsg().c_str());
    m_steps.push_back("Uninit");
    if (m_provider) m_provider->Uninit(0);
    m_uiStarted = false;
}

void HostModuleLoader::Stop() {
    if (!m_client) return;
    double start = Now();
    StopUI();
    if (m_registered) {
        CHVMBMessage_NotifyClientUnRegistry msg;
        msg.SetClientName(m_clientName.c_str());
        SendHostMessage(msg.GetMsgName(), msg.BuildMsg().c_str());
        CmmMQ_GetService()->UnregisterClient(m_client);
        m_registered = false;
    }
    m_steps.push_back("TermModule");
    m_termResult = m_term(m_client);
    m_client = nullptr;
    m_provider = nullptr;
    m_uninitToTermMs = Now() - start;
}

void HostModuleLoader::Unload() {
    if (m_client) return;  // the module still owns a live client
    if (m_module) FreeLibrary(m_module);
    m_module = nullptr;
    m_init = nullptr;
    m_term = nullptr;
}
