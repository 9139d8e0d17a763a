#pragma once
// What the animated-image controls share: GDI+ start-up, reading an image's
// bytes from the resource module or a file, and the frame delays of a GIF.
#include <windows.h>

#include <memory>
#include <vector>

namespace Gdiplus {
class Bitmap;
class Image;
}

namespace DuiLib {
namespace gifimage {

// True once GDI+ runs for the process.
bool GdiplusReady();
// The bytes of an image: with a resource type, the resource of that type
// named `name` in the resource module; otherwise the file (a relative name
// lies under the resource path). False when there is nothing to read.
bool ReadImageBytes(LPCTSTR name, LPCTSTR resType, std::vector<BYTE>* out);
// A bitmap decoded from a copy of the bytes; `stream` (released by the
// caller after the bitmap) is what it reads from for its whole life. Null
// when the bytes are not an image.
std::unique_ptr<Gdiplus::Bitmap> DecodeImage(const BYTE* data, DWORD size, IStream** stream);
// Each frame's delay in the time dimension, in milliseconds; a delay of
// 20 ms or less shows for 100 ms, as browsers do.
std::vector<UINT> FrameDelays(Gdiplus::Image& image);

}  // namespace gifimage
}  // namespace DuiLib
