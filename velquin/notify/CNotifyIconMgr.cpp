// The icon in the notification area: adding, changing, flashing and the
// retry while the shell refuses it.
#include "notify/CNotifyIconMgr.h"

#include <algorithm>

#include "entry/ModuleResources.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "notify/ShellServices.h"
#include "notification/CNotificationCenter.h"
#include "strings/ResourceStrings.h"

namespace {
constexpr UINT kIconFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
constexpr DWORD kRefusedWaitMs = 500;
}  // namespace

CNotifyIconMgr::CNotifyIconMgr() { RegisterNotifications(); }

CNotifyIconMgr::~CNotifyIconMgr() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    KillRetryTimer();
    StopFlash();
    DropMethodInvokes(dynamic_cast<const void*>(this));
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

bool CNotifyIconMgr::Init() {
    if (!CreateTrayWindow()) return false;
    tooltip_ = LoadResString(kNotSignedInTipString);
    LoadTrayIcon(kTrayIconAlert);
    LoadTrayIcon(kTrayIconNormal);
    SetIcon(kTrayIconNormal);
    return true;
}

void CNotifyIconMgr::Uninit() {
    StopFlash();
    RemoveIcon();
    KillRetryTimer();
    pendingId_ = 0;
    flashList_.clear();
    for (auto& entry : icons_) {
        if (entry.second) ::DestroyIcon(entry.second);
    }
    icons_.clear();
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

bool CNotifyIconMgr::CreateTrayWindow() {
    if (GetHwnd()) return true;
    if (!Create(nullptr, nullptr, nullptr, WS_POPUP, WS_EX_TOOLWINDOW)) return false;
    const UINT dpi = DuiLib::CHighDpi::IsPerMonitorDpiAwareness() ? DuiLib::CHighDpi::GetDpiFromWindow(m_hWnd)
                                                                  : DuiLib::CHighDpi::GetInitalDpi();
    SetDpi(dpi);
    SetScaleFactor(DuiLib::CHighDpi::CalculateScaleFactor(dpi));
    return true;
}

UINT CNotifyIconMgr::TaskbarCreatedMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

void CNotifyIconMgr::FillIconData(HICON icon) {
    iconData_ = {};
    // The full structure of this build, whatever the shell was built with.
    iconData_.cbSize = sizeof(NOTIFYICONDATAW);
    iconData_.hWnd = m_hWnd;
    iconData_.uID = 0;
    iconData_.uFlags = kIconFlags;
    iconData_.uCallbackMessage = kTrayCallbackMessage;
    iconData_.hIcon = icon;
    const size_t room = sizeof(iconData_.szTip) / sizeof(iconData_.szTip[0]);
    const size_t length = std::min(room - 1, static_cast<size_t>(tooltip_.GetLength()));
    std::copy_n(tooltip_.c_str(), length, iconData_.szTip);
    iconData_.szTip[length] = L'\0';
}

HICON CNotifyIconMgr::GetLoadedIcon(unsigned id) const {
    auto it = icons_.find(id);
    return it == icons_.end() ? nullptr : it->second;
}

bool CNotifyIconMgr::SetIcon(unsigned id) {
    // An id never loaded leaves everything as it was, a running retry included.
    const HICON icon = GetLoadedIcon(id);
    if (!icon || !GetHwnd()) return false;
    StopFlash();
    KillRetryTimer();
    FillIconData(icon);
    const bool shownBefore = currentId_ != 0;
    currentId_ = id;
    IShellServices& shell = GetShellServices();
    BOOL done = shell.NotifyIcon(shownBefore ? NIM_MODIFY : NIM_ADD, &iconData_);
    if (!done && shell.LastNotifyIconError() == ERROR_NO_TOKEN) done = shell.NotifyIcon(NIM_MODIFY, &iconData_);
    if (done) {
        pendingId_ = 0;
        return true;
    }
    // A shell that has not started or lost the icon: start clean and add it
    // again later.
    shell.Sleep(kRefusedWaitMs);
    shell.NotifyIcon(NIM_DELETE, &iconData_);
    currentId_ = 0;
    StartRetry(id);
    return false;
}

bool CNotifyIconMgr::RemoveIcon() {
    StopFlash();
    if (currentId_ != 0) {
        FillIconData(nullptr);
        iconData_.uFlags = 0;
        GetShellServices().NotifyIcon(NIM_DELETE, &iconData_);
        currentId_ = 0;
    }
    return true;
}

void CNotifyIconMgr::StartRetry(unsigned id) {
    pendingId_ = id;
    KillRetryTimer();
    retryTimer_ = Cmm::SetThreadTimer(kRetryIntervalMs, this);
}

void CNotifyIconMgr::KillRetryTimer() {
    if (retryTimer_) Cmm::KillThreadTimer(retryTimer_);
    retryTimer_ = 0;
}

void CNotifyIconMgr::StartFlash(const std::vector<unsigned>& ids) {
    KillRetryTimer();
    flashList_ = ids;
    flashCycles_ = 0;
    flashing_ = true;
    // A flash already running starts over from now without a new timer (a
    // burst of messages restarts it on each).
    if (flashTimer_) return flashRestart_.Restart();
    flashRestart_.Clear();
    flashTimer_ = Cmm::SetThreadTimer(kFlashIntervalMs, this);
}

void CNotifyIconMgr::StopFlash() {
    if (flashTimer_) Cmm::KillThreadTimer(flashTimer_);
    flashTimer_ = 0;
    flashing_ = false;
    flashRestart_.Clear();
}

// The flash timer set again for `elapseMs` (its id may change).
void CNotifyIconMgr::RearmFlashTimer(UINT elapseMs) {
    Cmm::KillThreadTimer(flashTimer_);
    flashTimer_ = Cmm::SetThreadTimer(elapseMs, this);
}

void CNotifyIconMgr::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId != 0 && timerId == flashTimer_) {
        if (const uint32_t wait = flashRestart_.Remaining(kFlashIntervalMs)) return RearmFlashTimer(wait);
        if (flashRestart_.TakeShortened()) RearmFlashTimer(kFlashIntervalMs);
        OnFlashTimer();
    } else if (timerId != 0 && timerId == retryTimer_) {
        KillRetryTimer();
        if (pendingId_) SetIcon(pendingId_);
    }
}

