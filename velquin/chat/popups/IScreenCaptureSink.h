#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

// What the screen-capture window reports to the one who started it.
class IScreenCaptureSink {
public:
    virtual ~IScreenCaptureSink() = default;
    // The capture ended: `bitmap` is the picture (null when cancelled or
    // failed) and `path` the file it was saved to (may be empty). The sink
    // owns the bitmap from then on and deletes what it does not keep.
    virtual void OnScreenCaptureDone(HBITMAP bitmap, const Cmm::CStringT<wchar_t>& path) = 0;
    // The folder the capture window saves into (may be empty: its own).
    virtual Cmm::CStringT<wchar_t> GetCaptureFolder() = 0;
};
