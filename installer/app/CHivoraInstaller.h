#pragma once
#include <windows.h>

#include <memory>

#include "CInstallerManager.h"

// The installer's application object: window, timer and manager. Until it is
// built this is a seam: construction builds the manager (and with it the
// options), Init creates no window and answers false, so the program logs
// its stop line and ends.
class CHivoraInstaller {
public:
    explicit CHivoraInstaller(const wchar_t* commandLine);
    ~CHivoraInstaller();

    bool Init();
    void DestroyMainWindow();
    CInstallerManager* Manager() { return m_manager.get(); }

private:
    std::unique_ptr<CInstallerManager> m_manager;
    HWND m_hWnd = nullptr;
};
