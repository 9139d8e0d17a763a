#include "PictureFiles.h"

#include <windows.h>

#include <gdiplus.h>
#include <objidl.h>

#include <cwchar>
#include <vector>

namespace vqtest {

namespace {

// GDI+ for the whole test program (its own start: the program may have
// none of the module's).
bool StartGdiplus() {
    static const bool started = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return started;
}

bool EncoderFor(const wchar_t* mime, CLSID* clsid) {
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (std::wcscmp(codecs[i].MimeType, mime) != 0) continue;
        *clsid = codecs[i].Clsid;
        return true;
    }
    return false;
}

std::string StreamBytes(IStream* stream) {
    HGLOBAL memory = nullptr;
    STATSTG stat = {};
    if (FAILED(GetHGlobalFromStream(stream, &memory)) || FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return {};
    const char* bytes = static_cast<const char*>(GlobalLock(memory));
    std::string out = bytes ? std::string(bytes, static_cast<size_t>(stat.cbSize.QuadPart)) : std::string();
    GlobalUnlock(memory);
    return out;
}

}  // namespace

std::string BitmapFileBytes(int width, int height, char fill) {
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + stride * height;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
    bytes.append(static_cast<size_t>(stride) * static_cast<size_t>(height), fill);
    return bytes;
}

std::string EncodeImage(int width, int height, const std::function<uint32_t(int, int)>& argb, const wchar_t* mime,
                        int orientation) {
    CLSID encoder;
    if (!StartGdiplus() || !EncoderFor(mime, &encoder)) return {};
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(argb(x, y)));
    if (orientation) {
        uint16_t value = static_cast<uint16_t>(orientation);
        Gdiplus::PropertyItem item;
        item.id = 274;  // EXIF orientation
        item.length = sizeof(value);
        item.type = PropertyTagTypeShort;
        item.value = &value;
        bitmap.SetPropertyItem(&item);
    }
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return {};
    std::string out;
    if (bitmap.Save(stream, &encoder, nullptr) == Gdiplus::Ok) out = StreamBytes(stream);
    stream->Release();
    return out;
}

}  // namespace vqtest
