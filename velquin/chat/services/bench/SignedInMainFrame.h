#pragma once
// The module started in-process against the host stand-in's shipped
// sample, signed in, its main window open and the host's call log off;
// thread timers held by hand while it lives. For the figures programs
// that measure windows opened from the main window.
#include "BenchSupport.h"
#include "Cmm/CmmTestTimers.h"
#include "host/HostEnvironment.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "registry/PTUIAccessors.h"

namespace chatbench {

struct SignedInMainFrame {
    Cmm::ManualTimerService timers;
    Cmm::ScopedTimerService useTimers{&timers};
    HostEnvironment env{HostSampleData::Shipped(1766000000)};
    Cmm::ICmmMessageQueueClient* client = nullptr;

    // `figures` names the program in the line said when the module does
    // not start.
    explicit SignedInMainFrame(const char* figures) {
        client = StartSignedInModule(env, figures);
        if (!client) return;
        env.Log().SetEnabled(false);
        GetMainFrameController()->OpenMainFrame();
        DrainMessages();
    }
    ~SignedInMainFrame() {
        if (client) TermModule(client);
    }
    SignedInMainFrame(const SignedInMainFrame&) = delete;
    SignedInMainFrame& operator=(const SignedInMainFrame&) = delete;
    bool Ready() const { return client && GetMainFrameWindow() && GetMainFrameWindow()->GetPaintManager(); }
};

}  // namespace chatbench
