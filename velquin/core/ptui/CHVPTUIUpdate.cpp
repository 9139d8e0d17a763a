// The update flows of the host commands, menus, dialogs and the tray.
#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "ptui/CHVPTUI.h"
#include "ptui/SinkNotify.h"

void CHVPTUI::StartUpdateFlow() {
    if (!hostApi_) return;
    if (hostApi_->IsUpdateReady()) return InstallUpdateAndExit();
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (container.IsUpdateWindowVisible()) return;
    container.ShowUpdateWindow(hostApi_->GetUpdateText(1), 2, 2, WideText(), 0, nullptr);
}

void CHVPTUI::ShowUpdateWindowFromHost() {
    if (!hostApi_) return;
    CHVWndContainer::GetInstance().ShowUpdateWindow(hostApi_->GetUpdateText(1), 0, 1, WideText(), 0, nullptr);
}

void CHVPTUI::InstallUpdateAndExit() {
    if (!hostApi_) return;
    if (hostApi_->IsInMeeting() || IsSipPluginIdle()) return RequestQuit(4);
    hostApi_->InstallAndRestart(0, WideText());
    TryExit();
}

// Host command 25: an update was found (value non-zero: the host asks for
// the update window at once) or is ready in the background (0: offered
// unless a meeting runs).
void CHVPTUI::OnUpdateFlagCommand(int32_t value) {
    CHVWndContainer::SetUpdateProgressValue(100);
    sinknotify::Post(NotifyCode::UpdateFlagChanged, static_cast<UINT_PTR>(value));
    updateFlag_ = value;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!hostApi_ || container.IsUpdateWindowVisible()) return;
    if (value != 0) {
        container.ShowUpdateWindow(hostApi_->GetUpdateText(1), 0, 1, WideText(), 0, nullptr);
    } else if (!hostApi_->IsInMeeting()) {
        container.ShowUpdateWindow(hostApi_->GetUpdateText(1), 0, 0, WideText(), 0, nullptr);
    }
}
