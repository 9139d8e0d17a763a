#pragma once
#include <windows.h>

#include <vector>

// Capture through the system's Magnification API, which can leave chosen
// windows out of the picture. Where the API is missing Start fails and the
// capturer copies the screen with GDI instead.
class dvk_magnifier {
public:
    // Result codes of Capture beyond 0 (success).
    enum { kNotStarted = 21, kNoWindows = 32, kBlack = 33, kGaveUp = 31 };

    virtual ~dvk_magnifier();
    // Starts the magnifier over `area`; false when the API is not available.
    virtual bool Start(const RECT& area, bool hookMode);
    virtual void Stop();
    virtual void SetExcludedWindows(const std::vector<HWND>& windows);
    // Captures `rect` (virtual-screen coordinates) into `destination` rows
    // of `stride` bytes; 0 on success or a result code.
    virtual int Capture(const RECT& rect, unsigned char* destination, int stride);
    bool IsStarted() const { return started_; }

protected:
    bool started_ = false;
    HMODULE library_ = nullptr;
    std::vector<HWND> excluded_;
};
