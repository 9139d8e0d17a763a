#include "notification/CNotificationCenter.h"

#include "notification/INotifcationHandler.h"
#include <mutex>

namespace {

// Post may come from the chat worker thread: the set of queued records is
// shared with it.
std::mutex& QueuedLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

namespace {
const wchar_t kWindowClass[] = L"NotificationWnd";
}

CNotificationCenter& CNotificationCenter::GetInstance() {
    static CNotificationCenter centre;
    return centre;
}

CNotificationCenter::~CNotificationCenter() {
    Shutdown();
}

HWND CNotificationCenter::CreateNotifyWindow(HINSTANCE instance) {
    WNDCLASSEXW wc = {sizeof(wc)};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = &CNotificationCenter::WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&wc)) {
        OutputDebugStringW(L"CNotificationCenter - RegisterClass(NotificationWnd) has registered");
    }
    return CreateWindowExW(0, kWindowClass, nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0,
                           nullptr, nullptr, instance, nullptr);
}

void CNotificationCenter::SetWindow(HWND window) {
    window_ = window;
    closing_ = false;
}

void CNotificationCenter::Subscribe(NotifyCode code, INotifcationHandler* handler) {
    if (!handler) return;
    if (handlers_[code].Add(handler)) codesOf_[handler].push_back(code);
}

void CNotificationCenter::Unsubscribe(INotifcationHandler* handler) {
    auto found = codesOf_.find(handler);
    if (found == codesOf_.end()) return;
    // A delivery in progress skips the emptied slot; the list closes up
    // after the delivery.
    for (NotifyCode code : found->second) {
        auto list = handlers_.find(code);
        if (list != handlers_.end()) list->second.Remove(handler);
    }
    codesOf_.erase(found);
}

void CNotificationCenter::Send(NotifyCode code, UINT_PTR data, INT_PTR value) {
    auto found = handlers_.find(code);
    if (found == handlers_.end()) return;
    const unsigned generation = shutdowns_;
    // Callees may subscribe more handlers, which are reached too; a Shutdown
    // (which frees the list) ends the walk before it is touched again.
    found->second.ForEach(
        [&](INotifcationHandler* handler) {
            handler->OnNotification(code, data, value);
            return shutdowns_ != generation ? HandlerList::Step::Gone : HandlerList::Step::Next;
        },
        true);
}

BOOL CNotificationCenter::Post(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (!window_ || !IsWindow(window_)) return FALSE;
    auto* record = new (std::nothrow) PostedRecord{data, value};
    if (!record) return FALSE;
    // A worker thread posts too: the record is known before the message can
    // be dispatched, and the set is shared with the UI thread.
    {
        std::lock_guard<std::mutex> guard(QueuedLock());
        queued_.insert(record);
    }
    if (!PostMessageW(window_, WM_PTUI_POSTED_NOTIFICATION, static_cast<WPARAM>(NotifyNumber(code)),
                      reinterpret_cast<LPARAM>(record))) {
        std::lock_guard<std::mutex> guard(QueuedLock());
        queued_.erase(record);
        delete record;
        return FALSE;
    }
    return TRUE;
}

std::vector<int> CNotificationCenter::Query() {
    std::vector<int> answers;
    auto found = handlers_.find(NotifyCode::ExitQuery);
    if (found == handlers_.end()) return answers;
    const unsigned generation = shutdowns_;
    // A handler destroyed by an earlier one is no longer subscribed: skipped.
    found->second.ForEach([&](INotifcationHandler* handler) {
        const int answer = handler->OnQueryNotification(NotifyCode::ExitQuery, 0, 0);
        if (shutdowns_ != generation) return HandlerList::Step::Gone;
        answers.push_back(answer);
        return HandlerList::Step::Next;
    });
    return answers;
}

void CNotificationCenter::Shutdown() {
    HWND window = window_;
    window_ = nullptr;
    if (window && IsWindow(window)) DestroyWindow(window);
    DropQueuedRecords();
    closing_ = true;
    ++shutdowns_;
    handlers_.clear();
    codesOf_.clear();
}

void CNotificationCenter::DropQueuedRecords() {
    // Records whose message will never be dispatched are ours to free.
    std::lock_guard<std::mutex> guard(QueuedLock());
    for (PostedRecord* record : queued_) delete record;
    queued_.clear();
}

size_t CNotificationCenter::HandlerCount(NotifyCode code) const {
    auto found = handlers_.find(code);
    return found == handlers_.end() ? 0 : found->second.Count();
}

void CNotificationCenter::DeliverPosted(NotifyCode code, PostedRecord* record) {
    // Only records this centre queued are trusted; anything else is ignored.
    if (!record) return;
    {
        std::lock_guard<std::mutex> guard(QueuedLock());
        if (queued_.erase(record) == 0) return;
    }
    const PostedRecord copy = *record;
    delete record;
    Send(code, copy.data, copy.value);
}

LRESULT CALLBACK CNotificationCenter::WindowProc(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    CNotificationCenter& centre = GetInstance();
    switch (message) {
    case WM_PTUI_POSTED_NOTIFICATION:
        centre.DeliverPosted(static_cast<NotifyCode>(wParam), reinterpret_cast<PostedRecord*>(lParam));
        return 0;
    case WM_CLOSE:
        return 0;  // only Shutdown destroys this window
    case WM_DESTROY:
        if (centre.window_ == window) centre.window_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
