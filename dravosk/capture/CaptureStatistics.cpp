#include "capture/CaptureStatistics.h"

#include <cstring>

#include "capture/CaptureTarget.h"
#include "capture/DisplayTopology.h"
#include "capture/ScreenCapturer.h"
#include "support/DpiHelper.h"
#include "support/MachineFacts.h"
#include "support/ProcessFacts.h"
#include "support/SystemUtils.h"
#include "support/WindowUtils.h"

namespace {
void PutRectWh(unsigned char* p, const RECT& r) {
    int32_t v[4] = {r.left, r.top, r.right - r.left, r.bottom - r.top};
    memcpy(p, v, 16);
}
}  // namespace

CaptureStatistics& CaptureStatistics::Get() {
    static CaptureStatistics statistics;
    return statistics;
}

CaptureStatistics::CaptureStatistics() {
    record_[0] = kSize & 0xFF;
    record_[1] = kSize >> 8;
}

void CaptureStatistics::SetClock(Clock clock) { clock_ = clock; }

void CaptureStatistics::ResetTimers() {
    pausedKnown_ = false;
    lastPeriodic_ = Now();
    lastFrame_ = 0;
    anyFrame_ = false;
    frames_ = 0;
}

void CaptureStatistics::Put(int offset, uint32_t value) { memcpy(record_ + offset, &value, 4); }

void CaptureStatistics::SetIndicatorTitle(HWND window) {
    memset(record_ + 468, 0, 32);
    if (window) ReadWindowTitleA(window, reinterpret_cast<char*>(record_ + 468), 32);
    record_[499] = 0;
}

void CaptureStatistics::SendStartRecord(ScreenCapturer* capturer, CaptureTarget* target) {
    memset(record_, 0, kSize);
    record_[0] = kSize & 0xFF;
    record_[1] = kSize >> 8;
    record_[2] = 1;
    char title[32] = "No title", file[32] = {};
    char t[32] = {}, f[32] = {};
    if (target && target->GetShareNames(t, f)) {
        memcpy(title, t, 32);
        memcpy(file, f, 32);
    }
    memcpy(record_ + 404, title, 32);
    memcpy(record_ + 436, file, 32);
    record_[435] = record_[467] = 0;
    int count = 0;
    for (const auto& entry : DisplayTopology::Get().Displays()) {
        if (count < 16) {
            const RECT& r = entry.second.rect;
            int32_t v[4] = {r.left, r.top, r.right, r.bottom};
            memcpy(record_ + 68 + count * 16, v, 16);
        }
        ++count;
    }
    record_[354] = static_cast<unsigned char>(count);
    uint32_t flags = capturer->SessionFlags();
    record_[347] = (flags & kFlagOption4) ? 1 : 0;
    record_[349] = ((flags & kFlagComposition) && GetOsVersionCode() >= 62) ? 1 : 0;
    uint16_t os = static_cast<uint16_t>(GetOsVersionCode());
    memcpy(record_ + 352, &os, 2);
    record_[356] = static_cast<unsigned char>(target ? target->Kind() : 0);
    record_[358] = static_cast<unsigned char>(flags);
    record_[359] = static_cast<unsigned char>(LastCaptureMethods());
    record_[361] = static_cast<unsigned char>(target ? target->Dpi() : 96);
    const ProcessFacts& facts = GetProcessFacts();
    record_[362] = static_cast<unsigned char>((facts.vmKind << 4) | (facts.remoteSession ? 1 : 0));
    Put(372, facts.clientPid);
    Put(376, GetCurrentProcessId());
    if (target && target->Kind() == kTargetWindow) {
        RECT r = {};
        GetWindowRectForCapture(&r, target->MainWindow());
        PutRectWh(record_ + 324, r);
        Put(396, static_cast<uint32_t>(reinterpret_cast<INT_PTR>(target->MainWindow())));
    }
    Send(capturer);
}

void CaptureStatistics::FillPeriodic(ScreenCapturer* c, bool regionOk, bool paused, int result, int dupResult,
                                     bool dupActive) {
    memset(record_ + 4, 0, 64);
    record_[2] = record_[3] = 0;
    if (regionOk) {
        const RECT& s = c->SharedRect();
        int32_t v[4] = {s.left, s.top, s.right, s.bottom};
        memcpy(record_ + 4, v, 16);
        RECT box = {};
        GetRgnBox(c->Regions().visibleRegion, &box);
        PutRectWh(record_ + 20, box);
        box = RECT{};
        GetRgnBox(c->Regions().coveredRegion, &box);
        PutRectWh(record_ + 52, box);
    }
    record_[340] = paused ? 1 : 0;
    record_[343] = regionOk ? 1 : 0;
    record_[350] = dupActive ? 1 : 0;
    Put(364, static_cast<uint32_t>(result));
    Put(368, static_cast<uint32_t>(dupResult));
    if (result > 0 && c->FrameBuffer()) {
        record_[357] = c->FrameBuffer()[4];
        uint32_t total;
        memcpy(&total, c->FrameBuffer(), 4);
        Put(380, total / 1024);
    }
    Put(388, anyFrame_ ? Now() - lastFrame_ : 0);
}

void CaptureStatistics::AfterCapture(ScreenCapturer* c, bool regionOk, bool paused, int result, int dupResult,
                                     bool dupActive) {
    DWORD now = Now();
    if (result > 0) {
        lastFrame_ = now;
        anyFrame_ = true;
        Put(384, ++frames_);
    }
    bool due = false;
    if (!pausedKnown_) {
        pausedKnown_ = true;
        lastPaused_ = paused;
        lastPeriodic_ = now;
    } else if (paused != lastPaused_) {
        lastPaused_ = paused;
        due = true;
    }
    DWORD since = now - lastPeriodic_;
    if ((since > 30000 && result > 0) || since > 32000) due = true;
    if (!due) return;
    FillPeriodic(c, regionOk, paused, result, dupResult, dupActive);
    lastPeriodic_ = now;
    Send(c);
    frames_ = 0;
    Put(384, 0);
}

void CaptureStatistics::Send(ScreenCapturer* capturer) {
    void* info[2] = {record_, reinterpret_cast<void*>(static_cast<INT_PTR>(kSize))};
    capturer->SendEvent(1012, info);
}
