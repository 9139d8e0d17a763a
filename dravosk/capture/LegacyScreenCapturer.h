#pragma once
#include "capture/ScreenCapturer.h"

// The capturer with scan lists for systems before Windows 8; not part of
// this build (null), so the session takes the duplication capturer there.
inline ScreenCapturer* CreateLegacyScreenCapturer(ICaptureEventSink*) {
    return nullptr;
}
