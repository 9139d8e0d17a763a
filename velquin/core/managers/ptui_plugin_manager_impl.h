#pragma once

#include "managers/ptui_plugin_manager.h"

// Plug-in manager. No SIP-call manager is created yet, so the SIP-call
// accessor ends its walk here and every forward is a no-op.
class ptui_plugin_manager_impl : public ptui_plugin_manager {
public:
    ptui_sipcall_plugin_manager* GetSipcallManager() override { return nullptr; }
    void ForwardToControllerFour(int, int, int, int) override {}
};
