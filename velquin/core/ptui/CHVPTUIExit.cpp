#include "ptui/CHVPTUI.h"

#include "Cmm/CmmClock.h"
#include "Cmm/CmmTime.h"
#include "custom/CustomizationHooks.h"
#include "entry/CrashReportProperty.h"
#include "host/IHVPTAppAPI.h"
#include "invoke/CMethodInvokeManager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "menu/CMenuMgr.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "notify/CToasterManager.h"
#include "registry/CPTUIManager.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "sinks/SignInCodes.h"

namespace {
const uint32_t kExitPollMs = 200;
const uint32_t kExitWaitLimitMs = 5000;
}  // namespace

bool CHVPTUI::CanExit() {
    for (int answer : CNotificationCenter::GetInstance().Query()) {
        if (answer != 0) return false;
    }
    return true;
}

bool CHVPTUI::IsExitPending() const {
    return exitState_ == 1 && exitTimer_ != 0;
}

int CHVPTUI::StartExitWait() {
    if (IsExitPending()) return 1;
    if (!SetTimerOn(exitTimer_, kExitPollMs, this)) return 0;
    exitStart_ = Cmm::GetTickCount32();
    exitState_ = 1;
    return 1;
}

void CHVPTUI::StopExitWait() {
    KillTimerOf(exitTimer_);
    exitStart_ = 0;
    exitState_ = 2;
}

void CHVPTUI::TryExit() {
    if (IsExitPending() || exitState_ != 0) return;
    if (CanExit()) {
        StopExitWait();
        ExitApplication();
        return;
    }
    if (!StartExitWait()) ExitApplication();
}

void CHVPTUI::RequestQuit(int reason) {
    if (hostApi_ && hostApi_->IsInMeeting()) {
        Cmm::CStringT<wchar_t> reasonText;
        reasonText.Format(L"%d", reason);
        if (hostApi_->RequestLeaveMeeting(Cmm::CStringT<wchar_t>(), reasonText)) TryExit();
        return;
    }
    if (IsSipPluginIdle()) {
        ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
        if (sip && sip->PassThrough8()) return;  // the SIP-call plug-in holds the exit
    }
    TryExit();
}

void CHVPTUI::ExitApplication() {
    const Cmm::CTime now = Cmm::CTime::GetTickCount();
    Cmm::CStringT<wchar_t> endTime;
    endTime.Format(L"%04d%02d%02d_%02d%02d%02d", now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(),
                   now.GetMinute(), now.GetSecond());
    AddCrashReportProperty(L"PT End Time", endTime.c_str());
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    centre.Send(NotifyCode::ApplicationExit, 0, 0);
    if (registry_) PTUIManagerSendUninitNotifications(registry_);
    DestroyMethodInvokeWnd(GetMethodInvokeWnd());
    centre.Shutdown();
    if (CMenuMgr* menus = CMenuMgr::Existing()) menus->CancelTrayMenu();
    int veto = 0;
    RunHook(Hooks::ExitVeto, this, &veto);
    if (veto) return;
    if (hostApi_ && hostApi_->GetMyProfile()) {
        const int state = GetHostLoginState();
        if (state != SignInType::Email && state != SignInType::SingleSignOn)
            hostApi_->SetLoginState(SignInType::None, 1);
    }
    PostQuitMessage(0);
}

void CHVPTUI::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == 0) return;
    if (timerId == connectionTimer_) {
        KillTimerOf(connectionTimer_);
        GetToasterList().SetReminderEnabled(true);
    } else if (timerId == exitTimer_) {
        // Unsigned difference: the tick counter's wrap does no harm.
        const bool waitedLongEnough =
            exitStart_ != 0 && static_cast<uint32_t>(Cmm::GetTickCount32() - exitStart_) >= kExitWaitLimitMs;
        if (CanExit() || waitedLongEnough) {
            StopExitWait();
            ExitApplication();
        }
    }
}
