#include "menus/CMeetingOptionDataModel.h"

#include "Cmm/CmmPolicy.h"
#include "host/HostServices.h"
#include "host/IHVMeetingSettings.h"
#include "host/IHVPTAppAPI.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"

namespace {

constexpr wchar_t kStartWithVideoKey[] = L"is_start_with_video";
// Policy: the personal meeting ID may not be chosen for new meetings.
constexpr int kPolicyPMIDisabled = 24;

IHVMeetingService* MeetingService() { return GetHostAppAPI() ? GetHostAppAPISlot10() : nullptr; }

IHVMeetingItem* PersonalMeeting(IHVMeetingService* service) {
    return service ? service->FindItemByNumber(service->GetPersonalMeetingNumber()) : nullptr;
}

}  // namespace

CMeetingOptionDataModel::CMeetingOptionDataModel() {
    CNotificationCenter& center = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::SettingsLoaded, NotifyCode::ApplicationExit, NotifyCode::MeetingOptionsSaved})
        center.Subscribe(code, this);
}

CMeetingOptionDataModel::~CMeetingOptionDataModel() { CNotificationCenter::GetInstance().Unsubscribe(this); }

void CMeetingOptionDataModel::StoreStartWithVideo(int value) {
    value = value ? 1 : 0;
    if (value == startWithVideo_) return;
    startWithVideo_ = value;
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingOptionChanged, 0, 0);
}

void CMeetingOptionDataModel::SetStartWithVideo(int value) { StoreStartWithVideo(value); }

void CMeetingOptionDataModel::LoadStartWithVideo() {
    IHVMeetingService* service = MeetingService();
    if (loadedFromPMI_ || !service) return;
    if (GetPersonalMeetingFlag()) {
        IHVMeetingItem* meeting = PersonalMeeting(service);
        if (!meeting) return;  // the list may not be loaded yet: try again later
        StoreStartWithVideo(!meeting->IsHostVideoOff());
    }
    loadedFromPMI_ = true;
}

int CMeetingOptionDataModel::GetPMIVideoOn() {
    IHVMeetingItem* meeting = PersonalMeeting(MeetingService());
    return meeting ? !meeting->IsHostVideoOff() : 1;
}

void CMeetingOptionDataModel::SetUsePMI(int value) {
    if (IHostMeetingOptions* options = GetHostMeetingOptions()) options->SetUsePMIOption(value);
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingOptionChanged, 0, 0);
}

int CMeetingOptionDataModel::GetPersonalMeetingFlag() {
    IHVMeetingSettings* settings = GetHostAppAPI() ? GetMeetingSettings() : nullptr;
    return settings && settings->UsePersonalMeetingIdByDefault() ? 1 : 0;
}

int CMeetingOptionDataModel::CanUsePMI() {
    IHVMeetingSettings* settings = GetHostAppAPI() ? GetMeetingSettings() : nullptr;
    if (!settings) return 1;
    if (settings->IsPersonalMeetingIdDisabled()) return 0;
    bool disabled = false, locked = false, recommended = false;
    Cmm::QueryBooleanPolicyValueFromMemory(kPolicyPMIDisabled, disabled, locked, recommended);
    return disabled ? 0 : 1;
}

int64_t CMeetingOptionDataModel::GetPersonalMeetingNumber() {
    IHVMeetingService* service = MeetingService();
    return service ? service->GetPersonalMeetingNumber() : 0;
}

bool CMeetingOptionDataModel::IsStartPermitted() {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVMeetingInterface* meeting = host ? host->GetMeetingInterface() : nullptr;
    return meeting && meeting->AllowsStartMeeting();
}

void CMeetingOptionDataModel::OnNotification(NotifyCode code, UINT_PTR, INT_PTR) {
    if (code == NotifyCode::SettingsLoaded) {
        Cmm::CStringT<wchar_t> text;
        if (!ReadValue(kStartWithVideoKey, text)) return;
        startWithVideo_ = text == L"1" ? 1 : 0;
        CNotificationCenter::GetInstance().Send(NotifyCode::MeetingOptionChanged, 0, 0);
    } else if (code == NotifyCode::ApplicationExit) {
        WriteValue(kStartWithVideoKey, startWithVideo_ ? L"1" : L"0");
        loadedFromPMI_ = false;
    } else if (code == NotifyCode::MeetingOptionsSaved) {
        if (GetPersonalMeetingFlag()) StoreStartWithVideo(GetPMIVideoOn());
    }
}
