// The emoji rain figures: a rain over a 1280x1024 message list of text
// rows, driven on a hand-stepped clock to its busiest moment (the most drops
// at once). Printed, as medians of several runs:
// - the layer's frame (move, spawn check and blend of every drop) against
//   AlphaBlend of the same drops from the same sprites on the same surface
//   (goal: at most 1.3x);
// - the whole list window's frame while raining, painted off screen at the
//   busiest moment, and without the rain for comparison (goal: under 16 ms).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "BenchSupport.h"
#include "ChatListWindow.h"
#include "Cmm/CmmTestTimers.h"
#include "UIlib.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/CEmojiRainLayer.h"
#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/tests/SampleIds.h"
#include "list/CListUIEx.h"
#include "utils/UIWindowUtils.h"

namespace {

const int kWidth = 1280;
const int kHeight = 1024;
const int kRows = 120;
const int kFramesPerRun = 15;
const int64_t kFirstTime = 1765100000;

const wchar_t* const kBodies[] = {
    L"Agenda for the release review is in the shared folder",
    L"Can somebody check the build numbers before lunch?",
    L"The new onboarding flow looks good to me, ship it",
    L"Reminder: retro moves to Thursday afternoon this week",
};

// A list of text rows in a window of the figures' size, with the rain laid
// over it.
struct RainWindow {
    RainWindow() : window(true, kWidth, kHeight), root(new DuiLib::CVerticalLayoutUI), list(new CListUIEx) {
        list->EnableScrollBar(true, false);
        root->Add(list);
        window.pm.AttachDialog(root);
        handler.paintManager = &window.pm;
        helper.Attach(list, sampleids::kLaunch, nullptr);
        helper.SetAddMessageHandler(&handler);
        helper.SetPaintManager(&window.pm);
        for (int i = 0; i < kRows; ++i) {
            ChatMessageItem row;
            row.sessionId = sampleids::kLaunch;
            row.messageId.Format(L"rain-row-%04d", i);
            row.senderJid = (i / 3) % 2 ? sampleids::kChen : sampleids::kBen;
            row.serverTime = kFirstTime + 70LL * i;
            row.serverTimeMs = row.sortTimeMs = row.serverTime * 1000;
            row.body = kBodies[i % 4];
            handler.AddMessage(row, list, false);
        }
        window.Paint(root);
        list->ScrollItemIntoView(list->GetCount() - 1, 6, true, 0);
        window.Paint(root);
        layer.AttachTo(list);
    }
    // The whole window painted into `surface`; milliseconds.
    double PaintAll(HDC surface) {
        const double start = chatbench::NowMs();
        window.pm.PaintTo(surface, RECT{0, 0, kWidth, kHeight});
        return chatbench::NowMs() - start;
    }

