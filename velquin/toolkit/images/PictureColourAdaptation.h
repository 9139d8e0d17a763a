#pragma once

#include <windows.h>

struct TPictureData;

// Recolours an image copy for a high-contrast theme (mode 1) or a similar
// contrast (mode 2) with the colour's red, green and blue. The transform
// belongs to the control framework's image info; until it offers one the
// copy keeps its colours.
bool AdaptPictureColours(TPictureData& image, DWORD colour, int mode);
