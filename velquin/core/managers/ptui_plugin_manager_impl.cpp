#include "managers/ptui_plugin_manager_impl.h"

#include <new>

#include "managers/ptui_sipcall_plugin_manager_impl.h"

ptui_plugin_manager_impl::ptui_plugin_manager_impl()
    : sipcall_(new (std::nothrow) ptui_sipcall_plugin_manager_impl()) {}

ptui_plugin_manager_impl::~ptui_plugin_manager_impl() { delete sipcall_; }

ptui_sipcall_plugin_manager* ptui_plugin_manager_impl::GetSipcallManager() { return sipcall_; }

void ptui_plugin_manager_impl::ForwardToControllerFour(int a, int b, int c, int d) {
    if (sipcall_) sipcall_->ForwardHostEvent(a, b, c, d);
}

void ptui_plugin_manager_impl::ForwardMainFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (sipcall_) sipcall_->ForwardMainFrameMessage(window, message, wParam, lParam);
}
