#include "capture/ScreenCapturer.h"

#include <cstring>
#include <string>

#include "capture/CaptureStatistics.h"
#include "capture/CaptureTarget.h"
#include "support/FaultGuard.h"
#include "support/ProcessFacts.h"
#include "support/SystemUtils.h"
#include "support/WindowUtils.h"

namespace {
void Put32(unsigned char* p, uint32_t v) { memcpy(p, &v, 4); }
void PutRect(unsigned char* p, const RECT& r) {
    int32_t v[4] = {r.left, r.top, r.right, r.bottom};
    memcpy(p, v, 16);
}
}  // namespace

ScreenCapturer::ScreenCapturer(ICaptureEventSink* owner) : owner_(owner), magnifier_(new dvk_magnifier) {
    InitializeCriticalSectionAndSpinCount(&lock_, 4000);
}

ScreenCapturer::~ScreenCapturer() {
    ScreenCapturer::Uninit();
    delete magnifier_;
    DeleteCriticalSection(&lock_);
}

void ScreenCapturer::SetMagnifier(dvk_magnifier* magnifier) {
    delete magnifier_;
    magnifier_ = magnifier;
}

void ScreenCapturer::ChangeSessionFlags(uint32_t set, uint32_t clear) {
    HeldLock lock(&lock_);
    sessionFlags_ = (sessionFlags_ & ~clear) | set;
    CaptureStatistics::Get().SetSessionFlags(static_cast<uint8_t>(sessionFlags_));
}

void ScreenCapturer::SetFrameWindow(HWND window) {
    HeldLock lock(&lock_);
    regions_.frameWindow = window;
}

void ScreenCapturer::SetRemoteControlState(uint8_t state) {
    remoteControlState_ = state;
}

bool ScreenCapturer::MagnifierUsable() {
    return (sessionFlags_ & kFlagComposition) && GetOsVersionCode() > 61;
}

HDC ScreenCapturer::DisplayDc() {
    if (displayDc_ || !target_) return displayDc_;
    std::wstring name;
    target_->GetDeviceName(&name);
    displayDc_ = CreateDCW(name.c_str(), name.c_str(), nullptr, nullptr);
    if (!displayDc_) displayDc_ = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    return displayDc_;
}

void ScreenCapturer::ReleaseDisplayDc() {
    if (displayDc_ && !primaryKeepsDc_) {
        DeleteDC(displayDc_);
        displayDc_ = nullptr;
    }
}

bool ScreenCapturer::Prepare(uint32_t mode) {
    if (!target_ || !DisplayDc()) return false;
    mode_ = mode;
    CaptureStatistics::Get().SetCaptureMode(static_cast<uint8_t>(mode));
    target_->GetRect(&monitorRect_);
    int w = monitorRect_.right - monitorRect_.left, h = monitorRect_.bottom - monitorRect_.top;
    screenWidth_ = GetSystemMetrics(SM_CXSCREEN);
    screenHeight_ = GetSystemMetrics(SM_CYSCREEN);
    primaryKeepsDc_ = target_->IsPrimary();
    if (target_->IsPrimary() && (w != screenWidth_ || h != screenHeight_)) {
        DeleteDC(displayDc_);
        displayDc_ = nullptr;
        return false;
    }
    bool composition = IsOsAtLeast7Composited();
    ChangeSessionFlags(composition ? kFlagComposition : 0, composition ? 0 : kFlagComposition);
    bitsPerPixel_ = GetDeviceCaps(displayDc_, BITSPIXEL);
    magnifierReady_ = false;
    magnifierUnused_ = true;
    if (composition) {
        magnifierUnused_ = !(mode & 2);
        if ((mode & 2) && (!GetProcessFacts().remoteSession || GetOsVersionCode() >= 62)) {
            bool usable = MagnifierUsable();
            maxWidth_ = usable ? w : screenWidth_;
            maxHeight_ = usable ? h : screenHeight_;
            RECT area = usable ? monitorRect_ : RECT{0, 0, screenWidth_, screenHeight_};
            magnifierReady_ = magnifier_->Start(area, usable);
        }
    }
    ReleaseDisplayDc();
    SendEvent(1013, nullptr);
    return true;
}

bool ScreenCapturer::AllocateFrameBuffer(DWORD bytes) {
    FreeFrameBuffer();
    unsigned char* view = owner_ ? owner_->MapFrameView(bytes) : nullptr;
    if (view) {
        frameBuffer_ = view;
        inSharedMemory_ = true;
    } else {
        frameBuffer_ = static_cast<unsigned char*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes));
        inSharedMemory_ = false;
    }
    frameBufferSize_ = frameBuffer_ ? bytes : 0;
    return frameBuffer_ != nullptr;
}

