#pragma once

#include "Cmm/IHVUIProvider.h"

// The module client's provider face: how the host drives the user interface.
class CPTUIController : public Cmm::IHVUIProvider {
public:
    // The main frame's window, or null.
    HWND GetMainWindow() override;
    // Enters hook 1 point 28 (UI language, then CHVPTUI::Init); returns 1.
    int Init(UINT_PTR reserved1, UINT_PTR reserved2) override;
    // Runs CHVPTUI::Uninit; returns 1.
    int Uninit(UINT_PTR reserved) override;
    // The window container's answer for the top-level window of `kind`.
    int IsWindowVisible(int kind) override;
    // The container's show operation; 1 whenever `mode` is 2.
    int ShowWindow(int command, int mode) override;
};
