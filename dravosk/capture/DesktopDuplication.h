#pragma once
#include <windows.h>

#include <vector>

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

// The desktop-duplication device of one monitor: keeps a copy of the
// desktop up to date from each frame's moves and dirty rectangles and
// copies changed areas into a CPU-readable staging surface.
class IDesktopDuplication {
public:
    virtual ~IDesktopDuplication() = default;
    // Sets duplication up for the monitor of `deviceName`; a result code.
    virtual int Setup(const wchar_t* deviceName) = 0;
    virtual void Teardown() = 0;
    // Releases the frame acquired last (nothing to release is success).
    virtual int ReleaseFrame() = 0;
    // Acquires the next frame without waiting: 0 with its moves and dirty
    // rectangles, 1 no new frame, 2 no changes, or a failure code.
    virtual int Acquire(std::vector<DuplicationMove>* moves, std::vector<RECT>* dirty) = 0;
    // Applies moves and dirty rectangles to the desktop copy and copies
    // each into staging; a result code.
    virtual int Apply(const std::vector<DuplicationMove>& moves, const std::vector<RECT>& dirty) = 0;
    // Copies `box` of the desktop copy into staging again.
    virtual int CopyToStaging(const RECT& box) = 0;
    // Maps staging: its first row and pitch; a result code.
    virtual int Map(const unsigned char** pixels, int* pitch) = 0;
    virtual void Unmap() = 0;
    virtual int Rotation() const = 0;
};

// The system's implementation over DXGI and Direct3D 11 (loaded by name).
IDesktopDuplication* CreateSystemDuplication();