    chatbench::ChatListWindow window;
    DuiLib::CVerticalLayoutUI* root;
    CListUIEx* list;
    CAddMessageHandler handler;
    CChatMessageListHelper helper;
    CEmojiRainLayer layer;
};

// A 32-bit surface of the window's size, as the paint manager's own.
struct Surface {
    Surface() : dc(::CreateCompatibleDC(nullptr)) {
        dib.Create(kHeight, dc, kWidth);
        old = ::SelectObject(dc, dib.Bitmap());
    }
    ~Surface() {
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    HDC dc;
    HGDIOBJ old = nullptr;
    DibSection32 dib;
};

// AlphaBlend of `drops` from the layer's sprites, nothing else; milliseconds.
double BlendOnly(const CEmojiRainLayer& layer, const std::vector<RainDrop>& drops, HDC dc) {
    const RECT at = layer.GetPos();
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const double start = chatbench::NowMs();
    for (const RainDrop& d : drops) {
        ::AlphaBlend(dc, at.left + static_cast<int>(d.x), at.top + static_cast<int>(d.y), d.size, d.size,
                     layer.GetSpriteDC(d.sprite), 0, 0, d.size, d.size, blend);
    }
    return chatbench::NowMs() - start;
}

// Writes more memory than any cache holds.
void FlushCaches() {
    static std::vector<char> scratch(32 << 20);
    static char value = 0;
    std::memset(scratch.data(), ++value, scratch.size());
}

struct RunFigures {
    double layerFrame = 0;
    double blendFrame = 0;
    double listFrame = 0;
    size_t drops = 0;
};

// One rain from its start to its busiest frame, then kFramesPerRun frames
// measured there, each 33 ms of the clock apart.
RunFigures MeasureRun(RainWindow& w, Cmm::ManualClock& clock, Cmm::ManualTimerService& timers, Surface& surface) {
    // The same rain every run.
    std::minstd_rand generator(20261215);
    w.layer.SetRandomSource([generator]() mutable { return static_cast<int>(generator()); });
    w.layer.Start();
    // The most drops fall just after spawning ends (no drop has reached the
    // bottom of 1024 pixels by then).
    size_t most = 0;
    for (int64_t t = 0; t < CEmojiRainLayer::kDurationMs + 100; t += 16) {
        timers.Advance(16, 16);
        w.PaintAll(surface.dc);
        if (w.layer.GetDrops().size() < most) break;
        most = w.layer.GetDrops().size();
    }
    std::vector<double> layerTimes, blendTimes, listTimes;
    RunFigures figures;
    figures.drops = w.layer.GetDrops().size();
    // The caches are flushed before each timed blend: the layer's drops land
    // where nothing was drawn just before, the bare ones where the layer's
    // just were, and neither may profit from that.
    for (int i = 0; i < kFramesPerRun; ++i) {
        clock.Advance(static_cast<uint32_t>(CEmojiRainLayer::kStepMs));
        FlushCaches();
        const double start = chatbench::NowMs();
        w.layer.PaintDrops(surface.dc);
        layerTimes.push_back(chatbench::NowMs() - start);
        FlushCaches();
        blendTimes.push_back(BlendOnly(w.layer, w.layer.GetDrops(), surface.dc));
        clock.Advance(static_cast<uint32_t>(CEmojiRainLayer::kStepMs));
        listTimes.push_back(w.PaintAll(surface.dc));
    }
    w.layer.Stop();
    figures.layerFrame = chatbench::Median(layerTimes);
    figures.blendFrame = chatbench::Median(blendTimes);
    figures.listFrame = chatbench::Median(listTimes);
    return figures;
}

}  // namespace

namespace chatbench {

void RunRainFigures(int runs) {
    if (runs < 1) runs = 1;
    HostSampleData data = HostSampleData::Shipped(kFirstTime + 3600 * 24);
    HostEnvironment env(data);
    Cmm::ICmmMessageQueueClient* client = StartSignedInModule(env, "rain");
    if (!client) return;
    {
        Cmm::ManualClock clock;
        Cmm::ScopedClock scopedClock(&clock);
        Cmm::ManualTimerService timers(&clock);
        Cmm::ScopedTimerService scopedTimers(&timers);
        auto w = std::make_unique<RainWindow>();
        Surface surface;
        if (!w->layer.LoadSprite(L"happy_birthday.png")) printf("rain: the picture did not load\n");
        std::vector<double> plain;
        for (int i = 0; i < kFramesPerRun; ++i) plain.push_back(w->PaintAll(surface.dc));
        MeasureRun(*w, clock, timers, surface);  // warm-up
        std::vector<double> layerFrames, blendFrames, listFrames;
        for (int run = 0; run < runs; ++run) {
            const RunFigures f = MeasureRun(*w, clock, timers, surface);
            layerFrames.push_back(f.layerFrame);
            blendFrames.push_back(f.blendFrame);
            listFrames.push_back(f.listFrame);
            printf("rain: run %d: %zu drops; layer frame %.4f ms, AlphaBlend alone %.4f ms; list frame %.3f ms\n",
                   run + 1, f.drops, f.layerFrame, f.blendFrame, f.listFrame);
        }
        const double layer = Median(layerFrames), blend = Median(blendFrames);
        printf("rain: layer frame %.4f ms against AlphaBlend of the same drops %.4f ms: %.2fx (goal <= 1.3x)\n",
               layer, blend, blend > 0 ? layer / blend : 0.0);
        printf("rain: the %dx%d list's frame while raining %.3f ms (goal under 16 ms); without the rain %.3f ms\n",
               kWidth, kHeight, Median(listFrames), Median(plain));
        fflush(stdout);
    }
    TermModule(client);
}

}  // namespace chatbench
