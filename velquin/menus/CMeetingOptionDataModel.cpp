#include "menus/CMeetingOptionDataModel.h"

#include "host/HostServices.h"
#include "host/IHVMeetingSettings.h"
#include "registry/PTUIAccessors.h"

int64_t CMeetingOptionDataModel::GetPersonalMeetingNumber() {
    IHVMeetingService* service = GetHostAppAPI() ? GetHostAppAPISlot10() : nullptr;
    return service ? service->GetPersonalMeetingNumber() : 0;
}

int CMeetingOptionDataModel::GetPersonalMeetingFlag() {
    IHVMeetingSettings* settings = GetHostAppAPI() ? GetMeetingSettings() : nullptr;
    return settings && settings->UsePersonalMeetingIdByDefault() ? 1 : 0;
}
