#pragma once

namespace Gdiplus {
class Bitmap;
}

// Copies the alpha of every pixel of `mask` into `target` (both 32-bit ARGB
// of the same size), halved with `halve`; false when either cannot be locked.
bool CopyAlphaFromMask(Gdiplus::Bitmap& target, Gdiplus::Bitmap& mask, bool halve);
