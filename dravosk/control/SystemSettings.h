#pragma once
#include <windows.h>

// The session's hold on system settings changed while sharing (Aero Peek,
// toast notifications). The settings themselves are not switched in this
// build: every operation leaves the system as it is.
class dvk_system_settings {
public:
    void RestoreAeroPeek() {}
    void SaveAndDisableAeroPeek() {}
    bool IsToastEnabled() { return false; }
    void SetToastEnabled(int) {}
};
