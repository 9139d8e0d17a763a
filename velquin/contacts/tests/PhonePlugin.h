#pragma once

#include "RecordingManagers.h"
#include "registry/CPTUIManager.h"

// A SIP-call plug-in that answers whether it can call (place 5) and text
// (place 4) and whether its phone feature is on; in the registry for its
// lifetime.
class PhonePlugin : public RecordingSip {
public:
    explicit PhonePlugin(HostCallLog* log) : RecordingSip(log) {
        previous_ = g_ptuiManager->ReplacePluginManager(this);
    }
    ~PhonePlugin() override {
        if (g_ptuiManager) g_ptuiManager->ReplacePluginManager(previous_);
    }
    PhonePlugin(const PhonePlugin&) = delete;
    PhonePlugin& operator=(const PhonePlugin&) = delete;
    int PassThrough4() override { return texting; }
    int PassThrough5() override { return calling; }
    int PassThrough27() override { return phoneFeature; }

    int texting = 0;
    int calling = 0;
    int phoneFeature = 0;  // the phone feature (place 27) on

private:
    ptui_plugin_manager* previous_ = nullptr;
};
