#pragma once

#include <windows.h>

struct TPictureData;

// Recolours an image copy in place for a high-contrast theme with the
// colour's red, green and blue (0x00RRGGBB, the top byte is not read): mode 2
// tints it by its own luminance (similar contrast), any other mode paints
// every visible pixel in the colour (high contrast). The result is a 32-bit
// premultiplied bitmap with the image's alpha and frame data. False, with
// the image unchanged, for an empty image or when memory runs short.
bool AdaptPictureColours(TPictureData& image, DWORD colour, int mode);
