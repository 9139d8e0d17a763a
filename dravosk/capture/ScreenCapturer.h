#pragma once
#include <windows.h>

#include <cstdint>

#include "capture/CaptureEventSink.h"
#include "capture/DibSurface.h"
#include "capture/Magnifier.h"
#include "capture/ShareRegionTracker.h"

class CaptureTarget;

// Capture results.
const int kCaptureReinit = 30;
const int kCaptureNothingSent = -2;
// Bytes of a GDI frame buffer beyond the pixels.
const DWORD kFrameBufferSlack = 12505;
const DWORD kFrameHeaderBytes = 108;

// Session flags.
enum : uint32_t { kFlagNoDragContents = 0x1, kFlagComposition = 0x2, kFlagOption4 = 0x4, kFlagOption8 = 0x8,
                  kFlagSecureDesktop = 0x10 };

// The abstract capturer the engine drives: the target, the display context,
// three surfaces, the frame buffer (in the shared section when it fits),
// the share's region tracker and the records sent to the client.
class ScreenCapturer {
public:
    explicit ScreenCapturer(ICaptureEventSink* owner);
    virtual ~ScreenCapturer();
    ScreenCapturer(const ScreenCapturer&) = delete;
    ScreenCapturer& operator=(const ScreenCapturer&) = delete;

    virtual bool Init(uint32_t mode);
    virtual bool Uninit();
    // GDI full frame: 0 when done, else the capture result.
    virtual int CaptureFullFrame();
    // Sends the geometry record; the SendData result.
    virtual int SendGeometry();
    virtual bool HasTarget();
    virtual void SetTarget(CaptureTarget* target);
    virtual int CaptureFrame(bool paused) = 0;
    virtual void SetHintPoint(int x, int y) {}
    // Copies the target's shared rectangle; true when it changed and is not empty.
    virtual bool OnTargetMoved();
    virtual int SendData(const unsigned char* bytes, unsigned long length);
    virtual INT_PTR SendEvent(long code, void* data);

    // Session side, under the lock.
    void ChangeSessionFlags(uint32_t set, uint32_t clear);
    uint32_t SessionFlags() const { return sessionFlags_; }
    void SetFrameWindow(HWND window);
    void SetRemoteControlState(uint8_t state);
    void SetMagnifier(dvk_magnifier* magnifier);  // takes ownership (tests give a fake)

    // Record writers (little-endian, length first), exposed for tests.
    static void WriteGeometry(unsigned char out[60], float scale, const RECT& monitor, const RECT& shared);
    static void WriteCursorPosition(unsigned char out[20], int x, int y);
    // Frame header for `block` (monitor-relative); returns the total length.
    static uint32_t WriteFrameHeader(unsigned char* out, const RECT& monitor, const RECT& shared, const RECT& block,
                                     const uint32_t parts[4], uint32_t counter);

    unsigned char* FrameBuffer() const { return frameBuffer_; }
    bool InSharedMemory() const { return inSharedMemory_; }
    const RECT& SharedRect() const { return sharedRect_; }
    const RECT& MonitorRect() const { return monitorRect_; }
    ShareRegionTracker& Regions() { return regions_; }
    int LastResult() const { return lastResult_; }
    bool MagnifierReady() const { return magnifierReady_; }

protected:
    bool Prepare(uint32_t mode);
    bool AllocateFrameBuffer(DWORD bytes);
    static volatile LONG captureCounter_;
    void FreeFrameBuffer();
    bool ScreenCopy(HDC destination, const RECT& block, DWORD rop);
    // Screen copy of `block` to (x, y) of `destination`.
    bool ScreenCopyTo(HDC destination, int x, int y, const RECT& block, DWORD rop);
    // Sends a frame record for `block` from `surface`; header only when the
    // data are already in place. The send result (-2 when nothing left).
    int SendFrame(DibSurface* surface, const RECT& block, bool withRegionParts, HRGN extra, bool headerOnly);
    int SendFramePixels(const unsigned char* source, int sourceStride, const RECT& block, bool withRegionParts,
                        HRGN extra, bool headerOnly);
    int GdiCapture(bool force, bool cursorForce, bool regionNeeded);
    int CopyBlock(const RECT& block, bool withMagnifier);
    // Frame of sharedRect without composition, overlays copied over from
    // the screen without CAPTUREBLT.
    int MaskedOverlayFrame();
    // The magnifier path: a frame sent (positive), 0 nothing to send, or a
    // negative magnifier code (the thread's last error holds the code).
    int MagnifierCapture(const RECT& block);
    int MagnifierCaptureInto(const RECT& screenRect, unsigned char* destination, int stride);
    void OnMagnifierError(int code);
    bool RegionUpdate();
    bool RegionNeeded();
    bool CursorUpdate(bool force);
    bool CaptureCursor(bool force);
    bool SendCursorShape(HCURSOR cursor);
    bool IsPointVisible(POINT monitorPoint);
    bool MagnifierUsable();
    // Whether the foreground window is in a move or size loop; `changed`
    // tells whether the target's own move/size state (moveSizeFlag) changed.
    bool ForegroundMoveSize(bool* changed);
    // Event 1004 with the move/size state and whether the target is an area.
    void AnnounceMoveSize();
    // Copies `block` of the screen into the sketch surface with rop (and
    // dumps it when "dumpimg" is on).
    bool SketchCopy(const RECT& block);
    // Writes `surface` as a BMP named after `kind` when "dumpimg" is on.
    void DumpSurface(const DibSurface& surface, const wchar_t* kind, const RECT& block);
    // The "mouserate" interval has passed since the last cursor update.
    bool CursorDue();
    void FreeTempBitmap();
    HDC DisplayDc();
    void ReleaseDisplayDc();

    DibSurface capture_, sketch_, compose_;
    HDC displayDc_ = nullptr;
    unsigned char* frameBuffer_ = nullptr;
    DWORD frameBufferSize_ = 0;
    RECT monitorRect_ = {}, sharedRect_ = {};
    int screenWidth_ = 0, screenHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0, bitsPerPixel_ = 32;
    ICaptureEventSink* owner_;
    CRITICAL_SECTION lock_;
    CaptureTarget* target_ = nullptr;
    ShareRegionTracker regions_;
    dvk_magnifier* magnifier_;
    DWORD rop_ = SRCCOPY;
    volatile uint32_t sessionFlags_ = 8;
    int failedUpdates_ = 0;
    int regionFlags_ = 0;
    int blackCount_ = 0;
    uint32_t mode_ = 0;
    bool unavailable_ = false, moveSizeFlag_ = false, magnifierReady_ = false, inSharedMemory_ = false;
    bool blackCheckArmed_ = false, copyFailed_ = false, magnifierUnused_ = true, statsPending_ = false;
    uint8_t remoteControlState_ = 0;
    bool markFrames_ = false;
    int lastResult_ = 0;
    bool lastUpdateOk_ = false;
    bool primaryKeepsDc_ = false;
    HDC tempDc_ = nullptr;
    HBITMAP tempBitmap_ = nullptr;
    HGDIOBJ tempOld_ = nullptr;
    int tempWidth_ = 0, tempHeight_ = 0;
};
