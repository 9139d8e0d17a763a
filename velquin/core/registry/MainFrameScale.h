#pragma once

class CMainFrameWindow;

// Scale factor of the main-frame window, -1 for none.
int MainFrameScaleFactorOf(CMainFrameWindow* window);
