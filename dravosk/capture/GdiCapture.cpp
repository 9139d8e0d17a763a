// The GDI capture path of the capturer: screen copies, frame records, the
// region update before each frame, and the full frame.
#include <cstring>
#include <vector>

#include "capture/CaptureStatistics.h"
#include "capture/CaptureTarget.h"
#include "capture/GdiCapturer.h"
#include "capture/ScreenCapturer.h"
#include "support/SystemUtils.h"

namespace {
const DWORD kCaptureBlt = SRCCOPY | CAPTUREBLT;

// RGNDATA of `region` moved by (dx, dy), 0 when empty or above 4096 bytes.
uint32_t RegionPart(HRGN region, int dx, int dy, unsigned char* out) {
    RECT box;
    if (!region || GetRgnBox(region, &box) <= NULLREGION) return 0;
    HRGN moved = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(moved, region, nullptr, RGN_COPY);
    OffsetRgn(moved, dx, dy);
    DWORD n = GetRegionData(moved, 0, nullptr);
    uint32_t bytes = (n && n <= 4096) ? GetRegionData(moved, n, reinterpret_cast<RGNDATA*>(out)) : 0;
    DeleteObject(moved);
    return bytes;
}
}  // namespace

volatile LONG ScreenCapturer::captureCounter_ = 0;

bool ScreenCapturer::ScreenCopy(HDC destination, const RECT& block, DWORD rop) {
    return ScreenCopyTo(destination, block.left, block.top, block, rop);
}

bool ScreenCapturer::ScreenCopyTo(HDC destination, int x, int y, const RECT& block, DWORD rop) {
    HDC screen = DisplayDc();
    int w = block.right - block.left, h = block.bottom - block.top;
    bool ok = false;
    if (screen && destination && (rop & CAPTUREBLT)) {
        // The temporary bitmap is kept between captures: making one of
        // the block's size each frame costs more than the copy itself.
        if (!tempDc_ || w > tempWidth_ || h > tempHeight_) {
            FreeTempBitmap();
            tempDc_ = CreateCompatibleDC(screen);
            tempBitmap_ = CreateCompatibleBitmap(screen, w, h);
            tempOld_ = SelectObject(tempDc_, tempBitmap_);
            tempWidth_ = w;
            tempHeight_ = h;
        }
        ok = tempBitmap_ && BitBlt(tempDc_, 0, 0, w, h, screen, block.left, block.top, rop) &&
             BitBlt(destination, x, y, w, h, tempDc_, 0, 0, SRCCOPY);
    }
    if (!ok && screen && destination) {
        ok = bitsPerPixel_ == 32 ? BitBlt(destination, x, y, w, h, screen, block.left, block.top, SRCCOPY)
                                 : StretchBlt(destination, x, y, w, h, screen, block.left, block.top, w, h, SRCCOPY);
    }
    copyFailed_ = !ok;
    return ok;
}

void ScreenCapturer::FreeTempBitmap() {
    if (tempDc_) {
        SelectObject(tempDc_, tempOld_);
        DeleteDC(tempDc_);
    }
    if (tempBitmap_) DeleteObject(tempBitmap_);
    tempDc_ = nullptr;
    tempBitmap_ = nullptr;
    tempWidth_ = tempHeight_ = 0;
}

int ScreenCapturer::SendFrame(DibSurface* surface, const RECT& block, bool withRegionParts, HRGN extra,
                              bool headerOnly) {
    const unsigned char* rows = surface ? surface->firstRow : nullptr;
    return SendFramePixels(rows, surface ? surface->stride : 0, block, withRegionParts, extra, headerOnly);
}

int ScreenCapturer::SendFramePixels(const unsigned char* source, int sourceStride, const RECT& block,
                                    bool withRegionParts, HRGN extra, bool headerOnly) {
    if (!frameBuffer_) return kCaptureNothingSent;
    uint32_t* word = reinterpret_cast<uint32_t*>(frameBuffer_);
    uint32_t parts[4] = {0, 0, 0, 0};
    unsigned char* p = frameBuffer_ + kFrameHeaderBytes;
    if (headerOnly) {
        for (int i = 0; i < 4; ++i) parts[i] = word[19 + i];
    } else if (withRegionParts) {
        parts[0] = regions_.GetVisibleRegionData(p);
        parts[1] = regions_.GetCoveredRegionData(p + parts[0]);
        parts[2] = regions_.GetOutsideRegionData(p + parts[0] + parts[1]);
        unsigned char* e = p + parts[0] + parts[1] + parts[2];
        parts[3] = RegionPart(extra, -sharedRect_.left, -sharedRect_.top, e);
        if (parts[3] && parts[3] < 37) parts[3] = 0;
    }
    uint32_t total = WriteFrameHeader(frameBuffer_, monitorRect_, sharedRect_, block, parts,
                                      static_cast<uint32_t>(captureCounter_));
    if (total - 1 > frameBufferSize_) return kCaptureNothingSent;
    if (!headerOnly && source) {
        int w = block.right - block.left, h = block.bottom - block.top;
        int rowBytes = DibSurface::StrideFor(w);
        unsigned char* out = p + parts[0] + parts[1] + parts[2] + parts[3];
        const unsigned char* in = source + block.top * sourceStride + block.left * 4;
        if (rowBytes == sourceStride) memcpy(out, in, static_cast<size_t>(rowBytes) * h);
        else
            for (int y = 0; y < h; ++y) memcpy(out + y * rowBytes, in + y * sourceStride, rowBytes);
    }
    int sent;
    if (inSharedMemory_) {
        owner_->FlushFrameView(total);
        sent = SendData(frameBuffer_, 4);
    } else {
        sent = SendData(frameBuffer_, total);
    }
    if (markFrames_) word[24] = 1;
    return sent;
}

