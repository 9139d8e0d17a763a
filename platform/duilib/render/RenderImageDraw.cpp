#include "UIlib.h"
#include "core/UIParse.h"
#include <algorithm>

namespace DuiLib {

void CRenderEngine::ParseImageName(LPCTSTR pStrName, TDrawInfo& info)
{
    std::wstring s(pStrName ? pStrName : L"");
    info.sFullName = s.c_str();
    size_t bar = s.find(L'|');
    std::wstring head = s.substr(0, bar);
    size_t q = head.find(L'?');
    info.sImageName = head.substr(0, q).c_str();
    info.sState = q == std::wstring::npos ? L"" : head.substr(q + 1).c_str();
    while (bar != std::wstring::npos) {
        size_t next = s.find(L'|', bar + 1);
        std::wstring mod = s.substr(bar + 1, next == std::wstring::npos ? std::wstring::npos : next - bar - 1);
        if (!mod.empty() && mod[0] == L':') mod.erase(0, 1);
        if (!mod.empty() && mod[0] == L'#') info.dwTint = UIParse::Color(mod.c_str());
        else if (!mod.empty() && (mod[0] == L'x' || mod[0] == L'X')) info.fScale = UIParse::Double(mod.c_str() + 1);
        else if (!mod.empty() && (mod[0] == L'r' || mod[0] == L'R')) info.iRotation = UIParse::Int(mod.c_str() + 1);
        bar = next;
    }
    if (info.fScale <= 0) info.fScale = 1.0;
}

bool CRenderEngine::ParseImageString(LPCTSTR pStrImage, LPCTSTR pStrModify, TDrawInfo& info)
{
    info = TDrawInfo();
    if (!pStrImage || !*pStrImage) return false;
    info.sDrawString = pStrImage;
    auto apply = [&info](const std::wstring& n, const std::wstring& v) {
        LPCTSTR val = v.c_str();
        if (n == L"file" || n == L"res") ParseImageName(val, info);
        else if (n == L"restype") info.sResType = val;
        else if (n == L"dest") { info.rcDest = UIParse::Rect(val); info.bDestSet = true; }
        else if (n == L"source") info.rcSource = UIParse::Rect(val);
        else if (n == L"corner") info.rcCorner = UIParse::Rect(val);
        else if (n == L"inset") info.rcInset = UIParse::Rect(val);
        else if (n == L"halign") info.sHAlign = val;
        else if (n == L"valign") info.sVAlign = val;
        else if (n == L"scaletype") info.sScaleType = val;
        else if (n == L"fade") info.uFade = static_cast<BYTE>(UIParse::Int(val));
        else if (n == L"hole") info.bHole = UIParse::Bool(val);
        else if (n == L"xtiled") info.bTiledX = UIParse::Bool(val);
        else if (n == L"ytiled") info.bTiledY = UIParse::Bool(val);
        else if (n == L"antialiasing") info.bAntialias = UIParse::Bool(val);
        else if (n == L"mask") info.dwMask = UIParse::Color(val);
        else if (n == L"hcfile" || n == L"hcres") info.sHcImageName = val;
        else if (n == L"hccolor") info.dwHcColor = UIParse::Color(val);
        // highcontrast_coloradaptive(_type) are read by the module's own pictures.
    };
    if (!wcschr(pStrImage, L'=')) ParseImageName(pStrImage, info);
    else UIParse::ForEachPair(pStrImage, apply);
    if (pStrModify) UIParse::ForEachPair(pStrModify, apply);
    return !info.sImageName.IsEmpty();
}

namespace {
void Blit(HDC hDC, HDC mem, const RECT& d, const RECT& s, bool alpha, BYTE fade)
{
    int dw = d.right - d.left, dh = d.bottom - d.top, sw = s.right - s.left, sh = s.bottom - s.top;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    if (alpha || fade < 255) {
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, fade, static_cast<BYTE>(alpha ? AC_SRC_ALPHA : 0)};
        ::AlphaBlend(hDC, d.left, d.top, dw, dh, mem, s.left, s.top, sw, sh, bf);
    } else {
        ::StretchBlt(hDC, d.left, d.top, dw, dh, mem, s.left, s.top, sw, sh, SRCCOPY);
    }
}
// Repeats the source at its own size along the tiled directions (stretched
// along the others), the last copies clipped at the destination's edges.
void TileBlit(HDC hDC, HDC mem, const RECT& d, const RECT& s, bool xtiled, bool ytiled, bool alpha, BYTE fade)
{
    int sw = s.right - s.left, sh = s.bottom - s.top;
    if (sw <= 0 || sh <= 0) return;
    int stepX = xtiled ? sw : d.right - d.left, stepY = ytiled ? sh : d.bottom - d.top;
    if (stepX <= 0 || stepY <= 0) return;
    for (int y = d.top; y < d.bottom; y += stepY) {
        for (int x = d.left; x < d.right; x += stepX) {
            int w = std::min<int>(stepX, d.right - x), h = std::min<int>(stepY, d.bottom - y);
            RECT part = {s.left, s.top, s.left + (xtiled ? w : sw), s.top + (ytiled ? h : sh)};
            Blit(hDC, mem, RECT{x, y, x + w, y + h}, part, alpha, fade);
        }
    }
}
} // namespace

