#include "UIlib.h"
#include <gdiplus.h>
#include <algorithm>
#include "SvgResource.h"
#include "SVGParameterProcessor.h"

namespace DuiLib {

namespace {
std::wstring Lower(std::wstring s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](wchar_t c) { return static_cast<wchar_t>(towlower(c)); });
    return s;
}

// Image strings naming an .svg: the name's parameters pick the variant,
// colour, rotation and size factor; the raster is made at the scale factor.
TImageInfo* LoadSvgImage(LPCTSTR name, LPCTSTR restype, DWORD, UINT scaleFactor)
{
    SVGParameterProcessor params(name ? name : L"");
    std::unique_ptr<NSVGimage> image;
    if (restype && *restype) {
        HINSTANCE modules[2] = {CPaintManagerUI::GetResourceDll(), CPaintManagerUI::GetInstance()};
        for (HINSTANCE h : modules) {
            image = SvgLoadFromResource(h, params.GetName().c_str(), restype);
            if (!image) image = SvgLoadFromResource(h, Lower(params.GetName()).c_str(), restype);
            if (image) break;
        }
    } else {
        image = SvgLoadFromFile((CPaintManagerUI::GetResourcePath().Str() + params.GetName()).c_str());
        if (!image) image = SvgLoadFromFile(params.GetName().c_str());
    }
    if (!image) return nullptr;
    params.ProcessImage(image.get());
    int cx = 0, cy = 0;
    HBITMAP dib = SvgCreateDib(image.get(), params.GetScale() * static_cast<float>(scaleFactor) / 100.0f, &cx, &cy);
    if (!dib) return nullptr;
    DIBSECTION ds = {};
    ::GetObject(dib, sizeof(ds), &ds);
    auto info = new TImageInfo;
    info->hBitmap = dib;
    info->pBits = static_cast<LPBYTE>(ds.dsBm.bmBits);
    info->nX = cx;
    info->nY = cy;
    info->bAlpha = true;
    info->uRasterScale = scaleFactor ? scaleFactor : 100;
    return info;
}

struct SvgLoaderRegistration {
    SvgLoaderRegistration() { CRenderEngine::RegisterImageLoader(L".svg", LoadSvgImage); }
} g_svgLoader;
} // namespace

NSVGimage* CRenderEngine::SVGLoadFromResource(HINSTANCE hInst, LPCTSTR name, LPCTSTR type)
{
    if (!name || !type) return nullptr;
    return SvgLoadFromResource(hInst, name, type).release();
}

Gdiplus::Bitmap* CRenderEngine::GpBitmapFromSVG(const NSVGimage* image, float scalePercent)
{
    if (!image || scalePercent <= 0) return nullptr;
    return SvgCreateGpBitmap(image, scalePercent / 100.0f);
}

Gdiplus::Bitmap* CRenderEngine::PixelBitsToGpBits(const TImageInfo* image)
{
    if (!image || !image->pBits || image->nX <= 0 || image->nY <= 0) return nullptr;
    auto bmp = new Gdiplus::Bitmap(image->nX, image->nY, PixelFormat32bppPARGB);
    if (!bmp || bmp->GetLastStatus() != Gdiplus::Ok) {
        delete bmp;
        return nullptr;
    }
    Gdiplus::BitmapData bd;
    Gdiplus::Rect r(0, 0, image->nX, image->nY);
    if (bmp->LockBits(&r, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &bd) != Gdiplus::Ok) {
        delete bmp;
        return nullptr;
    }
    for (int y = 0; y < image->nY; ++y)
        memcpy(static_cast<BYTE*>(bd.Scan0) + y * bd.Stride, image->pBits + y * image->nX * 4, static_cast<size_t>(image->nX) * 4);
    bmp->UnlockBits(&bd);
    return bmp;
}

} // namespace DuiLib
