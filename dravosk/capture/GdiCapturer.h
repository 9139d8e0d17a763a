#pragma once
#include "capture/ScreenCapturer.h"

// The capturer used when desktop duplication is not: every step captures
// the shared area with GDI (or the magnifier) and sends it as one frame.
class GdiCapturer : public ScreenCapturer {
public:
    explicit GdiCapturer(ICaptureEventSink* owner) : ScreenCapturer(owner) {}
    int CaptureFrame(bool paused) override;
};
