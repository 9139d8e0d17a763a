#pragma once

#include <windows.h>

// The main frame's pages (1 home, 2 chat, 3 phone, 4 meetings, 5 contacts)
// and layout (1 wide, 0 narrow) through its data model and controller. The
// pages come with the main frame; until then there is nothing to switch,
// the current page is 0 and the main frame is never shown.

// Switches the main frame to page 1-5; the data model posts 274.
inline void SetMainFrameCurrentPage(int /*page*/) {}
// The current page, 0 while there is none.
inline int GetMainFrameModelCurrentPage() { return 0; }
// The layout mode of the main frame's data source.
inline int GetMainFrameLayoutMode() { return 0; }
inline void SetMainFrameLayoutMode(int /*mode*/) {}