void CNotifyIconMgr::OnFlashTimer() {
    if (flashList_.empty() || flashCycles_ >= kFlashCycles) {
        StopFlash();
        return;
    }
    unsigned next = flashList_.front();
    const bool adding = currentId_ == 0;
    if (!adding) {
        auto it = std::find(flashList_.begin(), flashList_.end(), currentId_);
        if (it != flashList_.end() && it + 1 != flashList_.end()) {
            next = *(it + 1);
        } else {
            ++flashCycles_;
        }
    }
    const HICON icon = GetLoadedIcon(next);
    if (!icon || !GetHwnd()) return;
    currentId_ = next;
    FillIconData(icon);
    // A refused step is left to the next one; only a failed add forgets the icon.
    if (!GetShellServices().NotifyIcon(adding ? NIM_ADD : NIM_MODIFY, &iconData_) && adding) currentId_ = 0;
}

bool CNotifyIconMgr::LoadTrayIcon(unsigned id) {
    RECT primary = {};
    DuiLib::CHighDpi::GetPrimaryScreenRectHdpi(&primary, false, nullptr);
    const UINT dpi = DuiLib::CHighDpi::GetDpiFromRect(primary);
    const HICON icon = DuiLib::CHighDpi::LoadIconHighDpi(GetResourceModule(), id, false, dpi);
    if (!icon) return false;
    icons_[id] = icon;
    return true;
}

void CNotifyIconMgr::DestroyTrayIcon(unsigned id) {
    auto it = icons_.find(id);
    if (it == icons_.end()) return;
    if (currentId_ == id) RemoveIcon();
    if (it->second) ::DestroyIcon(it->second);
    icons_.erase(it);
}

void CNotifyIconMgr::OnDpiChanged(UINT dpi) {
    Base::OnDpiChanged(dpi);
    const bool wasFlashing = flashing_;
    const unsigned shown = currentId_;
    const std::vector<unsigned> list = flashList_;
    for (unsigned id : {unsigned(kTrayIconAlert), unsigned(kTrayIconNormal)}) DestroyTrayIcon(id);
    for (unsigned id : {unsigned(kTrayIconAlert), unsigned(kTrayIconNormal)}) LoadTrayIcon(id);
    if (wasFlashing) StartFlash(list);
    else if (shown) SetIcon(shown);
}
