#pragma once
#include "InstallerOptions.h"

// The installer's controller: owns the options and drives every road as a
// state machine on the window timer. Until the manager is built this is a
// seam that only holds the options parsed from the command line.
class CInstallerManager {
public:
    explicit CInstallerManager(const wchar_t* commandLine) : m_options(commandLine) {}
    virtual ~CInstallerManager() = default;

    // Seam: stores the window and resolves the options; true.
    bool Init(HWND hwnd);
    InstallerOptions& Options() { return m_options; }

private:
    HWND m_hWnd = nullptr;
    InstallerOptions m_options;
};
