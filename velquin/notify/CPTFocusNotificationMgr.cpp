#include "notify/CPTFocusNotificationMgr.h"

#include <algorithm>
#include <vector>

#include "Cmm/CmmClock.h"
#include "container/CHVWndContainer.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

const wchar_t kNoticeClass[] = L"qFocusNotificationWndClass";

// The rectangle a notice is centred on, in pixels.
RECT ReferenceRect(HWND anchor) {
    RECT rect = {};
    if (anchor && ::IsWindowVisible(anchor) && !::IsIconic(anchor) && ::GetWindowRect(anchor, &rect)) return rect;
    const HWND main = CHVWndContainer::GetInstance().GetMainFrameHwnd();
    const HMONITOR monitor = main && ::IsWindowVisible(main) ? ::MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST)
                                                             : ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info = {sizeof(info)};
    ::GetMonitorInfoW(monitor, &info);
    return info.rcWork;
}

struct NoticeSearch {
    HWND self;
    std::vector<RECT> others;
};

BOOL CALLBACK CollectNotice(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<NoticeSearch*>(param);
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    RECT rect = {};
    if (window != search->self && ::IsWindowVisible(window) && lstrcmpW(name, kNoticeClass) == 0 &&
        ::GetWindowRect(window, &rect))
        search->others.push_back(rect);
    return TRUE;
}

// Moves `rect` below every visible notice of this thread it would cover,
// from the topmost down.
RECT AvoidOverlap(RECT rect, HWND self, int gap) {
    NoticeSearch search{self, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectNotice, reinterpret_cast<LPARAM>(&search));
    std::sort(search.others.begin(), search.others.end(),
              [](const RECT& a, const RECT& b) { return a.top < b.top; });
    for (const RECT& other : search.others) {
        RECT overlap = {};
        if (!::IntersectRect(&overlap, &rect, &other)) continue;
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        rect.left = (other.left + other.right - width) / 2;
        rect.top = other.bottom + gap;
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
    }
    return rect;
}

}  // namespace

CPTFocusNotificationMgr& GetFocusNotificationMgr() {
    static CPTFocusNotificationMgr manager;
    return manager;
}

CPTFocusNotificationMgr::~CPTFocusNotificationMgr() {
    if (active_) Stop();
    for (CPTFocusNotificationWnd& other : further_) {
        if (other.GetHWND() && ::IsWindow(other.GetHWND())) other.DestroyWindow();
    }
}

void CPTFocusNotificationMgr::ShowNotice(int selector, int queue, HWND anchor, const Cmm::CStringT<wchar_t>& text) {
    if (!active_) {
        Activate();
        ShowNow(text, anchor, selector);
    } else if (queue) {
        auto notice = std::make_unique<QueuedNotice>();
        notice->text = text;
        notice->anchor = anchor;
        notice->selector = selector;
        queue_.push_back(std::move(notice));
    } else {
        ShowNow(text, anchor, selector);
    }
}

void CPTFocusNotificationMgr::Activate() {
    if (!timer_) timer_ = Cmm::SetThreadTimer(kTickMs, this);
    if (!WindowExists()) {
        window_.SetClosable(false);
        window_.SetSink(this);
        window_.Create(CHVWndContainer::GetInstance().GetMainFrameHwnd(), nullptr, WS_POPUP,
                       WS_EX_NOACTIVATE | WS_EX_TOPMOST, 0, 0, 0, 0);
    }
    active_ = true;
}

void CPTFocusNotificationMgr::ShowNow(const Cmm::CStringT<wchar_t>& text, HWND anchor, int selector) {
    if (!WindowExists()) return;
    window_.SetWidthSelector(selector);
    window_.SetText(text);
    PlaceNotice(anchor, window_);
    AnnounceText(text.c_str());
    lastShown_ = Cmm::GetTickCount32();
}

void CPTFocusNotificationMgr::PlaceNotice(HWND anchor, CPTFocusNotificationWnd& window) {
    const HWND self = window.GetHWND();
    if (!self) return;
    RECT own = {};
    ::GetWindowRect(self, &own);
    const RECT reference = ReferenceRect(anchor);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    RECT rect = {(reference.left + reference.right - width) / 2, (reference.top + reference.bottom - height) / 2, 0, 0};
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    rect = AvoidOverlap(rect, self, DuiLib::CHighDpi::ToPixel(kStackGap, &window));
    ::SetWindowPos(self, HWND_TOPMOST, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CPTFocusNotificationMgr::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId != timer_ || !WindowExists()) return;
    if (Cmm::GetTickCount32() - lastShown_ <= kMinimumShowMs) return;
    if (!queue_.empty()) ShowNextQueued();
    else Stop();
}

void CPTFocusNotificationMgr::ShowNextQueued() {
    if (queue_.empty()) return;
    std::unique_ptr<QueuedNotice> next = std::move(queue_.front());
    queue_.pop_front();
    ShowNow(next->text, next->anchor, next->selector);
}

void CPTFocusNotificationMgr::Stop() {
    active_ = false;
    if (timer_) Cmm::KillThreadTimer(timer_);
    timer_ = 0;
    if (WindowExists()) window_.DestroyWindow();
    queue_.clear();
}

void CPTFocusNotificationMgr::OnNoticeDismissed(CPTFocusNotificationWnd* window) {
    if (window != &window_) {
        if (window && window->GetHWND()) ::SendMessageW(window->GetHWND(), WM_CLOSE, 0, 0);
        return;
    }
    if (!queue_.empty()) ShowNextQueued();
    else Stop();
}
