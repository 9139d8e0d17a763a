#include "UIlib.h"
#include "GifImageSupport.h"

#include <gdiplus.h>
#include <shlwapi.h>
#include <wincodec.h>

#include <algorithm>
#include <string>

namespace DuiLib {
namespace gifimage {

namespace {

bool ReadFileBytes(const std::wstring& path, std::vector<BYTE>* out) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(f, &size) && size.QuadPart > 0 && size.QuadPart < (64 << 20);
    if (ok) {
        out->resize(size_t(size.QuadPart));
        DWORD read = 0;
        ok = ReadFile(f, out->data(), DWORD(out->size()), &read, nullptr) && read == out->size();
    }
    CloseHandle(f);
    return ok;
}

template <class T>
struct ComRelease {
    T* p = nullptr;
    ~ComRelease() {
        if (p) p->Release();
    }
};

bool IsPng(const BYTE* data, DWORD size) {
    static const BYTE kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return size > sizeof(kSignature) && memcmp(data, kSignature, sizeof(kSignature)) == 0;
}

// The system's PNG decoder and imaging factory, taken once from the codec
// library's own class objects (from the system folder): GDI+ and COM look a
// decoder up in the registry on every picture, which costs far more than
// decoding a small one. Kept for the process's life.
struct WicCodecs {
    IClassFactory* png = nullptr;
    IWICImagingFactory* factory = nullptr;
};

WicCodecs& Codecs() {
    static WicCodecs codecs = [] {
        WicCodecs made;
        HMODULE library = LoadLibraryExW(L"windowscodecs.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
        auto get = library ? reinterpret_cast<GetClassObject>(GetProcAddress(library, "DllGetClassObject")) : nullptr;
        if (!get) return made;
        get(CLSID_WICPngDecoder, IID_IClassFactory, reinterpret_cast<void**>(&made.png));
        IClassFactory* factories = nullptr;
        if (SUCCEEDED(get(CLSID_WICImagingFactory, IID_IClassFactory, reinterpret_cast<void**>(&factories)))) {
            factories->CreateInstance(nullptr, IID_IWICImagingFactory, reinterpret_cast<void**>(&made.factory));
            factories->Release();
        }
        return made;
    }();
    return codecs;
}

// A PNG straight through that decoder into a premultiplied bitmap; null when
// the codec is missing or the bytes do not decode (GDI+ then has its turn).
std::unique_ptr<Gdiplus::Bitmap> DecodePngStill(const BYTE* data, DWORD size) {
    WicCodecs& codecs = Codecs();
    if (!codecs.png || !codecs.factory) return nullptr;
    ComRelease<IWICBitmapDecoder> decoder;
    ComRelease<IStream> stream;
    ComRelease<IWICBitmapFrameDecode> frame;
    ComRelease<IWICFormatConverter> converter;
    if (FAILED(codecs.png->CreateInstance(nullptr, IID_IWICBitmapDecoder, reinterpret_cast<void**>(&decoder.p))))
        return nullptr;
    IWICImagingFactory* const factory = codecs.factory;
    stream.p = SHCreateMemStream(data, size);
    UINT width = 0, height = 0;
    WICPixelFormatGUID format = {};
    if (!stream.p || FAILED(decoder.p->Initialize(stream.p, WICDecodeMetadataCacheOnDemand)) ||
        FAILED(decoder.p->GetFrame(0, &frame.p)) || FAILED(frame.p->GetSize(&width, &height)) || !width ||
        !height || width > 8192 || height > 8192 || FAILED(frame.p->GetPixelFormat(&format))) {
        return nullptr;
    }
    // Straight 32-bit BGRA (what a PNG with alpha decodes to) is premultiplied
    // here; a format converter would look its formats up in the registry.
    const bool straight = IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA) != 0;
    IWICBitmapSource* source = frame.p;
    if (!straight) {
        if (FAILED(factory->CreateFormatConverter(&converter.p)) ||
            FAILED(converter.p->Initialize(frame.p, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr,
                                           0, WICBitmapPaletteTypeCustom))) {
            return nullptr;
        }
        source = converter.p;
    }
    std::unique_ptr<Gdiplus::Bitmap> bitmap(new Gdiplus::Bitmap(INT(width), INT(height), PixelFormat32bppPARGB));
    if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) return nullptr;
    Gdiplus::Rect all(0, 0, INT(width), INT(height));
    Gdiplus::BitmapData bits;
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &bits) != Gdiplus::Ok) return nullptr;
    auto* pixels = static_cast<BYTE*>(bits.Scan0);
    const HRESULT copied = source->CopyPixels(nullptr, UINT(bits.Stride), UINT(bits.Stride) * height, pixels);
    if (SUCCEEDED(copied) && straight) {
        for (UINT y = 0; y < height; ++y) {
            BYTE* p = pixels + size_t(y) * UINT(bits.Stride);
            for (UINT x = 0; x < width; ++x, p += 4) {
                const UINT alpha = p[3];
                if (alpha == 255) continue;
                p[0] = BYTE((p[0] * alpha + 127) / 255);
                p[1] = BYTE((p[1] * alpha + 127) / 255);
                p[2] = BYTE((p[2] * alpha + 127) / 255);
            }
        }
    }
    bitmap->UnlockBits(&bits);
    return SUCCEEDED(copied) ? std::move(bitmap) : nullptr;
}

}  // namespace

