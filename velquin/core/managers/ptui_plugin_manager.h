#pragma once

class ptui_sipcall_plugin_manager;

// The plug-in manager held by the UI-manager registry.
class ptui_plugin_manager {
public:
    virtual ~ptui_plugin_manager() = default;
    // The SIP-call plug-in manager it owns, or null.
    virtual ptui_sipcall_plugin_manager* GetSipcallManager() = 0;
    // Passes four values to the plug-in controller when one exists.
    virtual void ForwardToControllerFour(int a, int b, int c, int d) = 0;
};
