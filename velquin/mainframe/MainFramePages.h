#pragma once

// Switches the main frame to page 1-5 (4: meetings) through its data model,
// which posts notification 274. The pages come with the main frame; until
// then there is nothing to switch.
inline void SetMainFrameCurrentPage(int /*page*/) {}
