#include "UIlib.h"
#include <gdiplus.h>
#include <map>
#include <algorithm>
#include <cmath>
#include "render/DibSection.h"

namespace DuiLib {

namespace {
std::map<std::wstring, PFNLOADIMAGE>& Loaders() { static std::map<std::wstring, PFNLOADIMAGE> m; return m; }

std::wstring Lower(LPCTSTR s)
{
    std::wstring r(s ? s : L"");
    std::transform(r.begin(), r.end(), r.begin(), [](wchar_t c) { return static_cast<wchar_t>(towlower(c)); });
    return r;
}

bool StartGdiplus()
{
    static bool started = false;
    static bool ok = false;
    if (!started) {
        started = true;
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        ok = Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }
    return ok;
}

TImageInfo* NewImage(int cx, int cy)
{
    void* bits = nullptr;
    HBITMAP bmp = CreateDib32(nullptr, cx, cy, &bits);
    if (!bmp) return nullptr;
    auto p = new TImageInfo;
    p->hBitmap = bmp;
    p->pBits = static_cast<LPBYTE>(bits);
    p->nX = cx;
    p->nY = cy;
    p->bAlpha = true;
    return p;
}

bool ReadFileBytes(const std::wstring& path, std::string& out)
{
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD size = ::GetFileSize(h, nullptr);
    out.resize(size == INVALID_FILE_SIZE ? 0 : size);
    DWORD read = 0;
    BOOL ok = size != INVALID_FILE_SIZE && (size == 0 || ::ReadFile(h, &out[0], size, &read, nullptr));
    ::CloseHandle(h);
    return ok && read == size && size > 0;
}
} // namespace

void CRenderEngine::RegisterImageLoader(LPCTSTR restype, PFNLOADIMAGE pfn)
{
    if (!restype) return;
    Loaders()[Lower(restype)] = pfn;
    CPaintManagerUI::ForgetSharedImages();   // pictures it gave are no longer its own
}

TImageInfo* CRenderEngine::CreateSolidImage(int cx, int cy, DWORD argb)
{
    if (cx <= 0 || cy <= 0) return nullptr;
    TImageInfo* p = NewImage(cx, cy);
    if (!p) return nullptr;
    DWORD a = argb >> 24;
    DWORD px = (a << 24) | ((((argb >> 16) & 0xFF) * a / 255) << 16) | ((((argb >> 8) & 0xFF) * a / 255) << 8) |
               ((argb & 0xFF) * a / 255);
    std::fill(reinterpret_cast<DWORD*>(p->pBits), reinterpret_cast<DWORD*>(p->pBits) + cx * cy, px);
    return p;
}

void CRenderEngine::FreeImage(TImageInfo* p)
{
    if (!p) return;
    if (p->hBitmap) ::DeleteObject(p->hBitmap);
    delete p;
}

TImageInfo* CRenderEngine::LoadImageFromMemory(const BYTE* data, DWORD size, DWORD mask)
{
    if (!data || size == 0 || !StartGdiplus()) return nullptr;
    HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (!mem) return nullptr;
    memcpy(::GlobalLock(mem), data, size);
    ::GlobalUnlock(mem);
    IStream* stream = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(mem, TRUE, &stream))) { ::GlobalFree(mem); return nullptr; }
    TImageInfo* result = nullptr;
    {
        Gdiplus::Bitmap bmp(stream);
        if (bmp.GetLastStatus() == Gdiplus::Ok && bmp.GetWidth() > 0 && bmp.GetHeight() > 0) {
            int cx = static_cast<int>(bmp.GetWidth()), cy = static_cast<int>(bmp.GetHeight());
            Gdiplus::BitmapData bd;
            Gdiplus::Rect r(0, 0, cx, cy);
            if (bmp.LockBits(&r, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &bd) == Gdiplus::Ok) {
                result = NewImage(cx, cy);
                if (result) {
                    for (int y = 0; y < cy; ++y)
                        memcpy(result->pBits + y * cx * 4, static_cast<BYTE*>(bd.Scan0) + y * bd.Stride, static_cast<size_t>(cx) * 4);
                    if (mask) {
                        // A colour key turns that colour transparent.
                        DWORD key = mask & 0x00FFFFFF;
                        auto px = reinterpret_cast<DWORD*>(result->pBits);
                        for (int i = 0; i < cx * cy; ++i)
                            if ((px[i] & 0x00FFFFFF) == key) px[i] = 0;
                        result->dwMask = mask;
                    }
                }
                bmp.UnlockBits(&bd);
            }
        }
    }
    stream->Release();
    return result;
}

