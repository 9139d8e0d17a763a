#pragma once
#include <windows.h>

#include <vector>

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
    explicit ForeignCover(const RECT& r, bool layered = false) : rect_(r), layered_(layered) {
        ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, Run, this, 0, &id_);
        WaitForSingleObject(ready_, 5000);
    }
    ~ForeignCover() {
        PostThreadMessageW(id_, WM_QUIT, 0, 0);
        WaitForSingleObject(thread_, 5000);
        CloseHandle(thread_);
        CloseHandle(ready_);
    }
    HWND Handle() const { return window_; }

private:
    static DWORD WINAPI Run(void* p) {
        ForeignCover* self = static_cast<ForeignCover*>(p);
        const RECT& r = self->rect_;
        DWORD exStyle = WS_EX_TOPMOST | (self->layered_ ? WS_EX_LAYERED : 0);
        self->window_ = CreateWindowExW(exStyle, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, r.left,
                                        r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
        if (self->layered_) SetLayeredWindowAttributes(self->window_, 0, 255, LWA_ALPHA);
        SetEvent(self->ready_);
        MSG m;
        while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
        DestroyWindow(self->window_);
        return 0;
    }
    RECT rect_;
    bool layered_;
    HANDLE ready_, thread_;
    DWORD id_ = 0;
    HWND window_ = nullptr;
};

}  // namespace dvktest
