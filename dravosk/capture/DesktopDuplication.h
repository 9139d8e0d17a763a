#pragma once
#include <windows.h>

#include <cstddef>
#include <vector>

#include "capture/DuplicationMath.h"

// One move of a duplicated frame: the area at `source` moved to `destination`.
struct DuplicationMove {
    POINT source;
    RECT destination;
};

// Result codes of the duplication layer.
enum DuplicationResult {
    kDupOk = 0, kDupNoFrame = 1, kDupNoChanges = 2, kDupLost = -15, kDupNoMemory = -16,
    kDupWrongAdapter = -17, kDupBlack = -18, kDupFailed = -20
};

// The desktop-duplication device of one monitor: the acquired desktop
// image, a copy of the desktop kept on the device, and a CPU-readable
// staging surface. The capturer decides what to move, draw and copy (the
// rotation arithmetic included); this layer only carries it out.
class IDesktopDuplication {
public:
    virtual ~IDesktopDuplication() = default;
    // Sets duplication up for the monitor of `deviceName` (device, shaders,
    // input layout, sampler, output duplication); a result code.
    virtual int Setup(const wchar_t* deviceName) = 0;
    virtual void Teardown() = 0;
    // Releases the frame acquired last (nothing to release is success).
    virtual int ReleaseFrame() = 0;
    // Acquires the next frame without waiting: 0 with its moves and dirty
    // rectangles, 1 no new frame, 2 no changes, or a failure code.
    virtual int Acquire(std::vector<DuplicationMove>* moves, std::vector<RECT>* dirty) = 0;
    // Width and height of the acquired desktop image.
    virtual SIZE DesktopSize() const = 0;
    // The output's rotation: 1 identity, 2 90, 3 180, 4 270 degrees.
    virtual int Rotation() const = 0;
    // Creates the desktop copy and staging (monitor size) on first use.
    virtual int PrepareSurfaces(int width, int height) = 0;
    // Moves `source` of the desktop copy to `destination` (through staging,
    // which then holds the moved area too).
    virtual int MoveArea(const RECT& source, const RECT& destination) = 0;
    // Draws the acquired image into the desktop copy: triangles of
    // `count` vertices (six per rectangle) over a `width` x `height` viewport.
    virtual int DrawDirty(const DuplicationVertex* vertices, size_t count, int width, int height) = 0;
    // Copies `box` of the desktop copy into staging.
    virtual int CopyToStaging(const RECT& box) = 0;
    // Maps staging (for writing too when `write`): its first row and pitch.
    virtual int Map(bool write, unsigned char** pixels, int* pitch) = 0;
    virtual void Unmap() = 0;
};

// The system's implementation over DXGI and Direct3D 11 (loaded by name).
IDesktopDuplication* CreateSystemDuplication();
