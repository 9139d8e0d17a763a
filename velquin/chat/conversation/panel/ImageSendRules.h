#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

// Picture files the sends write: pasted bitmaps as PNG, screenshots and
// previews again as JPEG (GDI+ runs while the module does).

// Saves `bitmap` (not taken over) as a PNG file; false when nothing usable
// was written.
bool SaveBitmapAsPng(HBITMAP bitmap, const Cmm::CStringT<wchar_t>& path);

// Loads the picture at `source` and saves it as JPEG of `quality` at
// `target` (which may be `source`), each side divided by `shrink` (>= 1)
// and truncated. False when the picture cannot be read, would shrink to
// nothing, or cannot be written. `size` gets the new size in pixels.
bool SavePictureAsJpeg(const Cmm::CStringT<wchar_t>& source, const Cmm::CStringT<wchar_t>& target, int quality,
                       float shrink, SIZE* size = nullptr);