int ScreenCapturer::MagnifierCaptureInto(const RECT& rect, unsigned char* destination, int stride) {
    std::vector<HWND> windows;
    if (!regions_.ListOverlayWindows(&windows)) return dvk_magnifier::kNoWindows;
    magnifier_->SetExcludedWindows(windows);
    int code = magnifier_->Capture(rect, destination, stride);
    if (code != 0 || !blackCheckArmed_) return code;
    int w = rect.right - rect.left, h = rect.bottom - rect.top;
    int rowBytes = stride ? stride : w * 4;
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = destination + y * rowBytes;
        for (int x = 0; x < w; ++x) {
            if (row[x * 4] > 2 || row[x * 4 + 1] > 2 || row[x * 4 + 2] > 2) {
                blackCheckArmed_ = false;
                return 0;
            }
        }
    }
    if (++blackCount_ < 3) return dvk_magnifier::kBlack;
    blackCheckArmed_ = false;
    return dvk_magnifier::kGaveUp;
}

void ScreenCapturer::OnMagnifierError(int code) {
    magnifierReady_ = code != dvk_magnifier::kNotStarted && code != dvk_magnifier::kGaveUp;
}

int ScreenCapturer::MagnifierCapture(const RECT& block) {
    RECT screen = block;
    OffsetRect(&screen, monitorRect_.left, monitorRect_.top);
    RECT magnified;
    int code;
    if (GetRgnBox(regions_.magnifierRegion, &magnified) <= NULLREGION) {
        // The image goes straight behind the region parts of the record.
        uint32_t* word = reinterpret_cast<uint32_t*>(frameBuffer_);
        unsigned char* p = frameBuffer_ + kFrameHeaderBytes;
        word[19] = regions_.GetVisibleRegionData(p);
        word[20] = regions_.GetCoveredRegionData(p + word[19]);
        word[21] = regions_.GetOutsideRegionData(p + word[19] + word[20]);
        word[22] = 0;
        unsigned char* pixels = p + word[19] + word[20] + word[21];
        code = MagnifierCaptureInto(screen, pixels, DibSurface::StrideFor(block.right - block.left));
        if (code == 0) {
            SetLastError(0);
            return SendFrame(nullptr, block, true, nullptr, true);
        }
    } else {
        HDC dc = capture_.Select();
        bool ok = dc && ScreenCopy(dc, block, SRCCOPY);
        capture_.Unselect();
        unsigned char* at = capture_.firstRow + block.top * capture_.stride + block.left * 4;
        code = ok ? MagnifierCaptureInto(screen, at, capture_.stride) : dvk_magnifier::kNotCopied;
        if (code == 0) return SendFrame(&capture_, block, true, nullptr, false);
    }
    OnMagnifierError(code);
    SetLastError(static_cast<DWORD>(code));
    return code == dvk_magnifier::kBlack ? 0 : -static_cast<int>(code);
}

int ScreenCapturer::CopyBlock(const RECT& block, bool withMagnifier) {
    HDC dc = capture_.Select();
    bool ok = dc && ScreenCopy(dc, block, GetOsVersionCode() >= 62 ? SRCCOPY : kCaptureBlt);
    capture_.Unselect();
    if (withMagnifier && magnifierReady_) {
        RECT screen = block;
        OffsetRect(&screen, monitorRect_.left, monitorRect_.top);
        unsigned char* at = capture_.firstRow + block.top * capture_.stride + block.left * 4;
        int code = MagnifierCaptureInto(screen, at, capture_.stride);
        if (code) OnMagnifierError(code);
    }
    if (!ok) return kCaptureNothingSent;
    return SendFrame(&capture_, block, true, nullptr, false);
}

bool ScreenCapturer::RegionNeeded() {
    if (!target_) return false;
    return target_->Kind() != kTargetMonitor || ((sessionFlags_ & kFlagOption8) && mode_ >= 16) ||
           !CaptureTarget::WindowList().empty();
}

