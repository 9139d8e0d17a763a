#pragma once

#include <gtest/gtest.h>

#include "Cmm/IHVUIProvider.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "ptui/CHVPTUI.h"

// The module started in this process the way the host starts it
// (InitModule, then the provider's Init) against the in-memory host `env`,
// and terminated after the test. Fixtures add their own steps after
// StartedModule::SetUp and before StartedModule::TearDown.
class StartedModule : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.Registered());
        client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
        ASSERT_NE(client, nullptr);
        ASSERT_EQ(Provider()->Init(0, 0), 1);
    }
    void TearDown() override {
        if (client) TermModule(client);
        client = nullptr;
    }
    Cmm::IHVUIProvider* Provider() const { return dynamic_cast<Cmm::IHVUIProvider*>(client); }
    // The main UI object, as the host holds it.
    CHVPTUI* MainUI() { return dynamic_cast<CHVPTUI*>(env.App().Sink()); }

    HostEnvironment env;
    Cmm::ICmmMessageQueueClient* client = nullptr;
};
