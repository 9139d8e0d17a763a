#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/services/ChatMessageItem.h"
#include "notification/NotifyCodes.h"
#include "notify/MeetingReminderRecord.h"

struct AppNotice;
struct IncomingCallRecord;
class CToasterWindowEx;
class CCallingWindowEx;
class CClearAllToasterWindow;

// One toast as it is asked for. Kinds: 1 one-to-one message, 2 text
// message of the SIP plug-in (and app notices), 3 session activity, 4
// group message, 5 system notification that can open its panel, 6 missed
// call, 7 meeting reminder, 8 system notification.
struct ToastRequest {
    Cmm::CStringT<wchar_t> key;        // the sender id; an empty one is dropped
    Cmm::CStringT<wchar_t> name;       // display name
    Cmm::CStringT<wchar_t> picture;    // avatar file
    Cmm::CStringT<wchar_t> text;       // body
    Cmm::CStringT<wchar_t> sessionId;  // the match key
    Cmm::CStringT<wchar_t> messageId;
    int kind = 0;
    // The custom emoji of the body, by their positions in it.
    std::vector<ChatEmojiRange> emojiRanges;
};

// A toast beyond those shown: it waits in the manager without a window, as
// what it will show and how far its timers have run, and takes a window
// when a shown toast closes. One that would have closed meanwhile never
// shows.
struct QueuedToast {
    ToastRequest request;
    size_t match = 0;  // ToastMatchKey
    MeetingReminderRecord reminder;  // kind 7
    int kind = 0;
    bool autoClose = false;
    // The close count runs from here: the arrival, then each update.
    uint32_t closeFrom = 0;
    // The start of the running minute: of the countdown (kind 7), of the
    // time since the activity ended while `counting` (kind 3).
    uint32_t minuteFrom = 0;
    bool activityOngoing = false;
    bool counting = false;
    unsigned elapsedMinutes = 0;
};

// The number that toasts FindToast matches to each other share, taken
// before their texts are compared.
size_t ToastMatchKey(const ToastRequest& request, int kind);

// The process-wide list of toasts and incoming-call windows (a
// function-local static). Toasts stack in the bottom-right corner of the
// primary screen's work area: at most six show, at most fifty are kept; a
// clear-all button shows above the stack while two or more show. Only the
// toasts shown have windows: the rest wait in a queue (QueuedToast) that
// every operation covers, and the manager answers the notifications that
// would close them. The windows remove themselves on WM_CLOSE; every walk over a list works on a
// copy and checks that an entry is still listed before touching it, so a
// window closed or destroyed meanwhile is skipped. One toast window is
// kept ready, created and hidden, outside the list: the next toast takes
// it, and a new one is made once the messages posted before it are
// handled, so creating a window is not on a toast's way. UI thread only.
class CToasterManager {
public:
    static constexpr size_t kMaxShown = 6;
    static constexpr size_t kMaxToasts = 50;

    ~CToasterManager();

    // Set while meeting reminders may show (kind 7 is dropped otherwise).
    void SetReminderEnabled(bool value) { reminderEnabled_ = value; }
    bool IsReminderEnabled() const { return reminderEnabled_; }

    // Creates or updates a toast; see ShowToaster below.
    void Show(const ToastRequest& request);
    // Creates or refreshes the kind-7 toast of the record's key.
    void ShowReminder(const MeetingReminderRecord& record);
    // The requests of the toasts listed, shown and waiting, oldest first.
    std::vector<ToastRequest> Toasts() const;
    // The toasts that have windows (the first ones listed, all shown).
    const std::vector<CToasterWindowEx*>& ToastWindows() const { return toasts_; }
    // The toast window that `request` would update (same kind, same session
    // id; kind 2 without a session id: same sender id), or null.
    CToasterWindowEx* FindToast(const ToastRequest& request) const;
    // The same among the toasts waiting without a window, or null.
    const QueuedToast* FindQueued(const ToastRequest& request) const;

