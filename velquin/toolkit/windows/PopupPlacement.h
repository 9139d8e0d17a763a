#pragma once

#include <windows.h>

// Where a bubble popup goes beside its anchor. Pure geometry: no window.
//
// Sides: 0 the popup lies right of the anchor (arrow on its left edge),
// 1 below (arrow on top), 2 left (arrow on the right), 3 above (arrow on the
// bottom, the bubble image's own orientation).

// The bubble image's border turned for a side (image units).
RECT TurnPopupBorder(const RECT& border, int side);

struct PopupPlacementInput {
    SIZE content = {};      // what the content wants, pixels
    RECT border = {};       // unturned border, image units
    RECT scaledBorder = {}; // the same in pixels
    int arrowWidth = 0;     // pixels
    int gap = 0;            // pixels, high-contrast addition included
    RECT anchor = {};       // screen pixels
    RECT workArea = {};     // of the anchor's monitor, pixels
    int side = 3;           // preferred side
    float arrowPosition = 0.5f;
};

struct PopupPlacement {
    bool fitted = false;  // false: no side fits; only `arrowPosition` is meaningful
    RECT window = {};
    int side = 3;
    float arrowPosition = 0.5f;
    RECT turnedBorder = {};
};

// Tries the preferred side, then 0, 1, 2 and 3 without it; the first side on
// which the bubble fits the work area wins. The arrow keeps clear of the
// frame's corners and the popup slides along the edge to stay on screen, the
// arrow then moving off its asked position; a side that does not fit resets
// the position to 0.5 for the next one.
PopupPlacement PlacePopup(const PopupPlacementInput& input);
