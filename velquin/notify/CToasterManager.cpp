#include "notify/CToasterManager.h"

#include <algorithm>
#include <utility>

#include "Cmm/CmmClock.h"
#include "chat/services/ChatNoticeRecords.h"
#include "chat/services/ChatPayloads.h"
#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"
#include "notification/SinkPayloads.h"
#include "notify/CCallingWindowEx.h"
#include "notify/CClearAllToasterWindow.h"
#include "notify/CToasterWindowEx.h"
#include "notify/ShellServices.h"
#include "utils/UITextUtils.h"
#include "utils/UIWindowUtils.h"

namespace {
constexpr int kMargin = 15;      // logical units from the work area's right edge
constexpr int kGapPixels = 10;   // between two toasts, not scaled
constexpr int kClearAllSize = 26;
constexpr UINT kMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

template <class T>
bool Contains(const std::vector<T*>& list, T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class T>
bool Erase(std::vector<T*>& list, T* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Fits a toast's place to its screen. A place wholly inside the primary
// work area already fits it (the nearest screen is the primary one), so the
// screens are asked only for a place reaching past it.
void FitToastPlace(RECT& place, const RECT& work, DuiLib::IScalable* window) {
    RECT inside = {};
    if (::IntersectRect(&inside, &place, &work) && ::EqualRect(&inside, &place)) return;
    DuiLib::CHighDpi::FitWindowRectHdpi(place, window);
}

// Whether `shown` (a toast of `kind`) is the toast `request` would update.
bool IsToastOf(const ToastRequest& shown, int kind, const ToastRequest& request) {
    if (kind != request.kind) return false;
    // Text messages carry no session id: one sender, one toast.
    const bool bySender = request.kind == 2 && request.sessionId.IsEmpty();
    return bySender ? IsSameTextNoCase(shown.key, request.key) && shown.sessionId.IsEmpty()
                    : IsSameTextNoCase(shown.sessionId, request.sessionId);
}

}  // namespace

size_t ToastMatchKey(const ToastRequest& request, int kind) {
    // The text IsToastOf compares, folded as it folds it.
    const bool bySender = kind == 2 && request.sessionId.IsEmpty();
    uint64_t hash = 1469598103934665603ull ^ static_cast<uint64_t>(kind * 2 + (bySender ? 1 : 0));
    for (const wchar_t* p = bySender ? request.key.c_str() : request.sessionId.c_str(); *p; ++p) {
        hash ^= static_cast<uint64_t>(Cmm::detail::ToLower(*p));
        hash *= 1099511628211ull;
    }
    return static_cast<size_t>(hash);
}

namespace {
bool HasExpired(const QueuedToast& queued, uint32_t now) {
    return queued.autoClose && now - queued.closeFrom >= CToasterWindowEx::kCloseMs;
}

// Brings a waiting toast's minute counts up to `now`, as the timers of a
// window would have: the reminder counts down to 0, the time since an
// activity ended counts up to a day.
void CatchUpMinutes(QueuedToast& queued, uint32_t now) {
    const uint32_t minute = CToasterWindowEx::kMinuteMs;
    if (queued.kind == 7) {
        while (now - queued.minuteFrom >= minute && queued.reminder.minutes > 0) {
            --queued.reminder.minutes;
            queued.minuteFrom += minute;
        }
    } else if (queued.kind == 3 && queued.counting) {
        while (now - queued.minuteFrom >= minute && queued.counting) {
            queued.minuteFrom += minute;
            if (++queued.elapsedMinutes > 1439) queued.counting = false;
        }
        CToasterWindowEx::ActivityText(false, queued.elapsedMinutes, queued.request.text);
    }
}
}  // namespace

// Hears, for the toasts waiting, what a toast window hears.
class CToasterManager::QueueNotices : public INotifcationHandler {
public:
    explicit QueueNotices(CToasterManager& manager) : manager_(manager) {}
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override {
        manager_.OnQueueNotice(code, data, value);
    }

private:
    CToasterManager& manager_;
};

CToasterManager& GetToasterList() {
    static CToasterManager list;
    return list;
}

CToasterManager::~CToasterManager() {
    // At process exit the windows are gone with their thread; only forget them.
    toasts_.clear();
    calls_.clear();
    clearAll_ = nullptr;
    spare_ = nullptr;
    queue_.clear();
    // Not unsubscribed: the notification centre may be gone already.
    notices_.release();
}

void ShowAppToast(CToasterManager& list, const AppNotice& notice) {
    ToastRequest toast;
    toast.key = notice.key;
    toast.name = notice.title;
    toast.text = notice.text;
    toast.sessionId = notice.sessionId;
    toast.kind = 2;
    list.Show(toast);
}

bool CToasterManager::IsListed(CToasterWindowEx* toast) const { return Contains(toasts_, toast); }

CToasterWindowEx* CToasterManager::FindToast(const ToastRequest& request) const {
    const size_t match = ToastMatchKey(request, request.kind);
    for (CToasterWindowEx* toast : toasts_) {
        if (toast->MatchKey() == match && IsToastOf(toast->Request(), toast->Kind(), request)) return toast;
    }
    return nullptr;
}

const QueuedToast* CToasterManager::FindQueued(const ToastRequest& request) const {
    const size_t match = ToastMatchKey(request, request.kind);
    const uint32_t now = Cmm::GetTickCount32();
    for (const QueuedToast& queued : queue_) {
        if (queued.match == match && !HasExpired(queued, now) && IsToastOf(queued.request, queued.kind, request))
            return &queued;
    }
    return nullptr;
}

void CToasterManager::Show(const ToastRequest& request) {
    if (request.key.IsEmpty()) return;
    if (request.kind == 7 && !reminderEnabled_) return;
    if (CToasterWindowEx* shown = FindToast(request)) return shown->UpdateToast(request);
    DropExpired();
    if (const QueuedToast* found = FindQueued(request)) {
        // Updated as its window would be: the new request, its eight
        // seconds from now.
        auto& queued = const_cast<QueuedToast&>(*found);
        queued.request = request;
        queued.request.kind = queued.kind;
        if (queued.autoClose) queued.closeFrom = Cmm::GetTickCount32();
        return;
    }
    if (ListedCount() >= kMaxToasts) return Layout(true);
    if (toasts_.size() >= kMaxShown || !queue_.empty()) {
        QueuedToast queued;
        queued.request = request;
        queued.kind = request.kind;
        if (request.kind == 3) {
            queued.activityOngoing = CToasterWindowEx::ReadActivityOngoing(request.key);
        } else if (request.kind != 7) {
            queued.autoClose = !CToasterWindowEx::ToastsStay();
        }
        Enqueue(std::move(queued));
        return Layout(true);
    }
    CToasterWindowEx* toast = std::exchange(spare_, nullptr);
    if (toast) toast->TakeRequest(request);
    else toast = new CToasterWindowEx(request);
    toast->ShowToast(request.kind);
    AddToast(toast, true);
}

void CToasterManager::AddToast(CToasterWindowEx* toast, bool force) {
    if (!toast->IsWindow()) {
        delete toast;
        return Layout(force);
    }
    toasts_.push_back(toast);
    placed_ = false;
    Layout(force);
    // Made once the messages before it are handled: a burst of toasts
    // creates no window while it lasts.
    if (!spare_) ::PostMessageW(toast->GetHWND(), CToasterWindowEx::kPrepareSpareMessage, 0, 0);
}

void CToasterManager::PrepareSpare() {
    if (spare_) return;
    auto* toast = new CToasterWindowEx(ToastRequest());
    if (!toast->CreateHidden()) {
        delete toast;
        return;
    }
    spare_ = toast;
}

void CToasterManager::ShowReminder(const MeetingReminderRecord& record) {
    for (CToasterWindowEx* toast : toasts_) {
        if (toast->Kind() == 7 && IsSameTextNoCase(toast->Reminder().key, record.key)) {
            toast->TakeReminder(record);
            toast->FillReminder(true);
            return;
        }
    }
    DropExpired();
    const uint32_t now = Cmm::GetTickCount32();
    for (QueuedToast& queued : queue_) {
        if (queued.kind == 7 && IsSameTextNoCase(queued.reminder.key, record.key)) {
            // Every field but the action; the minute starts over.
            const int32_t action = queued.reminder.action;
            queued.reminder = record;
            queued.reminder.action = action;
            queued.minuteFrom = now;
            return;
        }
    }
    if (ListedCount() >= kMaxToasts) return Layout(false);
    if (toasts_.size() >= kMaxShown || !queue_.empty()) {
        QueuedToast queued;
        queued.reminder = record;
        queued.reminder.action = MeetingReminderRecord().action;
        queued.request.key = record.key;
        queued.request.kind = queued.kind = 7;
        Enqueue(std::move(queued));
        return Layout(false);
    }
    CToasterWindowEx* toast = std::exchange(spare_, nullptr);
    if (toast) toast->TakeReminderRequest(record);
    else toast = new CToasterWindowEx(record);
    toast->ShowToast(7);
    AddToast(toast, false);
}

std::vector<ToastRequest> CToasterManager::Toasts() const {
    std::vector<ToastRequest> requests;
    requests.reserve(ListedCount());
    for (CToasterWindowEx* toast : toasts_) requests.push_back(toast->Request());
    const uint32_t now = Cmm::GetTickCount32();
    for (const QueuedToast& queued : queue_) {
        if (!HasExpired(queued, now)) requests.push_back(queued.request);
    }
    return requests;
}

bool CToasterManager::CloseByKey(const Cmm::CStringT<wchar_t>& key) {
    for (CToasterWindowEx* toast : toasts_) {
        if (!IsSameTextNoCase(toast->Request().key, key)) continue;
        // WM_CLOSE removes it from the list and destroys it.
        ::SendMessageW(toast->GetHWND(), WM_CLOSE, 0, 0);
        return true;
    }
    DropExpired();
    return DropQueued([&](const QueuedToast& queued) { return IsSameTextNoCase(queued.request.key, key); }, true);
}

void CToasterManager::CloseReminderToasts() {
    DropQueued([](const QueuedToast& queued) { return queued.kind == 7; });
    const std::vector<CToasterWindowEx*> snapshot = toasts_;
    for (CToasterWindowEx* toast : snapshot) {
        if (IsListed(toast) && toast->Kind() == 7) ::PostMessageW(toast->GetHWND(), WM_CLOSE, 0, 0);
    }
}

void CToasterManager::CloseToastByReminderKey(const Cmm::CStringT<wchar_t>& key) {
    for (CToasterWindowEx* toast : toasts_) {
        if (toast->Kind() == 7 && IsSameTextNoCase(toast->Reminder().key, key)) {
            ::PostMessageW(toast->GetHWND(), WM_CLOSE, 0, 0);
            return;
        }
    }
    DropQueued(
        [&](const QueuedToast& queued) { return queued.kind == 7 && IsSameTextNoCase(queued.reminder.key, key); },
        true);
}

void CToasterManager::RemoveToast(CToasterWindowEx* toast) {
    if (toast == spare_) spare_ = nullptr;
    if (!Erase(toasts_, toast)) return;
    placed_ = false;
    ShowWaiting();
    Layout(true);
}

void CToasterManager::Enqueue(QueuedToast queued) {
    const uint32_t now = Cmm::GetTickCount32();
    queued.closeFrom = queued.minuteFrom = now;
    queued.match = ToastMatchKey(queued.request, queued.kind);
    queue_.push_back(std::move(queued));
    if (!notices_) notices_.reset(new QueueNotices(*this));
    CToasterWindowEx::SubscribeToNotices(notices_.get());
}

void CToasterManager::DropExpired() {
    const uint32_t now = Cmm::GetTickCount32();
    DropQueued([now](const QueuedToast& queued) { return HasExpired(queued, now); });
}

template <class Pick>
bool CToasterManager::DropQueued(Pick drop, bool onlyFirst) {
    std::vector<QueuedToast> dropped;
    for (size_t i = 0; i < queue_.size();) {
        if (!drop(queue_[i])) {
            ++i;
            continue;
        }
        dropped.push_back(std::move(queue_[i]));
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
        if (onlyFirst) break;
    }
    if (dropped.empty()) return false;
    if (queue_.empty() && notices_) CNotificationCenter::GetInstance().Unsubscribe(notices_.get());
    // As a window of a session activity tells when it goes (no window of
    // its own sends it).
    for (QueuedToast& gone : dropped) {
        if (gone.kind == 3) SendRecordsAt<NotifyCode::SenderNoticeClosed>(&gone.request.key, nullptr);
    }
    return true;
}

void CToasterManager::ShowWaiting() {
    DropExpired();
    const uint32_t now = Cmm::GetTickCount32();
    while (toasts_.size() < kMaxShown && !queue_.empty()) {
        QueuedToast queued = std::move(queue_.front());
        queue_.erase(queue_.begin());
        if (queue_.empty() && notices_) CNotificationCenter::GetInstance().Unsubscribe(notices_.get());
        CatchUpMinutes(queued, now);
        CToasterWindowEx* toast = std::exchange(spare_, nullptr);
        if (!toast) toast = new CToasterWindowEx(ToastRequest());
        toast->ShowQueued(queued);
        if (!toast->IsWindow()) {
            delete toast;
            continue;
        }
        toasts_.push_back(toast);
        if (!spare_) ::PostMessageW(toast->GetHWND(), CToasterWindowEx::kPrepareSpareMessage, 0, 0);
    }
}

void CToasterManager::OnQueueNotice(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (code != NotifyCode::BuddyChanged) {
        DropQueued([&](const QueuedToast& queued) {
            return CToasterWindowEx::NoticeCloses(queued.kind, queued.request, code, data, value, nullptr);
        });
        return;
    }
    // A session activity that starts or ends while its toast waits.
    const Cmm::CStringT<wchar_t>* id = ReadData<NotifyCode::BuddyChanged>(data);
    if (!id) return;
    const uint32_t now = Cmm::GetTickCount32();
    for (QueuedToast& queued : queue_) {
        if (queued.kind != 3 || !IsSameTextNoCase(*id, queued.request.key)) continue;
        const bool ongoing = CToasterWindowEx::ReadActivityOngoing(queued.request.key);
        if (ongoing == queued.activityOngoing) continue;
        CatchUpMinutes(queued, now);
        queued.activityOngoing = ongoing;
        queued.counting = !ongoing;
        queued.minuteFrom = now;
        if (ongoing) queued.elapsedMinutes = 0;
        CToasterWindowEx::ActivityText(ongoing, queued.elapsedMinutes, queued.request.text);
    }
}

void CToasterManager::DestroyAllToasts() {
    DropQueued([](const QueuedToast&) { return true; });
    // Taken out first: a window destroyed here no longer finds itself listed.
    std::vector<CToasterWindowEx*> taken;
    taken.swap(toasts_);
    placed_ = false;
    for (CToasterWindowEx* toast : taken) {
        if (::IsWindow(toast->GetHWND())) ::DestroyWindow(toast->GetHWND());
    }
    PlaceClearAllWindow(0, 0, 0);
}

void CToasterManager::DestroyAllCallWindows() {
    std::vector<CCallingWindowEx*> taken;
    taken.swap(calls_);
    for (CCallingWindowEx* window : taken) {
        if (::IsWindow(window->GetHWND())) ::DestroyWindow(window->GetHWND());
    }
}

void CToasterManager::DestroyAll() {
    DestroyAllToasts();
    DestroyAllCallWindows();
    if (CToasterWindowEx* spare = std::exchange(spare_, nullptr)) {
        if (::IsWindow(spare->GetHWND())) ::DestroyWindow(spare->GetHWND());
    }
}

void CToasterManager::RefreshReminderButtons() {
    for (CToasterWindowEx* toast : toasts_) {
        if (toast->Kind() == 7) toast->UpdateReminderButton();
    }
}

void CToasterManager::Layout(bool force) {
    if (placed_) return;
    laying_ = true;
    LayOutStack(force);
    laying_ = false;
}

void CToasterManager::LayOutStack(bool force) {
    const size_t n = std::min(toasts_.size(), kMaxShown);
    bool shownNow = false;
    for (size_t i = 0; i < n; ++i) {
        HWND window = toasts_[i]->GetHWND();
        if (::IsWindowVisible(window)) continue;
        ::ShowWindow(window, SW_SHOWNOACTIVATE);
        shownNow = true;
    }
    if (!shownNow && !force) return;
    DuiLib::IScalable* scale = n ? toasts_[0] : nullptr;
    const UINT factor = scale ? scale->GetScaleFactor() : 0;
    if (!n || !workKnown_ || factor != workScale_) {
        work_ = RECT{};
        workKnown_ = n && DuiLib::CHighDpi::GetPrimaryScreenRectHdpi(&work_, true, scale);
        workScale_ = factor;
    }
    const RECT work = work_;
    int bottom = work.bottom;
    for (size_t i = n; i-- > 0;) {
        CToasterWindowEx* toast = toasts_[i];
        if (!toast || (toast->Kind() == 3 && !toast->IsWindowVisible())) continue;
        RECT rect = {};
        toast->GetWindowRectHdpi(&rect);
        const int width = rect.right - rect.left, height = rect.bottom - rect.top;
        RECT place = {work.right - kMargin - width, bottom - height, work.right - kMargin, bottom};
        FitToastPlace(place, work, toast);
        // A toast already in its place is not moved: a toast added beyond
        // those shown moves none of them.
        if (!::EqualRect(&place, &rect))
            DuiLib::CHighDpi::SetWindowPosHdpi(toast->GetHWND(), nullptr, place, kMoveFlags, toast);
        bottom = place.top - DuiLib::CHighDpi::ToLogic(kGapPixels, toast);
    }
    PlaceClearAllWindow(n, work.right, bottom);
    placed_ = true;
}

void CToasterManager::PlaceClearAllWindow(size_t shown, int right, int bottom) {
    if (shown < 2) {
        // Closed by a posted message: this may run inside its own click.
        if (clearAll_) ::PostMessageW(clearAll_->GetHWND(), WM_CLOSE, 0, 0);
        clearAll_ = nullptr;
        return;
    }
    if (!clearAll_) {
        auto* window = new CClearAllToasterWindow();
        if (!window->CreateShown()) {
            delete window;
            return;
        }
        clearAll_ = window;
    }
    RECT place = {right - kMargin - kClearAllSize, bottom - kClearAllSize, right - kMargin, bottom};
    FitToastPlace(place, work_, clearAll_);
    RECT now = {};
    clearAll_->GetWindowRectHdpi(&now);
    if (!::EqualRect(&place, &now))
        DuiLib::CHighDpi::SetWindowPosHdpi(clearAll_->GetHWND(), nullptr, place, kMoveFlags, clearAll_);
}

void CToasterManager::OnClearAllClicked() {
    DestroyAllToasts();
    Layout(true);
}

void CToasterManager::OnClearAllDestroyed(CClearAllToasterWindow* window) {
    if (clearAll_ != window) return;
    clearAll_ = nullptr;
    placed_ = false;
}

void CToasterManager::ShowCallWindow(const IncomingCallRecord& call) {
    if (CCallingWindowEx* shown = FindCallWindow(call.meetingNumber)) return shown->SetCall(&call);
    CCallingWindowEx* window = CCallingWindowEx::CreateCallWindow(call);
    if (!window) return;
    calls_.push_back(window);
    PlaceCallWindows();
    window->ShowWindowCmd(SW_SHOWNORMAL);
    GetShellServices().ForceForeground(window->GetHWND(), true);
}

CCallingWindowEx* CToasterManager::FindCallWindow(int64_t meetingNumber) const {
    for (CCallingWindowEx* window : calls_) {
        if (window->Call().meetingNumber == meetingNumber) return window;
    }
    return nullptr;
}

bool CToasterManager::CloseCallWindow(int64_t meetingNumber, int closeCode) {
    CCallingWindowEx* window = FindCallWindow(meetingNumber);
    if (!window) return false;
    ::PostMessageW(window->GetHWND(), WM_CLOSE, static_cast<WPARAM>(closeCode), 0);
    Erase(calls_, window);
    PlaceCallWindows();
    return true;
}

void CToasterManager::RemoveCallWindow(CCallingWindowEx* window) {
    if (Erase(calls_, window)) PlaceCallWindows();
}

void CToasterManager::PlaceCallWindows() {
    int total = 0;
    for (CCallingWindowEx* window : calls_) {
        RECT rect = {};
        window->GetWindowRectHdpi(&rect);
        total += rect.bottom - rect.top;
    }
    int index = 0;
    for (CCallingWindowEx* window : calls_) {
        RECT rect = {};
        window->GetWindowRectHdpi(&rect);
        const int width = rect.right - rect.left, height = rect.bottom - rect.top;
        RECT screen = {};
        HWND main = CCallingWindowEx::MainWindow();
        RECT mainRect = {};
        if (main && ::GetWindowRect(main, &mainRect)) {
            DuiLib::CHighDpi::ToLogic(mainRect, window);
            DuiLib::CHighDpi::GetNearScreenRectByRectHdpi(mainRect, &screen, true, window);
        } else {
            DuiLib::CHighDpi::GetPrimaryScreenRectHdpi(&screen, true, window);
        }
        const int left = screen.left + ((screen.right - screen.left) - width) / 2;
        const int top = screen.top + ((screen.bottom - screen.top) - total) / 2 + index * height;
        const RECT place = {left, top, left + width, top + height};
        DuiLib::CHighDpi::SetWindowPosHdpi(window->GetHWND(), nullptr, place, kMoveFlags, window);
        ++index;
    }
}
