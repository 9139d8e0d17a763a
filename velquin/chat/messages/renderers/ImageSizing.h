#pragma once

#include <windows.h>

#include <cstdint>

// Sizes of the picture and GIF rows: a picture fitted to the list's width
// (less what the row's frame takes beside it) and to a height limit, and
// the sizes a picture is shrunk through to fit a small resend payload.
namespace imagesizing {

// What a picture row's frame takes beside the picture (avatar column,
// margins), before the hover bar's slot.
const int kReservedWidth = 83;
// The largest payload an end-to-end resend carries (bytes, exclusive).
const uint64_t kPayloadLimit = 15360;
// Shrink rounds a payload may take before it is given up.
const int kMaxPayloadRounds = 24;

// A picture row's height limit: 0.9 of half the screen's height.
int ScreenHeightLimit(int screenHeight);
// A GIF row's height limit: 0.8 of the list's height.
int ListHeightLimit(int listHeight);

// `picture` fitted into (listWidth - reserved) x heightLimit with its
// proportions kept (truncated); a side of 0 sets no limit. A list no wider
// than `reserved` leaves the picture as it is.
SIZE FitPicture(SIZE picture, int listWidth, int reserved, int heightLimit);

// The size of the next shrink round of a payload of `bytes` at `current`:
// both sides scaled by 1 / sqrt(bytes / limit), and always at least one
// pixel smaller (so the rounds end). {0, 0} when nothing smaller is left.
SIZE NextPayloadSize(SIZE current, uint64_t bytes, uint64_t limit = kPayloadLimit);

// Width and height of a PNG, GIF, BMP or JPEG file read from its header (no
// decoding); false when the file is missing or none of those.
bool ReadPictureFileSize(const wchar_t* path, SIZE& out);

}  // namespace imagesizing