void ScreenCapturer::FreeFrameBuffer() {
    // Only a view this capturer was given goes back to its owner.
    if (inSharedMemory_) owner_->UnmapFrameView();
    else if (frameBuffer_) HeapFree(GetProcessHeap(), 0, frameBuffer_);
    frameBuffer_ = nullptr;
    frameBufferSize_ = 0;
    inSharedMemory_ = false;
}

bool ScreenCapturer::Init(uint32_t mode) {
    if (!Prepare(mode)) return false;
    int w = monitorRect_.right - monitorRect_.left, h = monitorRect_.bottom - monitorRect_.top;
    if (!capture_.Create(w, h) || !sketch_.Create(w, h) || !compose_.Create(w, h)) return false;
    return AllocateFrameBuffer(static_cast<DWORD>(DibSurface::StrideFor(w)) * h + kFrameBufferSlack);
}

bool ScreenCapturer::Uninit() {
    magnifier_->Stop();
    magnifierReady_ = false;
    mode_ = 0;
    monitorRect_ = sharedRect_ = RECT{};
    capture_.Destroy();
    sketch_.Destroy();
    compose_.Destroy();
    primaryKeepsDc_ = false;
    FreeTempBitmap();
    ReleaseDisplayDc();
    FreeFrameBuffer();
    regions_.Reset();
    return true;
}

bool ScreenCapturer::HasTarget() {
    HeldLock lock(&lock_);
    return target_ && target_->Kind() != kTargetNone;
}

void ScreenCapturer::SetTarget(CaptureTarget* target) {
    CaptureTarget* old = nullptr;
    {
        HeldLock lock(&lock_);
        sharedRect_ = RECT{};
        old = target_;
        target_ = target;
        regions_.SetTarget(target);
        moveSizeFlag_ = false;
        blackCheckArmed_ = true;
        blackCount_ = 0;
        if (target) statsPending_ = true;
    }
    void* info[3] = {target, old, nullptr};
    SendEvent(1009, info);
}

bool ScreenCapturer::OnTargetMoved() {
    RECT shared = {};
    if (target_) target_->GetSharedRect(&shared);
    bool changed = !EqualRect(&shared, &sharedRect_);
    sharedRect_ = shared;
    return changed && !IsRectEmpty(&shared);
}

int ScreenCapturer::SendData(const unsigned char* bytes, unsigned long length) {
    return owner_ ? static_cast<int>(owner_->DeliverFrame(bytes, length)) : 0;
}

INT_PTR ScreenCapturer::SendEvent(long code, void* data) {
    return owner_ ? owner_->OnCaptureEvent(code, data) : 0;
}

void ScreenCapturer::WriteGeometry(unsigned char out[60], float scale, const RECT& monitor, const RECT& shared) {
    memset(out, 0, 60);
    Put32(out, 60);
    Put32(out + 4, 200);
    memcpy(out + 8, &scale, 4);
    PutRect(out + 12, monitor);
    PutRect(out + 28, shared);
    Put32(out + 52, static_cast<uint32_t>(shared.right - shared.left));
    Put32(out + 56, static_cast<uint32_t>(shared.bottom - shared.top));
}

void ScreenCapturer::WriteCursorPosition(unsigned char out[20], int x, int y) {
    Put32(out, 20);
    Put32(out + 4, 203);
    Put32(out + 8, static_cast<uint32_t>(x));
    Put32(out + 12, static_cast<uint32_t>(y));
    Put32(out + 16, 12345678);
}

int ScreenCapturer::SendGeometry() {
    unsigned char record[60];
    int dpi = target_ ? target_->Dpi() : 96;
    WriteGeometry(record, dpi != 96 && dpi > 0 ? 96.0f / dpi : 1.0f, monitorRect_, sharedRect_);
    return SendData(record, 60);
}

uint32_t ScreenCapturer::WriteFrameHeader(unsigned char* out, const RECT& monitor, const RECT& shared,
                                          const RECT& block, const uint32_t parts[4], uint32_t counter) {
    int w = block.right - block.left, h = block.bottom - block.top;
    uint32_t image = static_cast<uint32_t>(DibSurface::StrideFor(w)) * h;
    uint32_t total = 109 + parts[0] + parts[1] + parts[2] + parts[3] + image;
    uint32_t* word = reinterpret_cast<uint32_t*>(out);
    memset(out, 0, kFrameHeaderBytes);
    word[0] = total;
    word[1] = 201;
    PutRect(out + 8, monitor);
    word[6] = static_cast<uint16_t>(block.left - shared.left);
    word[7] = static_cast<uint16_t>(block.top - shared.top);
    word[8] = 40;
    word[9] = static_cast<uint32_t>(w);
    word[10] = static_cast<uint32_t>(-h);
    word[11] = 1 | (32u << 16);  // planes and bit count, as in the header
    word[12] = BI_RGB;
    word[13] = image;
    for (int i = 0; i < 4; ++i) word[19 + i] = parts[i];
    word[23] = counter;
    return total;
}
