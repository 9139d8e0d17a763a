#pragma once
// Emoji drawn as pictures in rich edits: the compose box and the message
// rows load, draw and insert them the same way.
#include <windows.h>

#include <cstdint>

class IEmojiItem;
class TPictureData;
namespace DuiLib {
class CRichEditUI;
}

// The picture of `item`: a legacy emoji's from the resource module, a
// Unicode emoji's from its image file (the emoji sets' cache once loaded),
// else, while no package is loaded, the resource module's picture of that
// file name (type "QPEMOJIRES").
// False when there is none.
bool LoadEmojiPicture(IEmojiItem* item, TPictureData& image);

// `image` drawn at width x height at the bottom left of a new bitmap of
// width x bitmapHeight filled with `background`; owned by the caller. Null
// when there is nothing to draw.
HBITMAP DrawEmojiOnBackground(TPictureData& image, int width, int height, int bitmapHeight, COLORREF background);

// Inserts `bitmap` at the selection of `edit` as the object `id`; the bitmap
// is deleted either way.
bool InsertEmojiBitmapAt(DuiLib::CRichEditUI* edit, HBITMAP bitmap, uint32_t id);
