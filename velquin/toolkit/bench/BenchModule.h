#pragma once
// The module started in-process over a host stand-in, for figures.
#include <cstdio>

#include "Cmm/IHVUIProvider.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"

// Turns the call log off, lets `fill` set the sample data and starts the
// module; null (after saying so) when it did not start. TermModule ends it.
inline Cmm::ICmmMessageQueueClient* StartModuleForFigures(HostEnvironment& env, void (*fill)(HostSampleData&)) {
    env.Log().SetEnabled(false);
    fill(env.App().EditData());
    auto* client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
    if (!client || dynamic_cast<Cmm::IHVUIProvider*>(client)->Init(0, 0) != 1) {
        std::printf("module did not start in-process\n");
        return nullptr;
    }
    return client;
}
