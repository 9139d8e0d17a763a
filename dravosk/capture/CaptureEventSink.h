#pragma once
#include <windows.h>

// What a capturer reports to, owned by the capture code and implemented by
// whoever consumes the frames (the sharing session; tests and benchmarks
// with a small fake). Called on the capture thread only; the capturer
// never reaches past it to the session or the host.
class ICaptureEventSink {
public:
    // One record: a whole frame, geometry, cursor or statistics record, or,
    // for a frame written into the view of MapFrameView, only its 4-byte
    // length word. The result is what the capturer's send returns.
    virtual long DeliverFrame(const unsigned char* data, unsigned long length) = 0;
    // Capture event `code` with its information (the layout is the event's).
    virtual INT_PTR OnCaptureEvent(long code, void* information) = 0;

    // Memory the consumer reads frames from in place (a shared section): a
    // view of `bytes` for the capturer to write records into, or null when
    // there is none to give, and the capturer keeps a buffer of its own and
    // delivers records whole. One view at a time, given back with
    // UnmapFrameView; FlushFrameView makes the first `bytes` of it visible
    // before their length is delivered.
    virtual unsigned char* MapFrameView(DWORD /*bytes*/) { return nullptr; }
    virtual void FlushFrameView(DWORD /*bytes*/) {}
    virtual void UnmapFrameView() {}

protected:
    ~ICaptureEventSink() = default;
};