int ScreenCapturer::GdiCapture(bool force, bool cursorForce, bool regionNeeded) {
    RECT before = sharedRect_;
    bool changed = OnTargetMoved();
    if (!changed && !force) return 0;
    if (IsRectEmpty(&sharedRect_) || (changed && SendGeometry() < 0)) {
        sharedRect_ = before;
        return kCaptureNothingSent;
    }
    int result;
    RECT box;
    int w = sharedRect_.right - sharedRect_.left, h = sharedRect_.bottom - sharedRect_.top;
    if (sessionFlags_ & kFlagComposition) {
        int listed = 0;
        if (!magnifierReady_ || !regionNeeded) {
            result = CopyBlock(sharedRect_, false);
        } else if (w > maxWidth_ || h > maxHeight_) {
            result = CopyBlock(sharedRect_, true);
        } else if (regions_.CountListedWindows(&listed)) {
            SetLastError(0);
            result = MagnifierCapture(sharedRect_);
            if (result > 0) {
                CursorUpdate(cursorForce);
                return result;
            }
            if (GetLastError() != 0) {
                RegionUpdate();
                result = CopyBlock(sharedRect_, false);
            }
        } else {
            result = CopyBlock(sharedRect_, false);
        }
    } else if (regionNeeded && GetRgnBox(regions_.overlayRegion, &box) > NULLREGION) {
        result = MaskedOverlayFrame();
    } else {
        result = CopyBlock(sharedRect_, false);
    }
    ReleaseDisplayDc();
    if (result == 0) result = kCaptureNothingSent;
    CursorUpdate(cursorForce);
    return result;
}

bool ScreenCapturer::RegionUpdate() {
    if (!target_) return false;
    int kind = target_->Kind();
    bool monitor = kind == kTargetMonitor, area = monitor || kind == kTargetRect;
    bool a = (monitor || (kind == kTargetWindow && !(sessionFlags_ & kFlagOption4))) && !(sessionFlags_ & kFlagOption8);
    bool b = monitor && mode_ < 16;
    bool mask = ((sessionFlags_ & kFlagComposition) && !magnifierReady_) ||
                (MagnifierUsable() && (sessionFlags_ & kFlagOption4) && !monitor);
    int flags = regions_.Compute((sessionFlags_ & kFlagSecureDesktop) != 0, mask, !a && !b);
    if (flags == -1) {
        HWND window = target_->MainWindow();
        SendEvent(1002, &window);
        lastUpdateOk_ = false;
        if (++failedUpdates_ == 101) {
            unavailable_ = true;
            long available = 0;
            SendEvent(1008, &available);
        }
        return false;
    }
    regionFlags_ = flags;
    rop_ = kCaptureBlt;
    if (area && regions_.sideBarSeen) SendEvent(1011, nullptr);
    if (kind == kTargetWindow) {
        if (flags & 0x40) SendEvent(1010, &regions_.captureBox);
        if (flags & 0x88) {
            RECT covered = {};
            GetRgnBox(regions_.coveredRegion, &covered);
            void* info[3] = {&covered, reinterpret_cast<void*>(1), reinterpret_cast<void*>(1)};
            SendEvent(1000, info);
        }
        if (flags & 0x120) {
            RECT visible = {};
            int type = GetRgnBox(regions_.visibleRegion, &visible);
            if (type <= NULLREGION || visible.right - visible.left > 10 || visible.bottom - visible.top > 10) {
                long info[2] = {IsIconic(target_->MainWindow()) ? 1 : 0, type <= NULLREGION ? 1 : type};
                SendEvent(1001, info);
            }
        }
    }
    if ((kind == kTargetWindow || kind == kTargetProcess) && (flags & 0x01)) Sleep(100);
    if (flags & 0x10) Sleep(100);
    if (unavailable_) {
        unavailable_ = false;
        long available = 1;
        SendEvent(1008, &available);
    }
    failedUpdates_ = 0;
    lastUpdateOk_ = true;
    return true;
}

int ScreenCapturer::CaptureFullFrame() {
    EnterCriticalSection(&lock_);
    if (statsPending_) {
        statsPending_ = false;
        CaptureStatistics::Get().SendStartRecord(this, target_);
    }
    if (sessionFlags_ & kFlagSecureDesktop) rop_ = kCaptureBlt;
    RegionUpdate();
    int result = GdiCapture(true, true, RegionNeeded());
    InterlockedIncrement(&captureCounter_);
    LeaveCriticalSection(&lock_);
    lastResult_ = result;
    return result > 0 ? 0 : result;
}

int GdiCapturer::CaptureFrame(bool paused) {
    EnterCriticalSection(&lock_);
    bool ok = RegionUpdate();
    int result = paused ? 0 : GdiCapture(true, false, RegionNeeded());
    InterlockedIncrement(&captureCounter_);
    lastResult_ = result;
    LeaveCriticalSection(&lock_);
    CaptureStatistics::Get().AfterCapture(this, ok, paused, result, 0, false);
    if (copyFailed_) return kCaptureReinit;
    return result;
}
