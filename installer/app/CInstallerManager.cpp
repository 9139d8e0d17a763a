#include "CInstallerManager.h"

bool CInstallerManager::Init(HWND hwnd) {
    m_hWnd = hwnd;
    m_options.ResolveOptions();
    return true;
}
