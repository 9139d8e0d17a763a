#pragma once

#include <windows.h>

#include <cstdint>

namespace Gdiplus {
class Graphics;
}
namespace DuiLib {
class IScalable;
}

// A picture ready to draw at any DPI. Colours are 0x00RRGGBB (0: no colour
// adaptation); mode 1 is high contrast, 2 similar contrast. Rectangles are
// logical unless named pixels.
class IQPUIPicEx {
public:
    virtual void Draw(int frame, HDC dc, const RECT& dest, bool hole, bool alpha, DuiLib::IScalable* scalable,
                      DWORD colour, int mode) = 0;
    virtual void DrawWithInsets(int frame, HDC dc, const RECT& outerPixels, const RECT& innerPixels, bool hole,
                                bool alpha, DuiLib::IScalable* scalable, DWORD colour, int mode) = 0;
    virtual void DrawTiled(int frame, HDC dc, const RECT& dest, bool alpha, DuiLib::IScalable* scalable, DWORD colour,
                           int mode) = 0;
    virtual void DrawPartGdiplus(int frame, Gdiplus::Graphics* graphics, const RECT& source, const RECT& dest,
                                 bool hole, DuiLib::IScalable* scalable, DWORD colour, int mode) = 0;
    virtual void DrawPartOnDC(HDC dc, const RECT& dest, const RECT& source, bool hole, DuiLib::IScalable* scalable,
                              DWORD colour, int mode) = 0;
    virtual void DrawGdiplus(int frame, Gdiplus::Graphics* graphics, const RECT& dest, bool hole,
                             DuiLib::IScalable* scalable, DWORD colour, int mode) = 0;
    virtual void DrawOnDC(int frame, HDC dc, const RECT& dest, bool hole, DuiLib::IScalable* scalable, DWORD colour,
                          int mode) = 0;
    virtual void DrawScaledOnDC(int frame, HDC dc, const RECT& destPixels, DuiLib::IScalable* scalable, bool hole,
                                DWORD colour, int mode) = 0;
    virtual void DrawTiledGdiplus(int ignored, Gdiplus::Graphics* graphics, const RECT& source, const RECT& dest,
                                  DuiLib::IScalable* scalable, DWORD colour, int mode) = 0;
    virtual void FillTexture(int frame, HDC dc, const RECT& dest, DuiLib::IScalable* scalable, DWORD colour,
                             int mode) = 0;
    virtual void SetFrameCount(int count) = 0;
    virtual void SetCorners(int left, int top, int right, int bottom) = 0;
    virtual void GetCorners(int* left, int* top, int* right, int* bottom) = 0;
    virtual void Reserved() = 0;
    virtual int GetHeight() = 0;
    virtual int GetFrameWidth() = 0;
    virtual bool LoadFromFile(const wchar_t* path) = 0;
    virtual uint32_t GetGifFrameCount() = 0;
    virtual uint32_t GetCurrentFrameDelay() = 0;
    virtual void SelectGifFrame(uint32_t index) = 0;
    virtual ~IQPUIPicEx() = default;
};
