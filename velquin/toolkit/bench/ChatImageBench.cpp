// The chat images' figures: 20 animated GIF chat images (480 x 270, 40
// frames) in one window for 10 s, played by the shared animation thread:
// distinct frames blended per image per second, beside what the frame
// delays ask and the rate of a bare 20 ms DuiLib timer counted in the same
// window in the same run; and the share of wall time the UI thread spends
// handling messages (painting included), and its CPU time over wall time. The window is 1920 x 1350: run it
// on a screen at least that large (VQ_SCREEN=2048x1536x24), or the images
// off the screen are never painted.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../tests/GifWriter.h"
#include "../tests/ToolkitTestSupport.h"
#include "BenchFigures.h"
#include "TestPaths.h"
#include "controls/CChatImageUI.h"
#include "images/PictureCache.h"

namespace {

using vqtest::NowMs;

constexpr int kImages = 20;
constexpr int kColumns = 4;
constexpr int kWidth = 480, kHeight = 270;
constexpr DWORD kRunMs = 10000;

// A bare control that only counts the ticks of its 20 ms DuiLib timer.
class TickCounter : public DuiLib::CControlUI {
public:
    void DoEvent(DuiLib::TEventUI& event) override {
        if (event.Type == DuiLib::UIEVENT_TIMER && event.wParam == 1) ++ticks;
        else CControlUI::DoEvent(event);
    }
    long long ticks = 0;
};

struct RunFigures {
    double blendedPerImage = 0;  // distinct frames per image per second
    double timerRate = 0;        // ticks per second
    double busyShare = 0;        // UI thread busy / wall
    double cpuShare = 0;         // UI thread CPU time / wall
};

// The UI thread's user and kernel time, in milliseconds.
double ThreadCpuMs() {
    FILETIME created, exited, kernel, user;
    if (!::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    auto ms = [](const FILETIME& t) { return ((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0; };
    return ms(kernel) + ms(user);
}

// Runs this thread's messages for `ms`, timing each dispatch.
double PumpTimed(DWORD ms) {
    double busy = 0;
    const double start = NowMs();
    MSG msg;
    while (NowMs() - start < ms) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        // Timer and paint messages come whenever the queue is empty: stop
        // on time even when the UI thread cannot keep up.
        while (NowMs() - start < ms && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            const double t0 = NowMs();
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            busy += NowMs() - t0;
        }
    }
    return busy;
}

RunFigures Run(const std::wstring& gif) {
    auto* root = new DuiLib::CTileLayoutUI;
    root->SetColumns(kColumns);
    root->SetItemSize({kWidth, kHeight});
    std::vector<CChatImageUI*> images;
    for (int i = 0; i < kImages; ++i) {
        auto* image = new CChatImageUI(nullptr);
        root->Add(image);
        images.push_back(image);
    }
    auto* counter = new TickCounter;
    counter->SetFloat(true);
    root->Add(counter);
    tktest::DuiHost host(root, kColumns * kWidth, (kImages / kColumns) * kHeight);
    host.pm.UpdateLayout();
    for (CChatImageUI* image : images) image->SetImagePath(gif.c_str());
    PumpTimed(500);  // first paints, buffers fitted to the controls
    std::vector<uint64_t> before;
    for (CChatImageUI* image : images) before.push_back(image->GetBlendedFrameCount());
    host.pm.SetTimer(counter, 1, 20);
    const double start = NowMs();
    const double cpuStart = ThreadCpuMs();
    const double busy = PumpTimed(kRunMs);
    const double wall = NowMs() - start;
    const double cpu = ThreadCpuMs() - cpuStart;
    host.pm.KillTimer(counter, 1);
    RunFigures f;
    uint64_t frames = 0;
    for (int i = 0; i < kImages; ++i) frames += images[i]->GetBlendedFrameCount() - before[i];
    f.blendedPerImage = frames / double(kImages) / (wall / 1000.0);
    f.timerRate = counter->ticks / (wall / 1000.0);
    f.busyShare = busy / wall;
    f.cpuShare = cpu / wall;
    return f;
}

void Report(const char* label, int delayMs, const RunFigures& f) {
    // The picture record shows a frame whose delay is 20 ms or less for
    // 100 ms, as browsers do; longer delays stand.
    const double asked = 1000.0 / (delayMs <= 20 ? 100 : delayMs);
    const double ceiling = asked < f.timerRate ? asked : f.timerRate;
    std::printf("  %-14s frames/image/s %6.2f   asked %6.2f (nominal %6.2f)   20 ms timer %6.2f/s   %5.1f%% of the lower (goal >= 90%%)\n",
                label, f.blendedPerImage, asked, 1000.0 / delayMs, f.timerRate, 100.0 * f.blendedPerImage / ceiling);
    std::printf("  %-14s UI thread busy %5.1f%% of wall time handling messages, %5.1f%% on the CPU (goal under 15%%)\n",
                "", 100.0 * f.busyShare, 100.0 * f.cpuShare);
}

}  // namespace

void ChatImageFigures() {
    tktest::ResourceModuleScope resources;
    const std::wstring dir = vqtest::MakeTempDir(L"gifbench");
    RECT screen = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    std::printf("chat images: %d animated GIFs of %dx%d, 40 frames, in one window for %lu s (screen %ldx%ld)\n",
                kImages, kWidth, kHeight, kRunMs / 1000, screen.right - screen.left, screen.bottom - screen.top);
    for (int delayCs : {2, 4}) {
        tktest::GifLook look;
        look.width = kWidth;
        look.height = kHeight;
        look.frames = 40;
        look.delayCs = delayCs;
        // A moving diagonal band, so every frame differs.
        look.pixel = [](int frame, int x, int y) { return static_cast<uint8_t>(((x + y) / 16 + frame * 3) & 0xFF); };
        const std::wstring gif = tktest::WriteGif(dir + L"bench" + std::to_wstring(delayCs) + L".gif", look);
        const RunFigures f = Run(gif);
        Report(delayCs == 2 ? "20 ms delays" : "40 ms delays", delayCs * 10, f);
    }
    FreeAllPictures();
}
