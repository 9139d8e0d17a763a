#include "registry/MainFrameScale.h"

// The main-frame window does not exist yet; until it does there is no scale.
int MainFrameScaleFactorOf(CMainFrameWindow* window) {
    (void)window;
    return -1;
}
