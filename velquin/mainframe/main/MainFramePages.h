#pragma once

#include <windows.h>

// The main frame's pages (1 home, 2 chat, 3 phone, 4 meetings, 5 contacts;
// tab index = page - 1) and layout (1 wide, 0 narrow), through the
// registry's main-frame data model. Without a model the getters answer 0 and
// the setters do nothing.

// Switches the main frame to `page`; the model sends 274 when it changes.
void SetMainFrameCurrentPage(int page);
// The current page, 0 without a model.
int GetMainFrameModelCurrentPage();
// The layout mode, 0 without a model.
int GetMainFrameLayoutMode();
void SetMainFrameLayoutMode(int mode);