bool GdiplusReady() {
    static bool ok = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return ok;
}

bool ReadImageBytes(LPCTSTR name, LPCTSTR resType, std::vector<BYTE>* out) {
    out->clear();
    if (!name || !*name) return false;
    if (resType && *resType) {
        HINSTANCE module = CPaintManagerUI::GetResourceDll();
        HRSRC res = FindResourceW(module, name, resType);
        const BYTE* data = res ? static_cast<const BYTE*>(LockResource(LoadResource(module, res))) : nullptr;
        if (data) out->assign(data, data + SizeofResource(module, res));
        return !out->empty();
    }
    std::wstring path(name);
    bool absolute = path.size() > 1 && (path[1] == L':' || path[0] == L'\\' || path[0] == L'/');
    if (!absolute) path = std::wstring(CPaintManagerUI::GetResourcePath()) + path;
    return ReadFileBytes(path, out) && !out->empty();
}

std::unique_ptr<Gdiplus::Bitmap> DecodeImage(const BYTE* data, DWORD size, IStream** stream) {
    *stream = nullptr;
    if (!data || size == 0 || !GdiplusReady()) return nullptr;
    // A PNG is one still frame: it needs no stream kept behind it.
    if (IsPng(data, size)) {
        if (std::unique_ptr<Gdiplus::Bitmap> still = DecodePngStill(data, size)) return still;
    }
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!mem) return nullptr;
    memcpy(GlobalLock(mem), data, size);
    GlobalUnlock(mem);
    if (FAILED(CreateStreamOnHGlobal(mem, TRUE, stream))) {
        GlobalFree(mem);
        *stream = nullptr;
        return nullptr;
    }
    std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromStream(*stream));
    if (!image || image->GetLastStatus() != Gdiplus::Ok) {
        image.reset();
        (*stream)->Release();
        *stream = nullptr;
    }
    return image;
}

std::vector<UINT> FrameDelays(Gdiplus::Image& image) {
    GUID dimension = Gdiplus::FrameDimensionTime;
    UINT frames = std::max(1u, image.GetFrameCount(&dimension));
    std::vector<UINT> delays(frames, 100);
    UINT propSize = image.GetPropertyItemSize(PropertyTagFrameDelay);
    if (propSize > 0) {
        std::vector<BYTE> buffer(propSize);
        auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
        if (image.GetPropertyItem(PropertyTagFrameDelay, propSize, item) == Gdiplus::Ok) {
            const UINT* hundredths = static_cast<const UINT*>(item->value);
            for (UINT i = 0; i < frames && (i + 1) * sizeof(UINT) <= item->length; ++i)
                delays[i] = hundredths[i] * 10 <= 20 ? 100 : hundredths[i] * 10;
        }
    }
    return delays;
}

}  // namespace gifimage
}  // namespace DuiLib
