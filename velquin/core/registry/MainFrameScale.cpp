#include "registry/MainFrameScale.h"

#include "mainframe/main/CMainFrameWindow.h"

// The main-frame window's own factor: its paint manager's once it has one,
// the stored one before; -1 while there is no window object.
int MainFrameScaleFactorOf(CMainFrameWindow* window) {
    return window ? static_cast<int>(window->GetScaleFactor()) : -1;
}
