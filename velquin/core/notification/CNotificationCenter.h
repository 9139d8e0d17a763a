#pragma once

#include <windows.h>

#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "UIHandlerList.h"
#include "notification/NotifyCodes.h"

class INotifcationHandler;

// Private message that carries a posted notification to the hidden window.
constexpr UINT WM_PTUI_POSTED_NOTIFICATION = 0xB6B7;

// The module's event bus: notifications named by NotifyCode with two pointer-sized
// values, delivered on the UI thread either at once (Send) or through the
// hidden "NotificationWnd" window (Post). The centre owns neither the
// handlers nor the data it carries. UI thread only.
class CNotificationCenter {
public:
    // The one centre of the module, built on first use.
    static CNotificationCenter& GetInstance();

    // Registers the "NotificationWnd" class and creates the hidden window;
    // returns its handle or null. The caller stores it with SetWindow.
    static HWND CreateNotifyWindow(HINSTANCE instance);

    // Installs the hidden window (null allowed) and clears the closing flag.
    void SetWindow(HWND window);
    HWND GetWindow() const { return window_; }

    // Adds `handler` at the end of the list of `code`; null and repeats are ignored.
    void Subscribe(NotifyCode code, INotifcationHandler* handler);
    // Removes `handler` from every code; null is ignored. Safe during a delivery.
    void Unsubscribe(INotifcationHandler* handler);

    // Delivers at once to the handlers of `code`, in subscription order;
    // handlers added during the delivery are reached too.
    void Send(NotifyCode code, UINT_PTR data, INT_PTR value);
    // Queues the notification for later delivery; non-zero when queued.
    // The poster owns what `data` points to until the handler frees it.
    BOOL Post(NotifyCode code, UINT_PTR data, INT_PTR value);
    // Asks every handler of NotifyCode::ExitQuery for its answer.
    std::vector<int> Query();

    // Destroys the window, drops the queued records and empties every list.
    // Idempotent; later subscriptions are still accepted.
    void Shutdown();

    bool IsClosing() const { return closing_; }
    // Number of handlers subscribed to `code` (for tests and diagnostics).
    size_t HandlerCount(NotifyCode code) const;

    ~CNotificationCenter();

private:
    struct PostedRecord {
        UINT_PTR data;
        INT_PTR value;
    };
    using HandlerList = DuiLib::CHandlerList<INotifcationHandler>;

    CNotificationCenter() = default;
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void DeliverPosted(NotifyCode code, PostedRecord* record);
    void DropQueuedRecords();

    HWND window_ = nullptr;
    bool closing_ = false;
    unsigned shutdowns_ = 0;   // counts Shutdown calls; a delivery stops when it changes
    std::map<NotifyCode, HandlerList> handlers_;
    // The codes each handler is subscribed to: unsubscribing touches only
    // those lists, however many handlers the others hold.
    std::unordered_map<INotifcationHandler*, std::vector<NotifyCode>> codesOf_;
    std::unordered_set<PostedRecord*> queued_;
};
