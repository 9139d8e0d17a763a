#pragma once

#include "managers/ptui_plugin_manager.h"

class ptui_sipcall_plugin_manager_impl;

// The registry's plug-in manager: owns the SIP-call plug-in manager (null
// when it could not be made; every operation then does nothing).
class ptui_plugin_manager_impl : public ptui_plugin_manager {
public:
    ptui_plugin_manager_impl();
    ~ptui_plugin_manager_impl() override;
    ptui_plugin_manager_impl(const ptui_plugin_manager_impl&) = delete;
    ptui_plugin_manager_impl& operator=(const ptui_plugin_manager_impl&) = delete;

    ptui_sipcall_plugin_manager* GetSipcallManager() override;
    // Passes the values to the controller's OnHostEvent when one exists.
    void ForwardToControllerFour(int a, int b, int c, int d) override;
    void ForwardMainFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    ptui_sipcall_plugin_manager_impl* sipcall_ = nullptr;
};
