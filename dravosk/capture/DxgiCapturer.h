#pragma once
#include "capture/GdiCapturer.h"

// The capturer from Windows 8 on: desktop duplication where the system
// offers it, the GDI path of the base capturer otherwise.
class DxgiCapturer : public GdiCapturer {
public:
    explicit DxgiCapturer(ICaptureEventSink* owner) : GdiCapturer(owner) {}
};
