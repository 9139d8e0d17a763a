#pragma once

#include <windows.h>

// The main frame's pages (tab index = page - 1) and layout (1 wide, 0
// narrow), through the registry's main-frame data model. Without a model the
// getters answer 0 and the setters do nothing.
namespace MainFramePage {
constexpr int None = 0;
constexpr int Home = 1;
constexpr int Chat = 2;
constexpr int Phone = 3;
constexpr int Meetings = 4;
constexpr int Contacts = 5;
}  // namespace MainFramePage

// Switches the main frame to `page`; the model sends 274 when it changes.
void SetMainFrameCurrentPage(int page);
// The current page, 0 without a model.
int GetMainFrameModelCurrentPage();
// The layout mode, 0 without a model.
int GetMainFrameLayoutMode();
void SetMainFrameLayoutMode(int mode);