// Name forms: "12" or a resource name with a type; a path; a path under
// the resource path. A registered loader for the type or the extension wins.
TImageInfo* CRenderEngine::LoadImage(LPCTSTR bitmap, LPCTSTR type, DWORD mask, UINT scaleFactor)
{
    if (!bitmap || !*bitmap) return nullptr;
    TDrawInfo parts;
    ParseImageName(bitmap, parts);
    std::wstring bare = parts.sImageName.Str();
    auto& loaders = Loaders();
    if (type && *type) {
        auto it = loaders.find(Lower(type));
        if (it != loaders.end() && it->second) return it->second(bitmap, type, mask, scaleFactor);
    }
    size_t dot = bare.rfind(L'.');
    if (dot != std::wstring::npos) {
        auto it = loaders.find(Lower(bare.substr(dot).c_str()));
        if (it != loaders.end() && it->second) return it->second(bitmap, type, mask, scaleFactor);
    }
    std::string bytes;
    if (type && *type) {
        bool numeric = !bare.empty() && std::all_of(bare.begin(), bare.end(), iswdigit);
        UINT_PTR id = numeric ? static_cast<UINT_PTR>(_wtoi(bare.c_str())) : reinterpret_cast<UINT_PTR>(bare.c_str());
        if (!CDialogBuilder::LoadResourceBytes(id, type, bytes)) return nullptr;
    } else {
        bool absolute = bare.size() > 2 && (bare[1] == L':' || bare[0] == L'\\' || bare[0] == L'/');
        if (absolute || !ReadFileBytes(CPaintManagerUI::GetResourcePath().Str() + bare, bytes)) {
            if (!ReadFileBytes(bare, bytes)) return nullptr;
        }
    }
    TImageInfo* img = LoadImageFromMemory(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), mask);
    if (img && (parts.dwTint || std::fabs(parts.fScale - 1.0) > 1e-6 || parts.iRotation)) {
        TImageInfo* t = TransformImage(img, parts.dwTint, parts.fScale, parts.iRotation);
        FreeImage(img);
        img = t;
    }
    return img;
}

// Tint keeps each pixel's alpha and replaces its colour; scale resamples
// (nearest); rotation turns by multiples of 90 degrees.
TImageInfo* CRenderEngine::TransformImage(const TImageInfo* src, DWORD tint, double scale, int rotation)
{
    if (!src || !src->pBits) return nullptr;
    int sw = src->nX, sh = src->nY;
    int w = std::max(1, static_cast<int>(std::lround(sw * scale))), h = std::max(1, static_cast<int>(std::lround(sh * scale)));
    int turns = ((rotation / 90) % 4 + 4) % 4;
    int ow = (turns % 2) ? h : w, oh = (turns % 2) ? w : h;
    TImageInfo* out = NewImage(ow, oh);
    if (!out) return nullptr;
    auto in = reinterpret_cast<const DWORD*>(src->pBits);
    auto px = reinterpret_cast<DWORD*>(out->pBits);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            DWORD c = in[std::min(sh - 1, y * sh / h) * sw + std::min(sw - 1, x * sw / w)];
            if (tint) {
                DWORD a = (c >> 24) * (tint >> 24) / 255;
                c = (a << 24) | ((((tint >> 16) & 0xFF) * a / 255) << 16) | ((((tint >> 8) & 0xFF) * a / 255) << 8) |
                    ((tint & 0xFF) * a / 255);
            }
            int ox = x, oy = y;
            if (turns == 1) { ox = h - 1 - y; oy = x; }
            else if (turns == 2) { ox = w - 1 - x; oy = h - 1 - y; }
            else if (turns == 3) { ox = y; oy = w - 1 - x; }
            px[oy * ow + ox] = c;
        }
    }
    return out;
}

} // namespace DuiLib
