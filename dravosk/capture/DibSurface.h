#pragma once
#include <windows.h>

// A 32-bit top-down DIB section with a memory context taken while GDI draws
// into it or copies out of it (selections nest).
class DibSurface {
public:
    DibSurface() = default;
    ~DibSurface() { Destroy(); }
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    bool Create(int width, int height);
    void Destroy();
    // The memory context with the bitmap selected; give it back with Unselect.
    HDC Select();
    void Unselect();
    bool IsValid() const { return bitmap_ != nullptr; }

    static int StrideFor(int width) { return ((width * 32 + 31) / 32) * 4; }

    unsigned char* firstRow = nullptr;
    int width = 0, height = 0, stride = 0;

private:
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ old_ = nullptr;
    int selections_ = 0;
};