    // Closes the toast of sender id `key` (any kind); true when one was.
    bool CloseByKey(const Cmm::CStringT<wchar_t>& key);
    // Closes every meeting-reminder toast.
    void CloseReminderToasts();
    // Closes the reminder toast of `key` (any case).
    void CloseToastByReminderKey(const Cmm::CStringT<wchar_t>& key);
    // Drops `toast` from the list (its WM_CLOSE), gives the oldest toasts
    // waiting its place and lays the stack out.
    void RemoveToast(CToasterWindowEx* toast);
    // Destroys every toast / call window; both, and the window kept ready.
    void DestroyAllToasts();
    void DestroyAllCallWindows();
    void DestroyAll();
    // Creates the hidden window the next toast takes, unless there is one.
    void PrepareSpare();
    // The window kept ready (null while none is).
    CToasterWindowEx* Spare() const { return spare_; }
    // Re-enables or disables the reminder buttons (meeting state changed).
    void RefreshReminderButtons();
    // Shows the first six toasts without activation and stacks them; with
    // `force` 0 nothing moves unless one was newly shown.
    void Layout(bool force);
    // The screens or the work area changed: the next layout asks again.
    void ForgetWorkArea() {
        workKnown_ = false;
        placed_ = false;
    }
    // A toast window was moved, sized, shown or hidden: unless the layout
    // did it, the next layout places the stack again.
    void OnToastWindowMoved() {
        if (!laying_) placed_ = false;
    }
    CClearAllToasterWindow* GetClearAllWindow() const { return clearAll_; }

    // Incoming-call windows.
    void ShowCallWindow(const IncomingCallRecord& call);
    CCallingWindowEx* FindCallWindow(int64_t meetingNumber) const;
    // Posts WM_CLOSE with `closeCode` to the window of the call and drops it.
    bool CloseCallWindow(int64_t meetingNumber, int closeCode);
    void RemoveCallWindow(CCallingWindowEx* window);
    void PlaceCallWindows();
    const std::vector<CCallingWindowEx*>& CallWindows() const { return calls_; }

    // The clear-all window reports its click / its end.
    void OnClearAllClicked();
    void OnClearAllDestroyed(CClearAllToasterWindow* window);

private:
    class QueueNotices;
    bool IsListed(CToasterWindowEx* toast) const;
    size_t ListedCount() const { return toasts_.size() + queue_.size(); }
    // Forgets the toasts waiting whose eight seconds have passed.
    void DropExpired();
    // Takes the waiting toasts that `drop` picks out of the queue; a
    // session activity's tells the other notices of its sender.
    template <class Pick>
    bool DropQueued(Pick drop, bool onlyFirst = false);
    // Queues a toast (its close count starts now) and listens for what
    // closes it.
    void Enqueue(QueuedToast queued);
    // Gives windows to the oldest toasts waiting while fewer than six show.
    void ShowWaiting();
    // The manager's part of a toast's notifications, for the queue.
    void OnQueueNotice(NotifyCode code, UINT_PTR data, INT_PTR value);
    // Lists a toast filled and created, lays the stack out and asks for the
    // next ready window; drops one whose window could not be created.
    void AddToast(CToasterWindowEx* toast, bool force);
    // Shows the first six and places them and the clear-all button.
    void LayOutStack(bool force);
    void PlaceClearAllWindow(size_t shown, int right, int bottom);

    bool reminderEnabled_ = false;
    std::vector<CToasterWindowEx*> toasts_;
    std::vector<CCallingWindowEx*> calls_;
    CClearAllToasterWindow* clearAll_ = nullptr;
    CToasterWindowEx* spare_ = nullptr;
    std::vector<QueuedToast> queue_;
    std::unique_ptr<QueueNotices> notices_;
    // The primary work area in the scale of the first toast, kept while
    // toasts are listed: their windows hear of a display or work-area
    // change (ForgetWorkArea).
    RECT work_ = {};
    bool workKnown_ = false;
    UINT workScale_ = 0;
    // The stack stands as the last layout left it (no toast came or went,
    // no window of it moved since): a layout has nothing to do. Toasts
    // dropped at the limit ask for a layout each, by the hundred in a burst.
    bool placed_ = false;
    bool laying_ = false;
};

CToasterManager& GetToasterList();

// Ignores an empty sender id, and kind 7 while reminders are off; updates
// the toast of the same kind and session id in place (kind 2 without a
// session id matches on the sender id); else, below fifty toasts, creates
// one and lays the stack out.
inline void ShowToaster(CToasterManager& list, const ToastRequest& toast) { list.Show(toast); }
inline void ShowMeetingReminder(CToasterManager& list, const MeetingReminderRecord& record) {
    list.ShowReminder(record);
}
inline void LayoutToasters(CToasterManager& list, bool force) { list.Layout(force); }
// An app-template notice as a toast of kind 2.
void ShowAppToast(CToasterManager& list, const AppNotice& notice);
inline void CloseReminderToasts(CToasterManager& list) { list.CloseReminderToasts(); }
inline void CloseToastByKey(CToasterManager& list, const Cmm::CStringT<wchar_t>& key) { list.CloseByKey(key); }
inline void CloseCallWindow(CToasterManager& list, int64_t number, int closeCode) {
    list.CloseCallWindow(number, closeCode);
}
