// The container's windows that report to a sink of their starter: the
// screenshot window (the group-meeting confirmation's are in
// CHVWndContainerWindows.cpp).
#include "chat/popups/CScreenCaptureWnd.h"
#include "chat/popups/IScreenCaptureSink.h"
#include "container/CHVWndContainer.h"
#include "managers/IGroupMeetingConfirmSink.h"

void CHVWndContainer::StartScreenCapture(IScreenCaptureSink* sink) {
    screenCaptureSink_ = sink;
    StartScreenCapture(0);
}

void CHVWndContainer::ReleaseScreenCaptureSink(IScreenCaptureSink* sink) {
    if (!sink || sink != screenCaptureSink_) return;
    screenCaptureSink_ = nullptr;
    sink->OnScreenCaptureDone(nullptr, Cmm::CStringT<wchar_t>());
    // Closed later: the sink may be going away inside a handler of the window.
    if (screenCapture_ && ::IsWindow(screenCapture_->GetHWND())) ::PostMessageW(screenCapture_->GetHWND(), WM_CLOSE, 0, 0);
}
