#include "registry/MainFrameScale.h"

#include "mainframe/CMainFrameWindow.h"

// The main frame's own scale factor once its system window exists.
int MainFrameScaleFactorOf(CMainFrameWindow* window) {
    if (!window || !window->IsWindow()) return -1;
    return static_cast<int>(window->GetScaleFactor());
}
