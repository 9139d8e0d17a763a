#include "UIlib.h"
#include "GifImageSupport.h"

#include <gdiplus.h>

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
