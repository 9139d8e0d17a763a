#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "Cmm/CmmMessageQueue.h"
#include "Cmm/IHVUIProvider.h"

// Drives the UI module the way the real host does: load the DLL, InitModule,
// register its client (notifyClientRegistry), IHVUIProvider::Init
// (notifyAfterInit), ShowWindow; at the end notifyBeforeTerm, Uninit,
// notifyClientUnregistry, TermModule. Each step records its name in Steps()
// and the results of the module's calls.
class HostModuleLoader {
public:
    HostModuleLoader() = default;
    ~HostModuleLoader();
    HostModuleLoader(const HostModuleLoader&) = delete;
    HostModuleLoader& operator=(const HostModuleLoader&) = delete;

    // LoadLibraryW and the exports; false (with the reason in Error()) when
    // the DLL or an export is missing.
    bool Load(const std::wstring& path);
    // InitModule, then registers the client with the queue and sends it
    // notifyClientRegistry. False when InitModule returns null or the
    // client's name is taken.
    bool Start();
    // IHVUIProvider::Init, then notifyAfterInit. False without a provider.
    bool InitUI();
    // IHVUIProvider::ShowWindow; -1 without a provider.
    int ShowWindow(int command, int mode);
    // notifyBeforeTerm and IHVUIProvider::Uninit alone (Stop then does the
    // rest); nothing when the UI is not started.
    void StopUI();
    // notifyBeforeTerm, Uninit, notifyClientUnregistry and unregistering,
    // TermModule. Safe to call in any state; does only what is due.
    void Stop();
    // FreeLibrary (after Stop).
    void Unload();

    Cmm::ICmmMessageQueueClient* Client() const { return m_client; }
    Cmm::IHVUIProvider* Provider() const { return m_provider; }
    HMODULE Module() const { return m_module; }
    const std::wstring& Error() const { return m_error; }
    const std::vector<std::string>& Steps() const { return m_steps; }
    // Results of the module client's OnMessage, by host message, in order.
    const std::vector<int>& MessageResults() const { return m_messageResults; }
    int TermResult() const { return m_termResult; }
    // Milliseconds from LoadLibraryW to the end of Init, and from Uninit to
    // the end of TermModule.
    double LoadToReadyMs() const { return m_loadToReadyMs; }
    double UninitToTermMs() const { return m_uninitToTermMs; }
    // The parts of LoadToReadyMs: LoadLibraryW, InitModule, IHVUIProvider::Init.
    double LoadMs() const { return m_loadMs; }
    double InitModuleMs() const { return m_initModuleMs; }
    double InitMs() const { return m_initMs; }

private:
    typedef void* (*InitModuleFn)();
    typedef int (*TermModuleFn)(void*);

    int SendHostMessage(const char* name, const char* body);
    static double Now();

    HMODULE m_module = nullptr;
    InitModuleFn m_init = nullptr;
    TermModuleFn m_term = nullptr;
    Cmm::ICmmMessageQueueClient* m_client = nullptr;
    Cmm::IHVUIProvider* m_provider = nullptr;
    std::string m_clientName;
    bool m_registered = false;
    bool m_uiStarted = false;
    std::wstring m_error;
    std::vector<std::string> m_steps;
    std::vector<int> m_messageResults;
    int m_termResult = 0;
    double m_loadStart = 0, m_loadToReadyMs = 0, m_uninitToTermMs = 0;
    double m_loadMs = 0, m_initModuleMs = 0, m_initMs = 0;
};
