#pragma once
#include <windows.h>

#include <memory>

#include "CGLUIManager.h"
#include "CInstallerManager.h"

// The installer's application object: the main window (class "Kovrano
// Installer Engine"), its control manager, the installer manager and the
// 100 ms timer that drives every road.
class CHivoraInstaller {
public:
    explicit CHivoraInstaller(const wchar_t* commandLine);
    ~CHivoraInstaller();
    CHivoraInstaller(const CHivoraInstaller&) = delete;
    CHivoraInstaller& operator=(const CHivoraInstaller&) = delete;

    // Creates the window (shown unless the command or options hide it) and
    // starts the timer; false when the window cannot be made.
    // `programFolder`: where the package is looked for (empty: ours).
    bool Init(const wchar_t* programFolder = nullptr);
    void DestroyMainWindow();
    CInstallerManager* Manager() { return m_manager.get(); }
    CGLUIManager* Controls() { return m_controls.get(); }
    HWND Window() const { return m_hWnd; }

    // Where a window of x,y,w,h lands when centred in `work`.
    static POINT CenterInWorkArea(const RECT& work, int width, int height);

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
    std::unique_ptr<CGLUIManager> m_controls;
    std::unique_ptr<CInstallerManager> m_manager;
};

// The application object while it exists, else null.
CHivoraInstaller* GetHivoraInstaller();
