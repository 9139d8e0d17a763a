#include "managers/CDirectShareUIManager.h"

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmPolicy.h"
#include "container/CHVWndContainer.h"
#include "container/SipPromptRequest.h"
#include "host/IHVPTAppAPI.h"
#include "notify/CDirectShareToolbar.h"
#include "menus/CShareOptionDataModel.h"
#include "notification/CNotificationCenter.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/PolicyIds.h"

namespace {

constexpr int kStart = 1, kStartDirect = 2, kStop = 10;

// The share-computer-sound option a share starts with.
int ShareSound(CShareOptionDataModel* model) {
    bool locked = false;
    return model->GetShareSound(locked);
}
constexpr uint32_t kDirectStartOption = 0x2000;
constexpr uint32_t kAlwaysShowToolbarOption = 0x20000;

IHVMeetingInterface* MeetingInterface() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->GetMeetingInterface() : nullptr;
}

int SendCommand(int command, int shareOption) {
    IHVMeetingInterface* meeting = MeetingInterface();
    if (!meeting) return -1;
    MeetingActionRequest request;
    request.kind = command;
    request.option = shareOption;
    return meeting->SendDirectShareCommand(request);
}

bool ShareRunning(int status) { return status != 0 && status != 50; }

}  // namespace

CDirectShareUIManager::CDirectShareUIManager() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::MeetingStateChanged, NotifyCode::MeetingWindowsClosed,
             NotifyCode::DirectShareStatus}) centre.Subscribe(code, this);
}

CDirectShareUIManager::~CDirectShareUIManager() = default;

void CDirectShareUIManager::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR) {
    if (code == NotifyCode::MeetingWindowsClosed || code == NotifyCode::MeetingStateChanged) UpdateDirectShareState();
    else if (code == NotifyCode::DirectShareStatus) OnDirectShareStatus(static_cast<int>(data));
}

void CDirectShareUIManager::UpdateDirectShareState() {
    IHVMeetingInterface* meeting = MeetingInterface();
    if (!meeting || GetDirectShareUIManager() != this) return;
    const bool running = ShareRunning(meeting->GetDirectShareStatus());
    int state = meeting->GetMeetingState();
    if (CHVWndContainer::GetInstance().IsDirectShareWindowVisible()) state = 1;
    state_ = state == 1 ? (running ? 1 : 0) : state == 2 ? (running ? 2 : 0) : 0;
}

void CDirectShareUIManager::OnDirectShareStatus(int status) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (status == 1 || status == 10 || status == 15 || status == 17) {
        // A connecting window already up stays where it is.
        if (!container.IsConnectingWindowVisible()) container.ShowConnectingWindow();
        container.CloseDirectShareToolbar();
    } else if (status == 16) {
        container.CloseConnectingWindow();
        if (!container.IsDirectShareToolbarVisible()) container.ShowDirectShareToolbar();
    } else {
        container.CloseConnectingWindow();
        container.CloseDirectShareToolbar();
    }
    const bool shows = status == 2 || status == 5 || (status >= 23 && status <= 28) || status == 35 || status == 40;
    if (shows) {
        if (!container.IsDirectShareWindowVisible()) container.ShowDirectShareWindow();
    } else if (!ShareRunning(status)) {
        container.CloseDirectShareWindow();
    } else {
        container.HideDirectShareWindow();
    }
}

int CDirectShareUIManager::ToggleDirectShare(int flag) {
    IHVPTAppAPI* host = GetHostAppAPI();
    CShareOptionDataModel* shareOption = GetDataModel5();
    if (!host || !shareOption) return 0;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    CHVPTUI* ui = GetHVPTUI();
    if (flag && ui && ui->IsSipPluginIdle()) {
        SipPromptRequest request;
        request.kind = SipPromptDirectShare;
        container.ShowStartMeetingInSipPrompt(request);
        return 1;
    }
    IHVUserProfile* profile = GetHostAppAPISlot37();
    if (!profile) return 0;
    if (state_ != 0) {
        container.CloseConnectingWindow();
        container.CloseDirectShareWindow();
        container.CloseDirectShareToolbar();
        sharing_ = 0;
        SendCommand(kStop, 0);
    } else if (profile->GetOptionFlags(0) & kDirectStartOption) {
        SendCommand(kStartDirect, ShareSound(shareOption));
        container.ShowDirectShareWindow();
    } else {
        container.ShowConnectingWindow();
        sharing_ = 1;
        if (SendCommand(kStart, ShareSound(shareOption)) == 0) {
            container.CloseConnectingWindow();
            container.ShowDirectShareWindow();
        }
    }
    return 1;
}

int CDirectShareUIManager::UpdateToolbarAutoHide() {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!container.IsDirectShareToolbarVisible()) return 0;
    const int always = IsAlwaysShowToolbar();
    CDirectShareToolbar* toolbar = container.GetDirectShareToolbar();
    if (toolbar && container.IsDirectShareToolbarVisible()) toolbar->StartAutoHide(!always);
    return 1;
}

int CDirectShareUIManager::IsAlwaysShowToolbar() {
    IHVUserProfile* profile = GetHostAppAPISlot37();
    const bool option = profile && (profile->GetOptionFlags(0) & kAlwaysShowToolbarOption);
    return Cmm::IsAlwaysShowToolBar(option) ? 1 : 0;
}

int CDirectShareUIManager::StopDirectShare() {
    IHVMeetingInterface* meeting = MeetingInterface();
    if (!meeting || !ShareRunning(meeting->GetDirectShareStatus())) return 0;
    sharing_ = 0;
    state_ = 0;
    SendCommand(kStop, 0);
    return 1;
}

// Non-zero means the direct share is restricted.
int CDirectShareUIManager::IsDirectShareAllowed() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return 0;
    if (const int permission = host->GetDirectSharePermission()) return permission;
    bool value = false, locked = false, recommended = false;
    Cmm::QueryBooleanPolicyValueFromMemory(PolicyId::DirectShareRestricted, value, locked, recommended);
    return value ? 1 : 0;
}
