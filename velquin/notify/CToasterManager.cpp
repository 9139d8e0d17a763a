#include "notify/CToasterManager.h"

#include <algorithm>
#include <utility>

#include "chat/services/ChatNoticeRecords.h"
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
}  // namespace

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
    for (CToasterWindowEx* toast : toasts_) {
        const ToastRequest& shown = toast->Request();
        if (toast->Kind() != request.kind) continue;
        // Text messages carry no session id: one sender, one toast.
        const bool bySender = request.kind == 2 && request.sessionId.IsEmpty();
        if (bySender ? IsSameTextNoCase(shown.key, request.key) && shown.sessionId.IsEmpty()
                     : IsSameTextNoCase(shown.sessionId, request.sessionId))
            return toast;
    }
    return nullptr;
}

void CToasterManager::Show(const ToastRequest& request) {
    if (request.key.IsEmpty()) return;
    if (request.kind == 7 && !reminderEnabled_) return;
    if (CToasterWindowEx* shown = FindToast(request)) return shown->UpdateToast(request);
    if (toasts_.size() >= kMaxToasts) return Layout(true);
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
    if (toasts_.size() >= kMaxToasts) return Layout(false);
    CToasterWindowEx* toast = std::exchange(spare_, nullptr);
    if (toast) toast->TakeReminderRequest(record);
    else toast = new CToasterWindowEx(record);
    toast->ShowToast(7);
    AddToast(toast, false);
}

std::vector<ToastRequest> CToasterManager::Toasts() const {
    std::vector<ToastRequest> requests;
    requests.reserve(toasts_.size());
    for (CToasterWindowEx* toast : toasts_) requests.push_back(toast->Request());
    return requests;
}

bool CToasterManager::CloseByKey(const Cmm::CStringT<wchar_t>& key) {
    for (CToasterWindowEx* toast : toasts_) {
        if (!IsSameTextNoCase(toast->Request().key, key)) continue;
        // WM_CLOSE removes it from the list and destroys it.
        ::SendMessageW(toast->GetHWND(), WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}

void CToasterManager::CloseReminderToasts() {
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
}

void CToasterManager::RemoveToast(CToasterWindowEx* toast) {
    if (toast == spare_) spare_ = nullptr;
    if (Erase(toasts_, toast)) Layout(true);
}

void CToasterManager::DestroyAllToasts() {
    // Taken out first: a window destroyed here no longer finds itself listed.
    std::vector<CToasterWindowEx*> taken;
    taken.swap(toasts_);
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
    if (clearAll_ == window) clearAll_ = nullptr;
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
