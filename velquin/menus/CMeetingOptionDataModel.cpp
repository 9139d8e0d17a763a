#include "menus/CMeetingOptionDataModel.h"

#include "host/HostServices.h"
#include "host/IHVMeetingSettings.h"
#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"

int64_t CMeetingOptionDataModel::GetPersonalMeetingNumber() {
    IHVMeetingService* service = GetHostAppAPI() ? GetHostAppAPISlot10() : nullptr;
    return service ? service->GetPersonalMeetingNumber() : 0;
}

int CMeetingOptionDataModel::GetPersonalMeetingFlag() {
    IHVMeetingSettings* settings = GetHostAppAPI() ? GetMeetingSettings() : nullptr;
    return settings && settings->UsePersonalMeetingIdByDefault() ? 1 : 0;
}

bool CMeetingOptionDataModel::IsStartPermitted() {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVMeetingInterface* meeting = host ? host->GetMeetingInterface() : nullptr;
    return meeting && meeting->AllowsStartMeeting();
}
