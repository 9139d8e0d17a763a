#pragma once
#include <windows.h>

#include <vector>

#include "WindowThread.h"
#include "capture/Magnifier.h"

namespace dvktest {

// A magnifier that renders the screen with the excluded windows' areas
// painted in magenta, as what lies beneath them; elsewhere (255, 128, 255).
class FakeMagnifier : public dvk_magnifier {
public:
    bool Start(const RECT&, bool) override { return started = true; }
    bool Stop() override { return true; }
    bool SetExcludedWindows(const std::vector<HWND>& windows) override {
        excluded = windows;
        return !windows.empty();
    }
    int Capture(const RECT& rect, unsigned char* destination, int stride) override {
        int w = rect.right - rect.left, h = rect.bottom - rect.top;
        int rowBytes = stride ? stride : w * 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                POINT p = {rect.left + x, rect.top + y};
                bool under = false;
                for (HWND e : excluded) {
                    RECT r;
                    under = under || (GetWindowRect(e, &r) && PtInRect(&r, p));
                }
                unsigned char* px = destination + y * rowBytes + x * 4;
                px[0] = 255, px[1] = under ? 0 : 128, px[2] = 255, px[3] = 0;
            }
        ++captures;
        rects.push_back(rect);
        return 0;
    }
    bool started = false;
    int captures = 0;
    std::vector<HWND> excluded;
    std::vector<RECT> rects;
};

// A topmost black window owned by another thread, as another program's
// window covering part of a share.
class ForeignCover {
public:
    // `layered`: a layered window, which the share treats as an overlay.
    explicit ForeignCover(const RECT& r, bool layered = false)
        : thread_([this, r, layered] {
              window_ = CreateWindowExW(WS_EX_TOPMOST | (layered ? WS_EX_LAYERED : 0), L"STATIC", L"",
                                        WS_POPUP | WS_VISIBLE | SS_BLACKRECT, r.left, r.top, r.right - r.left,
                                        r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
              if (layered) SetLayeredWindowAttributes(window_, 0, 255, LWA_ALPHA);
          }) {}
    HWND Handle() const { return window_; }

private:
    HWND window_ = nullptr;
    WindowThread thread_;
};

}  // namespace dvktest
