#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "CDuiString.h"
#include "CPaintManagerUI.h"

namespace Gdiplus {
class Bitmap;
class GraphicsPath;
}

namespace DuiLib {

struct NSVGimage;

// What an image string asks for: `file`/`res` with `restype`, `source`,
// `dest`, `corner` (nine-grid), `inset`, `halign`/`valign`, `scaletype`,
// `fade`, `xtiled`/`ytiled`, `antialiasing`, `hole`, `mask`, and the
// high-contrast attributes `hcfile`/`hccolor`. A bare string is the file.
// The name may end in "?state" (hover, press, disabled, focus, select) and
// in modifiers: "|#AARRGGBB" (":#" too) tint, "|x1.33" scale, "|r180" rotation.
struct TDrawInfo {
    CDuiString sDrawString;
    CDuiString sFullName;      // name as written (cache key, given to loaders)
    CDuiString sImageName;     // name without modifiers
    CDuiString sResType;
    CDuiString sState;
    CDuiString sHcImageName;
    DWORD dwHcColor = 0;
    DWORD dwTint = 0;          // 0: none
    double fScale = 1.0;
    int iRotation = 0;         // degrees, multiple of 90
    RECT rcDest = {0, 0, 0, 0};
    bool bDestSet = false;
    RECT rcSource = {0, 0, 0, 0};
    RECT rcCorner = {0, 0, 0, 0};
    RECT rcInset = {0, 0, 0, 0};
    CDuiString sHAlign;        // left | center | right
    CDuiString sVAlign;        // top | center | bottom
    CDuiString sScaleType;     // stretch (default) | fit | fill | none
    BYTE uFade = 255;
    bool bHole = false;
    bool bTiledX = false;
    bool bTiledY = false;
    bool bAntialias = false;
    DWORD dwMask = 0;
};

// Custom image source by resource type (e.g. the module's image resources):
// returns a new 32-bit premultiplied image or null.
typedef TImageInfo* (*PFNLOADIMAGE)(LPCTSTR name, LPCTSTR restype, DWORD mask, UINT scaleFactor);

// Sees every draw call (tests): one line per call.
class IRenderRecorder {
public:
    virtual void Record(const std::wstring& line) = 0;
};

// Drawing primitives on a DC: colours, gradients, lines, text, HTML text,
// nine-grid images from image strings (GDI+ decodes PNG/JPEG/BMP/GIF).
class CRenderEngine {
public:
    static bool ParseImageString(LPCTSTR pStrImage, LPCTSTR pStrModify, TDrawInfo& info);
    // Splits "name?state|mods" into the parts of info.
    static void ParseImageName(LPCTSTR pStrName, TDrawInfo& info);

    // Loads an image: a registered loader for restype, else a numbered or
    // named resource of restype from the resource DLL, else a file (absolute
    // or under the resource path). Null when absent or undecodable.
    static TImageInfo* LoadImage(LPCTSTR bitmap, LPCTSTR type = nullptr, DWORD mask = 0, UINT scaleFactor = 100);
    // Decodes image bytes through GDI+; null for garbage.
    static TImageInfo* LoadImageFromMemory(const BYTE* data, DWORD size, DWORD mask = 0);
    // A premultiplied 32-bit image of the given size filled with ARGB.
    static TImageInfo* CreateSolidImage(int cx, int cy, DWORD argb);
    static void FreeImage(TImageInfo* p);
    // Applies tint, scale and rotation modifiers, returning a new image.
    static TImageInfo* TransformImage(const TImageInfo* src, DWORD tint, double scale, int rotation);
    static void RegisterImageLoader(LPCTSTR restype, PFNLOADIMAGE pfn);

