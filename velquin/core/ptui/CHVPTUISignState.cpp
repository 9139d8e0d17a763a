// Sign-in and sign-out as the host reports them: the messenger's sinks are
// registered at sign-in and the session's windows closed at sign-out.
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "notification/ThreadTimers.h"
#include "notify/CToasterList.h"
#include "ptui/CHVPTUI.h"
#include "ptui/SinkNotify.h"
#include "container/CHVWndContainer.h"

using namespace sinknotify;

void CHVPTUI::OnSignStateChanged(int32_t signedOutFlag) {
    if (signedOutFlag == 0 && hostApi_ && RegisterSignedInSinks() && hostApi_->HasLoginPrompt()) {
        const int kind = hostApi_->GetLoginPromptKind();
        if (kind != 0 && kind != 8) {
            CHVWndContainer& container = CHVWndContainer::GetInstance();
            container.ShowMessageBox1032(container.GetMainFrameHwnd(), kind);
        }
    }
    if (runningEvent_) ResetEvent(runningEvent_);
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

void CHVPTUI::OnSignedOut(int32_t) {
    KillTimerOf(connectionTimer_);
    GetToasterList().SetTimedOut(false);
    Post(19);
    if (runningEvent_) ResetEvent(runningEvent_);
}