void CRenderEngine::DrawImage(HDC hDC, HBITMAP hBitmap, const RECT& rc, const RECT& rcPaint, const RECT& rcBmpPart,
                              const RECT& rcCorners, bool bAlpha, BYTE uFade, bool hole, bool xtiled, bool ytiled)
{
    RECT clip;
    if (!hBitmap || !IntersectRect(&clip, &rc, &rcPaint)) return;
    HDC mem = ::CreateCompatibleDC(hDC);
    HGDIOBJ old = ::SelectObject(mem, hBitmap);
    ::SetStretchBltMode(hDC, HALFTONE);
    ::SetBrushOrgEx(hDC, 0, 0, nullptr);
    int saved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, clip.left, clip.top, clip.right, clip.bottom);
    const RECT& c = rcCorners;
    const RECT& s = rcBmpPart;
    // Columns and rows of the nine pieces in destination and source.
    int dx[4] = {rc.left, rc.left + c.left, rc.right - c.right, rc.right};
    int dy[4] = {rc.top, rc.top + c.top, rc.bottom - c.bottom, rc.bottom};
    int sx[4] = {s.left, s.left + c.left, s.right - c.right, s.right};
    int sy[4] = {s.top, s.top + c.top, s.bottom - c.bottom, s.bottom};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (hole && row == 1 && col == 1) continue;
            RECT d = {dx[col], dy[row], dx[col + 1], dy[row + 1]};
            RECT src = {sx[col], sy[row], sx[col + 1], sy[row + 1]};
            if (row == 1 && col == 1 && (xtiled || ytiled)) TileBlit(hDC, mem, d, src, xtiled, ytiled, bAlpha, uFade);
            else Blit(hDC, mem, d, src, bAlpha, uFade);
        }
    }
    ::RestoreDC(hDC, saved);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
}

namespace {
// Destination of the image inside the item: dest and inset (logical,
// scaled), then the fit and alignment rules for its natural size.
RECT PlaceImage(CPaintManagerUI* pm, const RECT& rcItem, const TDrawInfo& info, int imgW, int imgH)
{
    auto sc = [pm](int v) { return pm ? pm->ScalePixel(v) : v; };
    RECT rc = rcItem;
    if (info.bDestSet)
        rc = RECT{rcItem.left + sc(info.rcDest.left), rcItem.top + sc(info.rcDest.top),
                  rcItem.left + sc(info.rcDest.right), rcItem.top + sc(info.rcDest.bottom)};
    rc.left += sc(info.rcInset.left); rc.top += sc(info.rcInset.top);
    rc.right -= sc(info.rcInset.right); rc.bottom -= sc(info.rcInset.bottom);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    bool fit = info.sScaleType == L"fit" || info.sScaleType == L"fitcenter";
    bool aligned = !info.sHAlign.IsEmpty() || !info.sVAlign.IsEmpty();
    if (!fit && !aligned) return rc;
    int iw = imgW, ih = imgH;
    if (fit && imgW > 0 && imgH > 0) {
        double k = std::min(static_cast<double>(w) / imgW, static_cast<double>(h) / imgH);
        iw = static_cast<int>(imgW * k);
        ih = static_cast<int>(imgH * k);
    }
    int x = rc.left + (w - iw) / 2, y = rc.top + (h - ih) / 2;
    if (info.sHAlign == L"left") x = rc.left;
    else if (info.sHAlign == L"right") x = rc.right - iw;
    if (info.sVAlign == L"top") y = rc.top;
    else if (info.sVAlign == L"bottom") y = rc.bottom - ih;
    return RECT{x, y, x + iw, y + ih};
}
} // namespace

bool CRenderEngine::DrawImageInfo(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint, const TDrawInfo& info)
{
    bool hc = pManager && pManager->IsHighContrast();
    if (hc && info.dwHcColor) {
        DrawColor(hDC, PlaceImage(pManager, rcItem, info, 0, 0), info.dwHcColor);
        return true;
    }
    CDuiString name = (hc && !info.sHcImageName.IsEmpty()) ? info.sHcImageName : info.sFullName;
    if (name.IsEmpty()) return false;
    const TImageInfo* img = nullptr;
    TImageInfo* owned = nullptr;
    LPCTSTR type = info.sResType.IsEmpty() ? nullptr : info.sResType.GetData();
    if (pManager) img = pManager->GetImageEx(name, type, info.dwMask);
    else img = owned = LoadImage(name, type, info.dwMask);
    if (!img || !img->hBitmap) return false;
    RECT src = info.rcSource;
    if (!::IsRectEmpty(&src) && img->uRasterScale != 100) {
        const int k = static_cast<int>(img->uRasterScale);
        src = RECT{MulDiv(src.left, k, 100), MulDiv(src.top, k, 100), MulDiv(src.right, k, 100),
                   MulDiv(src.bottom, k, 100)};
    }
    if (::IsRectEmpty(&src)) src = RECT{0, 0, img->nX, img->nY};
    src.right = std::min<LONG>(src.right, img->nX);
    src.bottom = std::min<LONG>(src.bottom, img->nY);
    RECT dest = PlaceImage(pManager, rcItem, info, src.right - src.left, src.bottom - src.top);
    Record(L"image %ld,%ld,%ld,%ld %s", dest.left, dest.top, dest.right, dest.bottom, name.GetData());
    DrawImage(hDC, img->hBitmap, dest, rcPaint, src, info.rcCorner, img->bAlpha, info.uFade, info.bHole, info.bTiledX, info.bTiledY);
    FreeImage(owned);
    return true;
}

bool CRenderEngine::DrawImageString(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                                    LPCTSTR pStrImage, LPCTSTR pStrModify)
{
    TDrawInfo info;
    if (!ParseImageString(pStrImage, pStrModify, info)) return false;
    return DrawImageInfo(hDC, pManager, rcItem, rcPaint, info);
}

} // namespace DuiLib