    static void DrawColor(HDC hDC, const RECT& rc, DWORD color);
    static void DrawGradient(HDC hDC, const RECT& rc, DWORD dwFirst, DWORD dwSecond, bool bVertical, int nSteps);
    static void DrawLine(HDC hDC, const RECT& rc, int nSize, DWORD dwPenColor, int nStyle = PS_SOLID);
    static void DrawRect(HDC hDC, const RECT& rc, int nSize, DWORD dwPenColor, int nStyle = PS_SOLID);
    static void DrawRoundRect(HDC hDC, const RECT& rc, int width, int height, int nSize, DWORD dwPenColor, int nStyle = PS_SOLID);
    // A dotted rectangle inside rc showing keyboard focus.
    static void DrawFocusIndicator(HDC hDC, const RECT& rc, DWORD color = 0xFF000000);
    // Draws part of a bitmap into rcDest with nine-grid corners.
    static void DrawImage(HDC hDC, HBITMAP hBitmap, const RECT& rcDest, const RECT& rcPaint, const RECT& rcBmpPart,
                          const RECT& rcCorners, bool bAlpha, BYTE uFade = 255, bool hole = false,
                          bool xtiled = false, bool ytiled = false);
    // Draws an image string in rcItem (dest is relative to rcItem, logical
    // units scaled by the manager). False when the image could not be had.
    static bool DrawImageString(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                                LPCTSTR pStrImage, LPCTSTR pStrModify = nullptr);
    static bool DrawImageInfo(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint, const TDrawInfo& info);

    // Plain text with DrawText styles in font iFont of the manager (-1 default).
    static void DrawText(HDC hDC, CPaintManagerUI* pManager, RECT& rc, LPCTSTR pstrText, DWORD dwTextColor,
                         int iFont, UINT uStyle);
    // Markup text; fills link rectangles and their contents (up to nLinkRects,
    // which returns the count). With DT_CALCRECT only measures into rc.
    static void DrawHtmlText(HDC hDC, CPaintManagerUI* pManager, RECT& rc, LPCTSTR pstrText, DWORD dwTextColor,
                             RECT* pLinks, CDuiString* sLinks, int& nLinkRects, int iDefaultFont, UINT uStyle);
    static SIZE GetTextSize(HDC hDC, CPaintManagerUI* pManager, LPCTSTR pstrText, int iFont, UINT uStyle);
    // Text size wrapped at maxWidth (or on one line with DT_SINGLELINE).
    static SIZE NewGetTextSize(HDC hDC, CPaintManagerUI* pManager, LPCTSTR pstrText, int iFont, UINT uStyle, int maxWidth);
    static HBITMAP GenerateBitmap(CPaintManagerUI* pManager, const RECT& rc, DWORD dwFilterColor = 0);

    // SVG through the rasteriser in svg/: a parsed image from a resource
    // (caller deletes; null when missing or unparsable) and its raster at a
    // scale in percent (caller deletes; null for an empty image).
    static NSVGimage* SVGLoadFromResource(HINSTANCE hInst, LPCTSTR name, LPCTSTR type);
    static Gdiplus::Bitmap* GpBitmapFromSVG(const NSVGimage* image, float scalePercent);
    // A GDI+ copy of an image's premultiplied pixels (caller deletes).
    static Gdiplus::Bitmap* PixelBitsToGpBits(const TImageInfo* image);

    // A closed rounded rectangle (x, y, width, height in pixels) whose
    // corner radius is `factor` times its shorter side.
    static void SetupRoundRectPath(Gdiplus::GraphicsPath& path, float x, float y, float width, float height,
                                   float factor);

    static void SetRecorder(IRenderRecorder* p);
    static IRenderRecorder* GetRecorder();
    static void Record(LPCTSTR fmt, ...);
};

// Keeps every draw call as a line, for tests.
class CRenderRecorder : public IRenderRecorder {
public:
    CRenderRecorder() { CRenderEngine::SetRecorder(this); }
    ~CRenderRecorder() { CRenderEngine::SetRecorder(nullptr); }
    void Record(const std::wstring& line) override { lines.push_back(line); }
    bool Contains(LPCTSTR part) const;
    std::vector<std::wstring> lines;
};

} // namespace DuiLib
