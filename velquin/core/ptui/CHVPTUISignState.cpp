// Sign-in and sign-out as the host reports them: the messenger's sinks are
// registered at sign-in and the session's windows closed at sign-out.
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "notification/ThreadTimers.h"
#include "notify/CToasterManager.h"
#include "notify/InComingCallMgr.h"
#include "managers/IPTUIAccountManager.h"
#include "ptui/CHVPTUI.h"
#include "ptui/SinkNotify.h"
#include "container/CHVWndContainer.h"
#include "menus/CAcceleratorAcion.h"
#include "menus/CAcceleratorMgr.h"
#include "notification/CNotificationCenter.h"
#include "toolkit/windows/CNewTipXWndMgr.h"
#include "toolkit/windows/CPTMsgPopupWndTransfer.h"

using namespace sinknotify;

void CHVPTUI::OnSignStateChanged(int32_t signedOutFlag) {
    if (accountManager_) NotifySignInResult(signedOutFlag);
    if (signedOutFlag == 0) {
        // Without the group-member reader the sign-in steps end there.
        if (!hostApi_ || !RegisterSignedInSinks()) return;
        ShowLoginPrompt();
        AttachSignedInHelpers();
        CHVWndContainer::GetInstance().DestroyJoinOptionWindow();
    }
    if (runningEvent_) ResetEvent(runningEvent_);
}

// The prompt the host has due at sign-in: kind 8 is the update window.
void CHVPTUI::ShowLoginPrompt() {
    if (!hostApi_->HasLoginPrompt()) return;
    const int kind = hostApi_->GetLoginPromptKind();
    if (kind == 8) {
        ShowUpdateWindowFromHost();
    } else if (kind != 0) {
        CHVWndContainer& container = CHVWndContainer::GetInstance();
        container.ShowMessageBox1032(container.GetMainFrameHwnd(), kind);
    }
}

// The shortcut policies, the message popups and the tips follow the
// signed-in user.
void CHVPTUI::AttachSignedInHelpers() {
    GetAcceleratorMgr().Start(this, &GetAcceleratorAction());
    CPTMsgPopupWndTransfer& transfer = CPTMsgPopupWndTransfer::GetInstance();
    transfer.RegisterNotifications();
    CNewTipXWndMgr::GetInstance().SetActionSink(transfer.GetSink());
    transfer.ClearLists();
}

void CHVPTUI::DetachSignedInHelpers() {
    GetAcceleratorMgr().Stop();
    CPTMsgPopupWndTransfer& transfer = CPTMsgPopupWndTransfer::GetInstance();
    CNotificationCenter::GetInstance().Unsubscribe(&transfer);
    CNewTipXWndMgr::GetInstance().SetActionSink(nullptr);
    transfer.ClearLists();
}

// Registers the module with the messenger and the host's services; false
// when the group-member reader is missing (the rest of sign-in is skipped).
bool CHVPTUI::RegisterSignedInSinks() {
    if (ns_qumo_messager::IQumoMessenger* messenger = hostApi_->GetMessenger()) {
        messenger->SetUISink(this);
        if (ns_qumo_messager::IThreadDataService* threads = messenger->GetThreadDataService())
            threads->SetThreadDataUI(this);
    }
    if (IHVSearchService* search = hostApi_->GetSearchService()) search->SetUICallback(this);
    IHVGroupMemberReader* reader = hostApi_->GetGroupMemberReader();
    if (!reader) return false;
    reader->SetUICallback(this);
    return true;
}

void CHVPTUI::OnSignedOut(int32_t reason) {
    KillTimerOf(connectionTimer_);
    GetToasterList().SetReminderEnabled(false);
    Post(NotifyCode::CloseSessionWindows);
    DetachSignedInHelpers();
    if (accountManager_) NotifySignedOut(reason);
    if (runningEvent_) ResetEvent(runningEvent_);
}

int CHVPTUI::SignalRunningEvent(int force) {
    if (!runningEvent_) runningEvent_ = CreateEventW(nullptr, TRUE, FALSE, kPtuiRunningEventName);
    if (!runningEvent_) return 0;
    if (!hostApi_) {
        ResetEvent(runningEvent_);
        return 1;
    }
    if (!force) {
        const int state = hostApi_->IsInMeeting();
        InComingCallMgr* calls = GetInComingCallMgr();
        IHVSipCallService* sip = hostApi_->GetSipCallService();
        const bool sipCall = sip && sip->IsCallActive(1) != 0;
        if (state != 1 && state != 2 && !(calls && calls->HasCalls()) && !sipCall) {
            ResetEvent(runningEvent_);
            return 1;
        }
    }
    SetEvent(runningEvent_);
    return 1;
}
