#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <memory>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "notify/CPTFocusNotificationWnd.h"

// A notice waiting for its turn.
struct QueuedNotice {
    Cmm::CStringT<wchar_t> text;
    HWND anchor = nullptr;
    int selector = 1;
};

// Short notices centred over the window the user works in (the chat font
// size after a shortcut changed it, say). A notice stays at least five
// seconds unless replaced or dismissed; queued ones follow; each is also
// announced to screen readers. One per process (GetFocusNotificationMgr).
// UI thread only.
class CPTFocusNotificationMgr : public Cmm::CTimerProc, public IFocusNotificationMgrSink {
public:
    static constexpr UINT kTickMs = 300;
    static constexpr uint32_t kMinimumShowMs = 5000;
    static constexpr int kStackGap = 20;  // logical pixels between stacked notices

    CPTFocusNotificationMgr() = default;
    ~CPTFocusNotificationMgr() override;
    CPTFocusNotificationMgr(const CPTFocusNotificationMgr&) = delete;
    CPTFocusNotificationMgr& operator=(const CPTFocusNotificationMgr&) = delete;

    // Shows `text` over `anchor` (selector 1: a narrow notice). With `queue`
    // set while a notice shows, it waits its turn; otherwise it replaces the
    // current one at once and its five seconds start again.
    void ShowNotice(int selector, int queue, HWND anchor, const Cmm::CStringT<wchar_t>& text);
    // Ends the notices: timer stopped, window destroyed, queue emptied.
    void Stop();
    bool IsActive() const { return active_; }
    size_t QueuedCount() const { return queue_.size(); }
    CPTFocusNotificationWnd& NoticeWindow() { return window_; }
    // The two further notice windows placing keeps clear of (index 0 or 1).
    CPTFocusNotificationWnd& FurtherNoticeWindow(int index) { return further_[index & 1]; }

    // Centres `window` on the anchor (or on the work area of the main
    // window's screen) and moves it below any other visible notice it would cover.
    static void PlaceNotice(HWND anchor, CPTFocusNotificationWnd& window);

    // Cmm::CTimerProc
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;
    // IFocusNotificationMgrSink
    void OnNoticeClicked(CPTFocusNotificationWnd* window) override { OnNoticeDismissed(window); }
    void OnNoticeClosed(CPTFocusNotificationWnd* window) override { OnNoticeDismissed(window); }

private:
    void Activate();
    void ShowNow(const Cmm::CStringT<wchar_t>& text, HWND anchor, int selector);
    void ShowNextQueued();
    void OnNoticeDismissed(CPTFocusNotificationWnd* window);
    bool WindowExists() { return window_.GetHWND() && ::IsWindow(window_.GetHWND()); }

    CPTFocusNotificationWnd window_;
    bool active_ = false;
    UINT_PTR timer_ = 0;
    uint32_t lastShown_ = 0;
    std::deque<std::unique_ptr<QueuedNotice>> queue_;
    CPTFocusNotificationWnd further_[2];
};

CPTFocusNotificationMgr& GetFocusNotificationMgr();
