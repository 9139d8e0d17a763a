#pragma once

#include <windows.h>

class ptui_sipcall_plugin_manager;

// The plug-in manager held by the UI-manager registry.
class ptui_plugin_manager {
public:
    virtual ~ptui_plugin_manager() = default;
    // The SIP-call plug-in manager it owns, or null.
    virtual ptui_sipcall_plugin_manager* GetSipcallManager() = 0;
    // Passes four values to the plug-in controller when one exists.
    virtual void ForwardToControllerFour(int a, int b, int c, int d) = 0;
    // Passes a main-frame window message to the SIP-call plug-in's
    // controller when the plug-in is loaded; nothing otherwise.
    virtual void ForwardMainFrameMessage(HWND /*window*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {}
};
