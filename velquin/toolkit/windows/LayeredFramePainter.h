#pragma once

#include <windows.h>

class CQPPicture;

// Draws a frame picture (nine-grid, frame 0) over `outer` with a
// transparent hole over `inner` (both screen pixels) into a bitmap of the
// window's size and pushes it to the layered window. Nothing in high
// contrast, without a window or picture, or for an empty inner rectangle.
// True when a bitmap was pushed.
bool PaintLayeredFrame(HWND window, CQPPicture* picture, const RECT& outer, const RECT& inner);
