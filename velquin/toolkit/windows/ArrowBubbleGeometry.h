#pragma once

#include <windows.h>

// Geometry of the arrow bubble frame: where the content and its frame go
// for an anchor, and how the frame's three pictures split its area. Sides:
// 0 the arrow on the left, 1 on the right, 2 on the top, 3 on the bottom.
// All values in logical units.

// The content insets a side uses when none are given.
RECT DefaultArrowInsets(int side);

// The content rectangle for an anchor (the arrow's tip), a content size and
// the arrow's distance from the content's edge, and the frame around it (the
// content grown by the insets). False, with both empty, for an unknown side.
bool PlaceArrowBubble(int side, POINT anchor, SIZE size, int arrowPosition, const RECT& insets, RECT& content,
                      RECT& frame);

// The frame's first part, second part and arrow (in this order) within its
// client rectangle. False for an unknown side or an empty arrow picture.
bool SplitArrowFrame(int side, const RECT& client, const RECT& insets, int arrowPosition, SIZE arrowPicture,
                     RECT parts[3]);

// Where a bubble of `width` centred over x puts its arrow so that the bubble
// keeps 15 units inside `screen`.
int SimpleBubbleArrowPosition(int x, int width, const RECT& screen);
